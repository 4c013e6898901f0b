/*
 * Turns a reflected radius and the object's scale into a sphere shape.
 */
#include "platform/physics/SphereVolume.h"

#include <glm/common.hpp>

namespace sunbed {

void SphereVolume::Reflect(Reflector& r) {
    CollisionVolume::Reflect(r);
    r.Field("radius", radius);
}

VolumeShape SphereVolume::ScaledShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // Signs drop out: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return {VolumeShape::Kind::Sphere, {std::abs(radius) * glm::max(s.x, glm::max(s.y, s.z)), 0.0f, 0.0f}};
}

}  // namespace sunbed
