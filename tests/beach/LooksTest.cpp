/*
 * Checks two small pieces of beach behaviour: animator states that clear the flag which led into
 * them, and signs that turn by the position of a target object. The first test steps frames,
 * because a flag leads to a state only as the animator updates; the second needs none, since the
 * headings are already set when loading ends.
 */
#include <gtest/gtest.h>

#include "../purchases/PadFixture.h"
#include "beach/BeachComponents.h"
#include "beach/LookAtEntrance.h"
#include "beach/LookAtExit.h"

namespace sunbed::test {
namespace {

struct Looks : PadScene {
    // The animator definition below refers to its behaviours by name, so they are registered here,
    // before a test builds an animator.
    Looks() { RegisterBeachStateBehaviours(scene.System<AnimationSystem>()->StateBehaviours()); }
};

TEST_F(Looks, EnteringTheCheeringOrEatingStateClearsItsFlagSoItPlaysOnce) {
    Object& visitor = scene.CreateObject("Visitor");
    Animator& animator = AddAnimator(visitor, R"({
      "flags": [{"name": "Victory"}, {"name": "EatIceCream"}],
      "states": [{"name": "Idle"},
                 {"name": "victory", "behaviours": ["ResetVictoryState"]},
                 {"name": "Eat", "behaviours": ["ResetIceCreamState"]}],
      "transitions": [{"from": "*", "to": "victory", "conditions": [{"flag": "Victory"}]},
                      {"from": "*", "to": "Eat", "conditions": [{"flag": "EatIceCream"}]}]})");
    Frames(1);
    animator.SetFlag("Victory", true);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "victory");
    EXPECT_FALSE(animator.GetFlag("Victory"));
    // The transition starts from any state, so eating can follow straight from cheering without a
    // return to Idle.
    animator.SetFlag("EatIceCream", true);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Eat");
    EXPECT_FALSE(animator.GetFlag("EatIceCream"));
}

TEST_F(Looks, ASignFacesTheExitAndAnotherTurnsItsBackOnTheEntrance) {
    scene.BeginLoad();
    Object& exit = scene.CreateObject("Exit");
    exit.SetPosition({10, 0, 0});
    Object& toExit = scene.CreateObject("To Exit");
    toExit.Add<LookAtExit>().exit = &exit;
    Object& fromEntrance = scene.CreateObject("From Entrance");
    fromEntrance.Add<LookAtEntrance>().entrance = &exit;
    scene.EndLoad();
    EXPECT_NEAR(toExit.EulerAngles().y, 90.0f, 1e-3f);
    // The target lies along +x, a heading of 90 degrees, so turning the back on it gives 90 + 180
    // = 270.
    EXPECT_NEAR(fromEntrance.EulerAngles().y, 270.0f, 1e-3f);
}

}  // namespace
}  // namespace sunbed::test
