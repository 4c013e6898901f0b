#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Scenery that turns see-through while it stands between the camera and the player: umbrellas, palms, roofs.
class SeeThrough : public Behaviour {
    SUNBED_COMPONENT(SeeThrough)

public:
    float opacity = 0.3f;     ///< the alpha its surfaces keep while see-through
    bool seeThrough = false;  ///< whether it is see-through now
    TaskHandle watchingCOR;   ///< checks the line of sight once every frame has moved the camera

    void Reflect(Reflector& r) override;
    void Create() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Whether a sight line from the camera to the player passes through any of its surfaces' bounds.
    bool HidesThePlayer() const;
    /// Checks the line of sight at the end of each frame and switches the materials when it changes.
    Task WatchLineOfSightCOR();

private:
    struct Look {
        Ref<Renderer> renderer;
        std::vector<std::shared_ptr<Material>> solid, faded;
    };
    std::vector<Look> looks_;

    void Show(bool through);
};

}  // namespace sunbed
