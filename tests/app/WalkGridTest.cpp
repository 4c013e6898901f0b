#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/autopilot/WalkGrid.h"
#include "tests/platform/PhysicsFixture.h"

namespace sunbed::test {
namespace {

// A walled room of 10 by 10 split by a wall from its west side to x = 2: from one half to the
// other the way leads round the wall's end.
struct SplitRoom : PhysicsScene {
    SplitRoom() {
        Floor();
        Box("West", {-5.2f, 1, 0}, {0.4f, 2, 10.8f});
        Box("East", {5.2f, 1, 0}, {0.4f, 2, 10.8f});
        Box("South", {0, 1, -5.2f}, {10.8f, 2, 0.4f});
        Box("North", {0, 1, 5.2f}, {10.8f, 2, 0.4f});
        Box("Split", {-1.5f, 1, 0}, {7, 2, 0.4f});
        walker = &Figure("Walker", {-3, 0, -3});
        Frames(2);
        grid.Build(*scene.System<PhysicsWorld>(), *walker->Get<CapsuleVolume>(), walker->Position(), 0.25f);
    }
    static auto Near(glm::vec2 spot) {
        return [spot](const glm::vec2& p) { return glm::length(p - spot) < 0.4f; };
    }
    Object* walker;
    WalkGrid grid;
};

// Walks the planned way from `from` in short steps; the number of steps until within reach of `spot`.
int WalkAlong(WalkGrid& grid, glm::vec2 from, glm::vec2 spot) {
    glm::vec2 at = from;
    int steps = 0;
    for (; glm::length(at - spot) > 0.4f && steps < 1000; ++steps) {
        const std::optional<glm::vec2> waypoint = grid.NextWaypoint(at);
        EXPECT_TRUE(waypoint) << "lost at " << at.x << ", " << at.y;
        if (!waypoint) return steps;
        at += glm::normalize(*waypoint - at) * std::min(0.1f, glm::length(*waypoint - at));
        // The walker's radius is 0.5; between the probed cells it may graze a corner by a little.
        const glm::vec2 off = glm::max(glm::max(glm::vec2(-5, -0.2f) - at, at - glm::vec2(2, 0.2f)), glm::vec2(0));
        EXPECT_GT(glm::length(off), 0.45f) << "into the wall at " << at.x << ", " << at.y;
    }
    return steps;
}

TEST_F(SplitRoom, TheWayRoundAWallNeverCutsThroughItAndArrives) {
    ASSERT_TRUE(grid.Plan(Near({-3, 3})));
    EXPECT_LT(WalkAlong(grid, {-3, -3}, {-3, 3}), 200) << "round the wall's end, not wandering: about 15 units";
}

// Ways are kept for goals that come back: the way in use must always be the one to the last goal asked.
TEST_F(SplitRoom, AGoalThatComesBackGetsItsOwnWayAgain) {
    const glm::vec2 far{-3, 3}, near{-3, -1};
    ASSERT_TRUE(grid.Plan(Near(far)));
    const std::optional<glm::vec2> towardsFar = grid.NextWaypoint({-3, -3});
    ASSERT_TRUE(grid.Plan(Near(near)));
    const std::optional<glm::vec2> towardsNear = grid.NextWaypoint({-3, -3});
    ASSERT_TRUE(towardsFar && towardsNear);
    EXPECT_GT(towardsFar->x, -2.0f) << "east, round the wall's end";
    EXPECT_NEAR(towardsNear->x, -3.0f, 0.5f) << "straight north, from the same spot";
    EXPECT_LT(WalkAlong(grid, {-3, -3}, near), 30);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(grid.Plan(Near({-4.0f + 0.5f * static_cast<float>(i), -3.5f})));
    ASSERT_TRUE(grid.Plan(Near(far)));
    EXPECT_LT(WalkAlong(grid, {-3, -3}, far), 200);
    ASSERT_TRUE(grid.Plan(Near(near)));
    EXPECT_LT(WalkAlong(grid, {-3, -3}, near), 30);
}

TEST_F(SplitRoom, NoWayLeadsIntoAWallOrOutOfTheRoom) {
    ASSERT_TRUE(grid.Plan(Near({-3, 3})));
    EXPECT_FALSE(grid.Plan(Near({-3, 0})));
    EXPECT_FALSE(grid.NextWaypoint({-3, -3})) << "the way to the goal before is gone";
    EXPECT_FALSE(grid.Plan(Near({8, 8})));
    EXPECT_FALSE(grid.NextWaypoint({-3, -3}));
}

}  // namespace
}  // namespace sunbed::test
