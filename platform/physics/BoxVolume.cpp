/*
 * A box whose size is scaled per axis for its collision shape and carried through the object's
 * transform for its world bounds.
 */
#include "platform/physics/BoxVolume.h"

#include <glm/common.hpp>

#include "platform/scene/Object.h"

namespace sunbed {

void BoxVolume::Reflect(Reflector& r) {
    CollisionVolume::Reflect(r);
    r.Field("size", size);
}

VolumeShape BoxVolume::ScaledShape(const glm::vec3& scale) const {
    // Mirroring must not give negative extents: size 3 at scale -2 is 6.
    return {VolumeShape::Kind::Box, glm::abs(size * scale)};
}

Bounds BoxVolume::WorldBounds() const {
    const Bounds local{centre - size * 0.5f, centre + size * 0.5f};
    return local.Transformed(GetObject().LocalToWorld());
}

}  // namespace sunbed
