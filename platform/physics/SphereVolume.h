#pragma once

#include "platform/physics/CollisionVolume.h"

namespace sunbed {

/// A sphere-shaped collision or trigger volume; the largest axis of the object's scale sizes it.
class SphereVolume : public CollisionVolume {
    SUNBED_COMPONENT(SphereVolume)

public:
    float radius = 0.5f;

    void SetRadius(float r) {
        radius = r;
        SettingsChanged();
    }

    void Reflect(Reflector& r) override;
    VolumeShape ScaledShape(const glm::vec3& scale) const override;
};

}  // namespace sunbed
