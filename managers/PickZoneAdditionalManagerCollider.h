#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

class PickZone;

/// The visitors' trigger volume of a pick zone: a visitor walking through it picks an item.
class PickZoneAdditionalManagerCollider : public Behaviour {
    SUNBED_COMPONENT(PickZoneAdditionalManagerCollider)
public:
    Ref<PickZone> pickZone;  ///< the zone on the parent object

    void Reflect(Reflector& r) override;
    void Create() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;
};

}  // namespace sunbed
