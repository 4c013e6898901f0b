/*
 * Checks the yes-or-no answers of Overlapping and OverTopFace for shapes placed a small distance
 * either side of contact. Builders make the shapes and placements, tables pair them with the
 * expected answer, and a loop runs each table. Overlapping is asked twice for each row, the second
 * time with the shapes swapped, because its answer must not depend on the order of its arguments.
 * No scene is built, so a failure points at the geometry itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/physics/ShapeOverlap.h"

namespace sunbed::test {
namespace {

using physics::Overlapping;
using physics::OverlapShape;
using physics::Placement;

OverlapShape Sphere(float radius) { return {.form = OverlapShape::Form::Round, .radius = radius}; }
// halfLength reaches from the centre to an end of the inner segment, along local y, and the round
// cap comes on top. Capsule(0.3, 0.55) therefore ends 0.85 from its centre.
OverlapShape Capsule(float radius, float halfLength) {
    return {.form = OverlapShape::Form::Round, .radius = radius, .halfLength = halfLength};
}
OverlapShape Box(const glm::vec3& half, float edgeRadius = 0.0f) {
    return {.form = OverlapShape::Form::Box, .halfExtents = half, .edgeRadius = edgeRadius};
}
// Angles are in degrees about x, y and z. {0, 0, 90} lays a capsule down, turning its local y axis
// onto the world's x axis.
Placement At(const glm::vec3& origin, const glm::vec3& degrees = glm::vec3(0.0f)) {
    return {origin, glm::mat3_cast(glm::quat(glm::radians(degrees)))};
}
// A round shape whose segment runs along the horizontal `direction`.
Placement Lying(const glm::vec3& origin, const glm::vec3& direction) {
    // The second column of the matrix is where local y goes, so the segment follows this vector.
    // It must be horizontal and not zero: a vertical part would no longer be at right angles to x,
    // and the matrix would skew the shape.
    const glm::vec3 y = glm::normalize(direction);
    const glm::vec3 x(0, 1, 0);
    return {origin, glm::mat3(x, y, glm::cross(x, y))};
}

struct Case {
    std::string what;
    OverlapShape a;
    Placement atA;
    OverlapShape b;
    Placement atB;
    bool overlapping;
};

// Each pair of rows sits just either side of the boundary, where a wrong formula would answer wrongly.
TEST(PhysicsShapeOverlap, RoundShapesAndBoxesOverlapOnlyWithSomeDepth) {
    // The gaps come from adding radii. The spheres meet at 0.5 + 0.3 = 0.8, and the sphere over
    // the cap at 0.55 + 0.3 + 0.2 = 1.05. The diagonal capsule passes the box's edge at 0.12 *
    // 1.414 = 0.17, inside its radius of 0.2, and then at 0.16 * 1.414 = 0.23, outside it. Exact
    // touching counts as no overlap; that row uses 0.5 and 1, which floats hold exactly.
    const std::vector<Case> cases = {
        {"spheres apart", Sphere(0.5f), At({0, 0, 0}), Sphere(0.3f), At({0.81f, 0, 0}), false},
        {"spheres overlapping", Sphere(0.5f), At({0, 0, 0}), Sphere(0.3f), At({0.79f, 0, 0}), true},
        {"spheres touching", Sphere(0.5f), At({0, 0, 0}), Sphere(0.5f), At({1, 0, 0}), false},
        {"sphere over a capsule's cap", Capsule(0.3f, 0.55f), At({0, 0, 0}), Sphere(0.2f), At({0, 1.04f, 0}), true},
        {"sphere beyond a capsule's cap", Capsule(0.3f, 0.55f), At({0, 0, 0}), Sphere(0.2f), At({0, 1.06f, 0}), false},
        {"upright capsules side by side", Capsule(0.3f, 0.55f), At({0, 0, 0}), Capsule(0.3f, 0.55f),
         At({0.61f, 0.3f, 0}), false},
        {"a lying capsule across an upright one", Capsule(0.3f, 0.55f), At({0, 0, 0}), Capsule(0.2f, 2.0f),
         At({0, 0.5f, 0.49f}, {0, 0, 90}), true},
        {"a lying capsule in front of an upright one", Capsule(0.3f, 0.55f), At({0, 0, 0}), Capsule(0.2f, 2.0f),
         At({0, 0.5f, 0.51f}, {0, 0, 90}), false},
        {"a capsule lying just on a box", Box({1, 0.5f, 1}), At({0, 0, 0}), Capsule(0.3f, 2.0f),
         At({0, 0.79f, 0}, {0, 0, 90}), true},
        {"a capsule lying just above a box", Box({1, 0.5f, 1}), At({0, 0, 0}), Capsule(0.3f, 2.0f),
         At({0, 0.81f, 0}, {0, 0, 90}), false},
        // A long capsule running diagonally past the box's upright edge at x = z = 1.
        {"a capsule grazing a box's edge", Box({1, 1, 1}), At({0, 0, 0}), Capsule(0.2f, 3.0f),
         Lying({1.12f, 0, 1.12f}, {1, 0, -1}), true},
        {"a capsule passing a box's edge", Box({1, 1, 1}), At({0, 0, 0}), Capsule(0.2f, 3.0f),
         Lying({1.16f, 0, 1.16f}, {1, 0, -1}), false},
        {"a sphere inside a box", Box({1, 1, 1}), At({0, 0, 0}, {30, 40, 50}), Sphere(0.1f), At({0.2f, 0.3f, 0}), true},
        // Bullet rounds a box's edges by its margin against round shapes; so does the test.
        {"a sphere at a sharp edge", Box({1, 1, 1}), At({0, 0, 0}), Sphere(0.1f), At({1.065f, 1.065f, 0}), true},
        {"a sphere at a rounded edge", Box({1, 1, 1}, 0.04f), At({0, 0, 0}), Sphere(0.1f), At({1.065f, 1.065f, 0}),
         false},
        {"a sphere at a rounded face", Box({1, 1, 1}, 0.04f), At({0, 0, 0}), Sphere(0.1f), At({1.09f, 0, 0}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlapping(c.a, c.atA, c.b, c.atB), c.overlapping) << c.what;
        EXPECT_EQ(Overlapping(c.b, c.atB, c.a, c.atA), c.overlapping) << c.what << ", the other way round";
    }
}

// Above a floor 10 wide (top at y = 0.5), a capsule of radius 0.3 with a clearance of 0.1 must keep 0.4 from edges.
TEST(PhysicsShapeOverlap, ARoundShapeIsOverATopFaceOnlyWhollyInsideItsEdges) {
    const OverlapShape floor = Box({5, 0.5f, 5}, 0.04f);
    // The limit in x and z is 5 - 0.4 = 4.6, hence 4.59 and 4.61. Lying at 4.2, the segment ends
    // at 4.7 and is too near. Sinking is allowed as long as the segment stays above the top: at y
    // = 1.2 its lower end is at 0.7, at y = 0.99 it is at 0.49, just under 0.5.
    const struct {
        std::string what;
        Placement at;
        bool over;
    } cases[] = {
        {"standing in the middle, sunk a little", At({0, 1.2f, 0}), true},
        {"standing just inside an edge", At({4.59f, 1.2f, 0}), true},
        {"standing just too near an edge", At({4.61f, 1.2f, -1}), false},
        {"too near the far edge in z", At({0, 1.2f, -4.61f}), false},
        {"its segment reaching below the top", At({0, 0.99f, 0}), false},
        {"lying, one end near an edge", At({4.2f, 0.8f, 0}, {0, 0, 90}), false},
        {"lying in the middle", At({2.0f, 0.8f, 0}, {0, 0, 90}), true},
        {"under the floor", At({0, -1.2f, 0}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(physics::OverTopFace(Capsule(0.3f, 0.5f), c.at, floor, At({0, 0, 0}), 0.1f), c.over) << c.what;
    // Floor and capsule are both moved by (10, 2, 0), which repeats the first row. Comparing world
    // coordinates with the half extents would put the capsule outside.
    EXPECT_TRUE(physics::OverTopFace(Capsule(0.3f, 0.5f), At({10, 3.2f, 0}), floor, At({10, 2, 0}), 0.1f))
        << "in the floor's own frame";
}

TEST(PhysicsShapeOverlap, BoxesAreSeparatedByTheirFacesOrByAPairOfEdges) {
    const OverlapShape cube = Box(glm::vec3(0.5f));
    const float corner = 0.5f * std::sqrt(2.0f);  // half the diagonal of a face
    // A cube turned by 45 degrees reaches 0.707 instead of 0.5, so it meets the upright one at
    // 1.207. Two crossed edges meet at 1.414. That pair needs the direction at right angles to
    // both edges, because along the face directions of either cube the two still overlap.
    const std::vector<Case> cases = {
        {"side by side", cube, At({0, 0, 0}), cube, At({1.01f, 0, 0}), false},
        {"pressed together", cube, At({0, 0, 0}), cube, At({0.99f, 0, 0}), true},
        {"touching faces", cube, At({0, 0, 0}), cube, At({1, 0, 0}), false},
        {"a turned box's edge against a face", cube, At({0, 0, 0}), cube, At({0.5f + corner - 0.01f, 0, 0}, {0, 45, 0}),
         true},
        {"a turned box's edge before a face", cube, At({0, 0, 0}), cube, At({0.5f + corner + 0.01f, 0, 0}, {0, 45, 0}),
         false},
        // One edge along x on top of the lower box, one along z under the upper: no face separates them.
        {"crossed edges apart", cube, At({0, 0, 0}, {45, 0, 0}), cube, At({0, 2 * corner + 0.01f, 0}, {0, 0, 45}),
         false},
        {"crossed edges overlapping", cube, At({0, 0, 0}, {45, 0, 0}), cube, At({0, 2 * corner - 0.01f, 0}, {0, 0, 45}),
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlapping(c.a, c.atA, c.b, c.atB), c.overlapping) << c.what;
        EXPECT_EQ(Overlapping(c.b, c.atB, c.a, c.atA), c.overlapping) << c.what << ", the other way round";
    }
}

}  // namespace
}  // namespace sunbed::test
