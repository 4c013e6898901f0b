#include "platform/core/Bounds.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace sunbed {

Bounds Bounds::Transformed(const glm::mat4& transform) const {
    const glm::vec3 centre = glm::vec3(transform * glm::vec4(Centre(), 1.0f));
    const glm::vec3 half = Size() * 0.5f;
    // Each world axis gathers the absolute contributions of the three turned and scaled half axes.
    glm::vec3 reach{0.0f};
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(transform[axis])) * glm::abs(half[axis]);
    return {centre - reach, centre + reach};
}

// The slab test: the segment's stretch inside each pair of faces, narrowed axis by axis.
bool Bounds::CrossedBy(const glm::vec3& a, const glm::vec3& b) const {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-6f) {
            if (a[axis] < min[axis] || a[axis] > max[axis]) return false;
            continue;
        }
        const float t0 = (min[axis] - a[axis]) / d, t1 = (max[axis] - a[axis]) / d;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace sunbed
