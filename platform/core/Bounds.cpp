#include "platform/core/Bounds.h"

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

}  // namespace sunbed
