#include "platform/physics/CapsuleVolume.h"

#include <glm/common.hpp>

namespace sunbed {

void CapsuleVolume::Reflect(Reflector& r) {
    CollisionVolume::Reflect(r);
    r.Field("radius", radius);
    r.Field("height", height);
}

VolumeShape CapsuleVolume::ScaledShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float r = std::abs(radius) * glm::max(s.x, s.z);
    // A capsule shorter than its two caps is a sphere.
    return {VolumeShape::Kind::Capsule, {r, glm::max(std::abs(height) * s.y, 2.0f * r), 0.0f}};
}

}  // namespace sunbed
