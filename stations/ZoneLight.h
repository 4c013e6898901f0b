#pragma once

#include "platform/core/Maths.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Lights a zone's floor ring while the player stands in the zone's trigger volume, so that the
/// player sees that it is being served there.
class ZoneLight : public Behaviour {
    SUNBED_COMPONENT(ZoneLight)
public:
    Ref<SpriteRenderer> ring;                  ///< the floor ring of the zone
    Color litColor{0.35f, 1.0f, 0.45f, 1.0f};  ///< its tint while the player is inside
    Color restColor{1.0f};                     ///< its tint from the scene, taken at creation
    bool lit = false;                          ///< the player is inside

    void Reflect(Reflector& r) override;
    void Create() override;
    void WhenDisabled() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;

private:
    void Light(bool on);
};

}  // namespace sunbed
