#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace sunbed::physics {

/// What the trigger test knows of a volume's shape, in the volume's own frame: a box, or a round shape made of
/// every point within `radius` of a segment on the y axis (a sphere's segment has no length).
struct OverlapShape {
    enum class Form { Box, Round };
    Form form = Form::Box;
    glm::vec3 halfExtents{0.0f};  ///< box
    /// Box: the collision margin by which Bullet rounds its edges and corners against round shapes (against
    /// boxes it is exact); the trigger test does the same, so that it answers as Bullet's contacts did.
    float edgeRadius = 0.0f;
    float radius = 0.0f;      ///< round
    float halfLength = 0.0f;  ///< round: the segment runs from -halfLength to +halfLength
};

/// Where a shape stands: its centre, and its axes (unit columns) in the world.
struct Placement {
    glm::vec3 origin{0.0f};
    glm::mat3 axes{1.0f};
};

/// Whether the two placed shapes overlap with some depth; shapes that only touch do not.
bool Overlapping(const OverlapShape& a, const Placement& atA, const OverlapShape& b, const Placement& atB);

/// Whether the round shape's segment lies over the box's top face (its own +y side), every point of the shape
/// inside the face's edges by at least `clearance`: the two can then only meet through that face.
bool OverTopFace(const OverlapShape& round, const Placement& atRound, const OverlapShape& box, const Placement& atBox,
                 float clearance);

}  // namespace sunbed::physics
