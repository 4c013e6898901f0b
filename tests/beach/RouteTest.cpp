#include <gtest/gtest.h>

#include <vector>

#include "beach/Route.h"

using namespace sunbed;

namespace {

using Leg = Route::Leg;

struct Case {
    int32_t walkPoints, walkBackPoints;
    std::vector<Leg> legs;  // by walk-point index from 0
};

TEST(Route, EachWalkPointIndexIsOneLegOfTheRoute) {
    const Case cases[] = {
        {4,
         2,
         {Leg::WalkingIn, Leg::WalkingIn, Leg::JoiningLine, Leg::InLine, Leg::ToMatrass, Leg::AtMatrass,
          Leg::LeftMatrass, Leg::WalkingOut, Leg::AtExit}},
        // Entering at the line's origin: the spawned visitor joins the line at once.
        {2, 1, {Leg::JoiningLine, Leg::InLine, Leg::ToMatrass, Leg::AtMatrass, Leg::LeftMatrass, Leg::AtExit}},
        // No way out: getting up is reaching the exit.
        {3, 0, {Leg::WalkingIn, Leg::JoiningLine, Leg::InLine, Leg::ToMatrass, Leg::AtMatrass, Leg::AtExit}},
    };
    for (const Case& c : cases) {
        const Route route(c.walkPoints, c.walkBackPoints);
        for (size_t w = 0; w < c.legs.size(); ++w)
            EXPECT_EQ(route.LegOf(static_cast<int32_t>(w)), c.legs[w]) << "N " << c.walkPoints << ", index " << w;
        EXPECT_EQ(route.LegOf(route.JoiningLine()), Leg::JoiningLine);
        EXPECT_EQ(route.LegOf(route.ToMatrass()), Leg::ToMatrass);
    }
}

TEST(Route, TheWayOutStartsAtTheFirstWalkBackPoint) {
    const Route route(4, 3);
    EXPECT_EQ(route.NextWalkBackPoint(6), 0);  // just got up
    EXPECT_EQ(route.NextWalkBackPoint(8), 2);
    EXPECT_EQ(Route::NextWalkPoint(0), 1);  // walk point 0 is where visitors enter, never a target
}

}  // namespace
