#include <gtest/gtest.h>

#include "PadFixture.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/Matrasses.h"
#include "beach/Visitors.h"
#include "purchases/Analytics.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

// Frames after an entry that pay nothing; from then on the pad takes 1 a frame, so 30 frames pay 1
// and 32 pay 3.
constexpr int kEntryDelayFrames = 29;

struct ZoneBuyColliderTest : PadScene {
    /// The player, the mattress registry, the analytics relay, the visitor spawner (with no visitor
    /// template) and the ice cream cart's pad.
    IceCreamBuyZoneCollider& Build(int32_t price) {
        scene.BeginLoad();
        player = &Player(1000);
        matrasses = &scene.CreateObject("All Matrasses").Add<Matrasses>();
        scene.CreateObject("Analytics").Add<Analytics>();
        scene.CreateObject("Visitors").Add<Visitors>();
        auto& pad = AttractionGroup<IceCreamBuyZoneCollider>(price, "Ice cream Cart", "Ice Cream Icon");
        scene.EndLoad();
        Frames(1);
        return pad;
    }
    void Enter(ZoneBuyCollider& pad) { pad.TriggerEnter(player->GetObject()); }

    // Null until Build has run, so Build must come before Enter, which dereferences it.
    Character* player = nullptr;
    Matrasses* matrasses = nullptr;
};

TEST_F(ZoneBuyColliderTest, APadEnteredBeforeTheFirstMattressIsBoughtDoesNothing) {
    auto& pad = Build(100);
    const Color tint = pad.buyLine->GetColor();
    const float heading = pad.GetObject().LocalEulerAngles().y;
    Enter(pad);
    // About twice the entry delay, so a pad that had wrongly started would show a payment by now.
    Frames(60);
    EXPECT_FALSE(pad.rotate);
    EXPECT_EQ(pad.buyLine->GetColor(), tint);
    EXPECT_FLOAT_EQ(pad.GetObject().LocalEulerAngles().y, heading);
    EXPECT_EQ(pad.paid, 0);

    // The pad is left and entered again after the flag is set, and the delay counts from this
    // second entry: 30 frames later exactly 1 is paid.
    pad.TriggerLeave(player->GetObject());
    matrasses->firstMatrassBought = true;
    Enter(pad);
    Frames(kEntryDelayFrames + 1);
    EXPECT_EQ(pad.paid, 1);
}

TEST_F(ZoneBuyColliderTest, APadMarkedForTheFirstMattressWorksBeforeIt) {
    auto& pad = Build(100);
    pad.firstMatrass = true;
    Enter(pad);
    Frames(kEntryDelayFrames + 3);
    EXPECT_EQ(pad.paid, 3);
}

TEST_F(ZoneBuyColliderTest, ARestoredPurchaseShowsTheAttractionAndSendsItsEventAgain) {
    auto& pad = Build(300);
    EXPECT_EQ(PriceText(pad.GetObject()), "300");
    // A loaded pad paid in full shows itself bought: the attraction shows, the event is sent again,
    // the confetti is for purchases.
    pad.Restore(300);
    EXPECT_TRUE(Active(pad, "Ice cream Cart"));
    EXPECT_FALSE(Active(pad, "Bottom Buy"));
    EXPECT_FALSE(Active(pad, "Confetti3DBlastShapes"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_1_special"});
}

}  // namespace
