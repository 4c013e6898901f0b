/*
 * Checks the pad that sells managers: paying by instalments, the rising price, and what a purchase
 * changes in the pool. Stepping on starts a delay, after which each frame takes an instalment from
 * the player's money until the price is met; then the pool hires, the pad shows the next price and
 * paid returns to 0. The tests trigger the pad's collider directly instead of moving the player.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kEntryDelayFrames = 29;  // the first instalment comes in the 30th frame on the pad

struct AdditionalManagersTest : ManagerScene {
    // The pad refuses payment before the first mattress is bought, so the fixture opens it for all
    // tests; the one about the refusal closes it again.
    AdditionalManagersTest() { Matrasses::s->firstMatrassBought = true; }
    Object& Pad() { return padCollider->GetObject(); }
    void StepOn() { padCollider->TriggerEnter(player->GetObject()); }
    void StepOff() { padCollider->TriggerLeave(player->GetObject()); }
    size_t Hired() { return pool->GetObject().Find("Managers Parent")->Children().size(); }
};

TEST_F(AdditionalManagersTest, TheFirstManagerIsPaidInNineteenInstalmentsTheLastOfThemTheRestOfThePrice) {
    player->money = 1000;
    StepOn();
    Frames(kEntryDelayFrames);
    EXPECT_EQ(padCollider->paid, 0);
    Frames(18);
    EXPECT_EQ(padCollider->paid, 38) << "1 x 8, 2 x 4, 3 x 3, 4 x 2, 5: the step grows by a tenth a frame";
    EXPECT_EQ(Hired(), 0u);
    // The step would be 5 here, 1.1 to the power 18 rounded down, but only 40 - 38 = 2 is owed, so
    // the instalment is cut to that.
    Frames(1);
    EXPECT_EQ(player->money, 1000 - 40) << "the 19th instalment is 2, the rest of the price";
    EXPECT_EQ(Hired(), 1u);
    EXPECT_EQ(pool->bought, 1);
    EXPECT_EQ(padCollider->price, 80);
    EXPECT_EQ(padCollider->paid, 0);
    EXPECT_EQ(PriceText(Pad()), "80");
    EXPECT_EQ(EventNames().back(), "location_1_manager_1");
    EXPECT_TRUE(
        pool->GetObject().Find("Managers Parent")->Children().back()->Find("Confetti3DBlastShapes")->ActiveSelf());
    Frames(120);
    EXPECT_EQ(player->money, 960) << "standing on after a purchase pays nothing more";
}

TEST_F(AdditionalManagersTest, AnEmptyWalletPaysNothingButTheStepGrowsOnEveryFrame) {
    player->money = 0;
    StepOn();
    Frames(kEntryDelayFrames + 30);
    EXPECT_EQ(padCollider->paid, 0);
    player->money = 100;
    Frames(1);
    EXPECT_EQ(padCollider->paid, 17) << "1.1 to the power 30, rounded down";
}

TEST_F(AdditionalManagersTest, LeavingKeepsWhatWasPaidAndTheIdleTintComesBack) {
    const Color idle = padCollider->yellowColorLight;
    player->money = 1000;
    StepOn();
    // Ten instalments make 1 x 8 + 2 x 2 = 12, well below the price of 40, so the player leaves in
    // the middle of paying.
    Frames(kEntryDelayFrames + 10);
    EXPECT_EQ(padCollider->circle->GetColor(), Color(0, 1, 0, 1));
    StepOff();
    const int32_t paid = padCollider->paid;
    Frames(60);
    EXPECT_EQ(padCollider->paid, paid);
    EXPECT_EQ(padCollider->circle->GetColor(), idle);
}

TEST_F(AdditionalManagersTest, ThePadRefusesThePlayerUntilTheFirstMattressIsBought) {
    Matrasses::s->firstMatrassBought = false;
    player->money = 1000;
    StepOn();
    Frames(kEntryDelayFrames + 30);
    EXPECT_EQ(padCollider->paid, 0);
    EXPECT_EQ(padCollider->circle->GetColor(), padCollider->yellowColorLight);
}

TEST_F(AdditionalManagersTest, ThePricesClimbFortyEightyAHundredAndTwentyAndTheThirdHireHidesThePad) {
    player->money = 10000;
    const int32_t expected[] = {40, 80, 120};
    for (int hire = 0; hire < 3; ++hire) {
        EXPECT_EQ(padCollider->price, expected[hire]);
        StepOn();
        // Sixty frames cover the dearest price: from a step of 1, the 120 is paid in 28
        // instalments, the last cut to 12.
        Frames(kEntryDelayFrames + 60);
        // Standing on after a purchase pays nothing more, so each hire needs the player to leave
        // and step on again.
        StepOff();
        Frames(1);
    }
    EXPECT_EQ(Hired(), 3u);
    EXPECT_EQ(player->money, 10000 - 240);
    for (const Ref<Object>& part : pool->objectsToTurnOffIfAllBought) EXPECT_FALSE(part->ActiveSelf());
    EXPECT_EQ(EventNames().back(), "location_1_manager_3");
}

TEST_F(AdditionalManagersTest, ARestoredManagerComesWithoutConfetti) {
    // The count goes up before the call, in the same order as in Hire; only the false differs, and
    // it keeps the confetti off.
    ++pool->bought;
    pool->ManagerBought(false);
    Object& manager = *pool->GetObject().Find("Managers Parent")->Children().back();
    EXPECT_FALSE(manager.Find("Confetti3DBlastShapes")->ActiveSelf());
}

TEST_F(AdditionalManagersTest, TheFlightThatShowsThePadEndsWithThePadShownAndItsFigureCheering) {
    // The fixture leaves these parts shown, so they are hidden first to make the check depend on
    // ManagerVictory.
    for (const Ref<Object>& part : pool->objectsToTurnOffIfAllBought) part->SetActive(false);
    pool->ManagerVictory();
    for (const Ref<Object>& part : pool->objectsToTurnOffIfAllBought) EXPECT_TRUE(part->ActiveSelf());
}

}  // namespace
