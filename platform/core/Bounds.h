#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sunbed {

/// An axis-aligned box, usually in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    /// The full extents along x, y and z.
    glm::vec3 Size() const { return max - min; }
    /// The axis-aligned box around this box after it has been moved, turned and scaled by `transform`.
    Bounds Transformed(const glm::mat4& transform) const;
    /// Whether the segment from `a` to `b` passes through the box or touches it.
    bool CrossedBy(const glm::vec3& a, const glm::vec3& b) const;
};

}  // namespace sunbed
