#pragma once

#include "platform/core/Bounds.h"
#include "platform/physics/CollisionVolume.h"

namespace sunbed {

/// A box-shaped collision or trigger volume.
class BoxVolume : public CollisionVolume {
    SUNBED_COMPONENT(BoxVolume)

public:
    glm::vec3 size{1.0f};  ///< full extents in the object's local space

    void SetSize(const glm::vec3& s) {
        size = s;
        SettingsChanged();
    }

    void Reflect(Reflector& r) override;
    VolumeShape ScaledShape(const glm::vec3& scale) const override;
    /// The world-space axis-aligned box around the volume, whether or not it is switched on.
    Bounds WorldBounds() const;
};

}  // namespace sunbed
