/*
 * Drives one BuyCollider pad by calling its enter and leave triggers by hand and stepping the
 * scene one frame at a time. Standing on the pad first waits half a second, then pays one
 * instalment a frame; the nth is 1.2 to the power n, rounded down, and is limited by the price
 * left. The amount paid outlives a visit, while the wait and the growth begin anew with the next
 * entry. The tests watch that amount, the player's money, the price text and the pad's rotation.
 */
#include <gtest/gtest.h>

#include <map>

#include "PadFixture.h"
#include "purchases/BuyCollider.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kEntryDelayFrames = 29;  // the 0.5 s wait ends in the 30th frame after entering

struct BuyColliderTest : PadScene {
    void Build(int32_t money, int32_t price) {
        // Player and pad are created between the two load calls, so the whole group exists before
        // the load ends, whatever order its parts are made in.
        scene.BeginLoad();
        player = &Player(money);
        pad = &PadGroup<BuyCollider>("Mattress 1", price);
        scene.EndLoad();
        Frames(1);
    }
    void Enter() { pad->TriggerEnter(player->GetObject()); }
    void Leave() { pad->TriggerLeave(player->GetObject()); }
    /// The amount paid in each of the next `frames` frames.
    std::vector<int32_t> Payments(int frames) {
        std::vector<int32_t> out;
        for (int i = 0; i < frames; ++i) {
            // Reading the amount around a single frame yields the instalment of just that frame,
            // zero included.
            const int32_t before = pad->paid;
            Frames(1);
            out.push_back(pad->paid - before);
        }
        return out;
    }
    Object& Group() const { return *pad->GetObject().Parent(); }
    bool Active(const char* child) const { return Group().Find(child)->ActiveSelf(); }

    Character* player = nullptr;
    BuyCollider* pad = nullptr;
};

TEST_F(BuyColliderTest, APlayerWithEnoughMoneyPaysTheInstalmentsOfThePayTable) {
    Build(1000000, 1000000);
    Enter();
    Frames(kEntryDelayFrames);
    EXPECT_EQ(pad->paid, 0);

    // frame after the entry delay -> {payment in that frame, total paid}
    const std::map<int, std::pair<int32_t, int32_t>> table{
        {1, {1, 1}},  {2, {1, 2}},   {3, {1, 3}},    {4, {2, 5}},     {5, {2, 7}},       {6, {2, 9}},
        {7, {3, 12}}, {10, {6, 27}}, {15, {15, 79}}, {20, {38, 214}}, {30, {237, 1404}}, {40, {1469, 8792}},
    };
    // The tenth payment is floor(1.2^10) = 6, and the first ten add up to 1 + 1 + 1 + 2 + 2 + 2 +
    // 3 + 4 + 5 + 6 = 27.
    const std::vector<int32_t> payments = Payments(40);
    int32_t total = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        total += payments[frame - 1];
        if (auto row = table.find(frame); row != table.end()) {
            EXPECT_EQ(payments[frame - 1], row->second.first) << "frame " << frame;
            EXPECT_EQ(total, row->second.second) << "frame " << frame;
        }
    }
    EXPECT_EQ(player->money, 1000000 - 8792);
    EXPECT_EQ(PriceText(pad->GetObject()), std::to_string(1000000 - 8792));
}

TEST_F(BuyColliderTest, TheLastInstalmentIsOnlyThePriceLeftAndThenThePadShowsTheStation) {
    Build(100, 10);
    EXPECT_EQ(PriceText(pad->GetObject()), "10");
    Enter();
    Frames(kEntryDelayFrames);
    // Six payments make 9, so the seventh, otherwise 3, is cut to 1, and the eighth frame takes
    // nothing.
    EXPECT_EQ(Payments(8), (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 1, 0}));
    EXPECT_EQ(player->money, 90);
    EXPECT_EQ(PriceText(pad->GetObject()), "0");
    EXPECT_FALSE(pad->rotate);
    EXPECT_FALSE(pad->charBuyingCOR.Running());
    EXPECT_TRUE(Active("Bottom Round"));
    EXPECT_TRUE(Active("Place Zone"));
    EXPECT_TRUE(Active("Confetti3DBlastShapes"));
    EXPECT_FALSE(Active("Bottom Buy"));
    EXPECT_FALSE(Active("Bottom Buy Price"));
}

TEST_F(BuyColliderTest, LeavingDuringTheEntryDelayPaysNothing) {
    Build(100, 50);
    Enter();
    EXPECT_EQ(pad->buyCircle->GetColor(), pad->greenColor);
    Frames(18);  // 0.3 s
    Leave();
    EXPECT_EQ(pad->buyCircle->GetColor(), pad->yellowColor);
    // Sixty frames go well past the point where the first payment would have come, so a wait left
    // running would show.
    Frames(60);
    EXPECT_EQ(pad->paid, 0);
    EXPECT_EQ(player->money, 100);
}

TEST_F(BuyColliderTest, APadKeepsWhatWasPaidAndAReturnStartsAgainAtTheSmallestStep) {
    Build(1000, 500);
    Enter();
    Frames(kEntryDelayFrames + 10);
    Leave();
    EXPECT_EQ(pad->paid, 27);
    EXPECT_EQ(PriceText(pad->GetObject()), "473");
    Frames(30);
    EXPECT_EQ(pad->paid, 27);

    // The second entry waits in full again and then pays 1, not the 7 that an eleventh instalment
    // would be.
    Enter();
    Frames(kEntryDelayFrames);
    EXPECT_EQ(pad->paid, 27);
    EXPECT_EQ(Payments(4), (std::vector<int32_t>{1, 1, 1, 2}));
}

TEST_F(BuyColliderTest, AnEmptyWalletPaysNothingAndStopsTheStepGrowingUntilMoneyArrives) {
    Build(5, 100);
    Enter();
    Frames(kEntryDelayFrames);
    EXPECT_EQ(Payments(10), (std::vector<int32_t>{1, 1, 1, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(player->money, 0);
    EXPECT_EQ(PriceText(pad->GetObject()), "95");
    EXPECT_TRUE(pad->charBuyingCOR.Running());

    player->Money(100);
    EXPECT_EQ(Payments(2), (std::vector<int32_t>{2, 2}));  // 1.2^5 and 1.2^6: the step resumes where it stopped
}

TEST_F(BuyColliderTest, APadTurnsOneDegreeAFrameWhileThePlayerStandsOnIt) {
    // With no money, only the turning is at work. The first degree comes within the entry call
    // itself, so ten frames later the sum is 11.
    Build(0, 100);
    const float start = pad->GetObject().LocalEulerAngles().y;
    Enter();
    EXPECT_TRUE(pad->rotate);
    EXPECT_NEAR(pad->GetObject().LocalEulerAngles().y, start + 1.0f, 1e-3f);
    Frames(10);
    EXPECT_NEAR(pad->GetObject().LocalEulerAngles().y, start + 11.0f, 1e-3f);
    Leave();
    Frames(10);
    EXPECT_NEAR(pad->GetObject().LocalEulerAngles().y, start + 11.0f, 1e-3f);
}

TEST_F(BuyColliderTest, OnlyThePlayerUsesAPad) {
    Build(100, 50);
    Object& visitor = scene.CreateObject("BotNew(Clone)");
    pad->TriggerEnter(visitor);
    Frames(60);
    EXPECT_FALSE(pad->rotate);
    EXPECT_EQ(pad->paid, 0);
}

}  // namespace
