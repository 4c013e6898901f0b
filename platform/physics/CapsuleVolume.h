#pragma once

#include "platform/physics/CollisionVolume.h"

namespace sunbed {

/// A capsule-shaped collision or trigger volume standing along the object's local y axis.
class CapsuleVolume : public CollisionVolume {
    SUNBED_COMPONENT(CapsuleVolume)

public:
    float radius = 0.5f;
    float height = 2.0f;  ///< from the bottom of the lower cap to the top of the upper cap

    void SetRadius(float r) {
        radius = r;
        SettingsChanged();
    }
    void SetHeight(float h) {
        height = h;
        SettingsChanged();
    }

    void Reflect(Reflector& r) override;
    VolumeShape ScaledShape(const glm::vec3& scale) const override;
};

}  // namespace sunbed
