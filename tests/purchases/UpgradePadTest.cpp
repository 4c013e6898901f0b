/*
 * Checks an upgrade pad's ladder of prices and values, its end at the last level and its refusal
 * of an unknown track. Pad() opens the load and fills in a twelve-level pad, but each test calls
 * EndLoad() itself, so a bad setting can be caught where it is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "PadFixture.h"
#include "platform/core/SceneError.h"
#include "purchases/UpgradePad.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

struct UpgradePadTest : PadScene {
    UpgradePad& Pad(const std::string& raises) {
        scene.BeginLoad();
        Player(0);
        UpgradePad& pad = PadGroup<UpgradePad>("Upgrade", 0);
        for (const char* text : {"Track Text", "Level Text"})
            scene.CreateObject(text, pad.GetObject().Parent()->Find("Bottom Buy Price")).Add<UiText>();
        pad.raises = raises;
        pad.levels = 12;
        pad.basePrice = 1000;
        pad.growth = 1.15;
        pad.start = 1.0;
        pad.step = 0.1;
        pad.milestoneEvery = 5;
        pad.milestoneFactor = 2.0;
        return pad;
    }
};

// Each price is the one before times the growth; the value grows by its step and doubles at each
// fifth level.
TEST_F(UpgradePadTest, TheLadderGrowsByItsRateAndTheValueByItsStepAndItsMilestones) {
    UpgradePad& pad = Pad("income");
    scene.EndLoad();
    // level -> {price of the next level, value}
    for (const auto& [level, price, value] :
         {std::tuple{0, 1000, 1.0}, std::tuple{1, 1150, 1.1}, std::tuple{4, 1749, 1.4}, std::tuple{5, 2011, 3.0},
          std::tuple{10, 4046, 8.0}, std::tuple{12, 5350, 8.8}}) {
        // The expected prices are rounded once, from the full power: 1000 * 1.15^12 is about
        // 5350.25, giving 5350, while rounding at every level would drift to 5351.
        EXPECT_EQ(pad.PriceAt(level), price) << level;
        // By level 12 two milestones have passed, so the value is (1.0 + 12 * 0.1) * 2 * 2 = 8.8:
        // the doubling covers the base as well as the steps.
        EXPECT_NEAR(pad.ValueAt(level), value, 1e-9) << level;
    }
    EXPECT_EQ(pad.price, 1000) << "the pad asks for the first level";
}

TEST_F(UpgradePadTest, TheLastLevelHidesThePadAndItsPriceForGood) {
    UpgradePad& pad = Pad("playerSpeed");
    scene.EndLoad();
    // One below the last of the twelve levels, so a single purchase reaches the end.
    pad.RestoreLevel(11, 500);
    EXPECT_EQ(pad.paid, 500);
    pad.Bought();
    EXPECT_TRUE(pad.AtLastLevel());
    EXPECT_FALSE(Active(pad, "Bottom Buy"));
    EXPECT_FALSE(Active(pad, "Bottom Buy Price"));
    EXPECT_EQ(pad.paid, pad.price) << "nothing is left to pay: no goal points at it";
    // A further purchase must leave the level at 12 instead of counting on to 13.
    pad.Bought();
    EXPECT_EQ(pad.level, 12);
}

TEST_F(UpgradePadTest, ATrackThatRaisesNothingKnownStopsTheLoadWithTheObjectAndTheReason) {
    Pad("playerHeight");
    try {
        scene.EndLoad();
        // Reached only when the load throws nothing.
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "/Upgrade/Bottom Buy: UpgradePad: raises \"playerHeight\": expected playerStack, playerSpeed, "
                  "managerStack, managerSpeed or income");
    }
}

}  // namespace
