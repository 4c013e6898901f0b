#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "money/MoneyText.h"
#include "tests/money/MoneyFixture.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct MoneyDisplay : ::testing::Test {
    MoneyDisplay() {
        player = &w.Player({10, 0, 10});
        player->money = 40;
        ui = &w.Display(*player);
        w.Start();
        w.Frames(1);
    }
    std::string Counter() const { return ui->money->GetText(); }
    /// Touches a brick of `amount` (one brick is worth `single`) that lies out of the player's reach.
    Ref<Object> Touch(int64_t amount, int32_t single) {
        MoneyCollider& brick = w.Throw(single, {14, 0.1f, 10});
        brick.SetAmount(amount);
        brick.TriggerEnter(player->GetObject());
        return &brick.GetObject();
    }
    /// The money gained in each frame that changed it, as (frames after now, gain).
    std::vector<std::pair<int, int32_t>> Gains(int frames) {
        std::vector<std::pair<int, int32_t>> out;
        for (int i = 1; i <= frames; ++i) {
            const int32_t before = player->Money();
            w.Frames(1);
            if (player->Money() != before) out.emplace_back(i, player->Money() - before);
        }
        return out;
    }
    int Icons() const { return static_cast<int>(w.moneyBar->ChildCount()) - 2; }

    MoneyWorld w;
    Character* player;
    UI* ui;
};

TEST_F(MoneyDisplay, ShowsThePlayersMoneyFromTheStart) {
    EXPECT_EQ(Counter(), "40");
    EXPECT_EQ(UI::s.get(), ui);
    EXPECT_EQ(ui->moneyPicPrefab->Name(), "MoneyPic");
}

TEST_F(MoneyDisplay, ASingleBrickRisesToThePlayerAndItsMoneyArrivesSixTenthsOfASecondAfterTheTouch) {
    Ref<Object> brick = Touch(24, 24);
    EXPECT_EQ(brick->Parent(), &player->GetObject());
    EXPECT_FALSE(brick->Child(0)->Get<BoxVolume>()->IsEnabled());
    // Frame 11 brings the brick to the end of its rise, yet it still counts as a pile until frame
    // 12.
    w.Frames(11);
    EXPECT_LT(glm::length(brick->LocalPosition() - glm::vec3(0, 0.2f, 0)), 1e-5f);
    EXPECT_EQ(w.collector->cashPiles.size(), 1u);
    w.Frames(1);
    EXPECT_TRUE(w.collector->cashPiles.empty());
    ASSERT_EQ(Icons(), 1);
    Ref<Object> icon = w.moneyBar->Child(2);
    EXPECT_EQ(icon->Name(), "MoneyPic(Clone)");
    EXPECT_GT(glm::length(icon->Position() - ui->moneyPicPos), 100.0f);  // it starts where the brick was
    // 12 + 23 = 35 frames put the icon on its goal, one frame before the money is credited.
    w.Frames(23);
    EXPECT_LT(glm::length(icon->Position() - ui->moneyPicPos), 1e-3f);
    EXPECT_EQ(player->Money(), 40);
    EXPECT_THAT(Gains(17), ElementsAre(std::pair{1, 24}));  // 36 frames after the touch
    EXPECT_FALSE(brick);
    EXPECT_EQ(Icons(), 0);
}

// The screen turned during the flight: the money bar is in another corner, and the icon lands there.
TEST_F(MoneyDisplay, AnIconInFlightLandsWhereTheCounterIsNowAfterTheScreenTurned) {
    Touch(24, 24);
    w.Frames(12);
    ASSERT_EQ(Icons(), 1);
    Ref<Object> icon = w.moneyBar->Child(2);
    w.moneyBar->SetPosition(w.moneyBar->Position() + glm::vec3(300, -400, 0));
    w.Frames(23);
    EXPECT_LT(glm::length(icon->Position() - w.moneyBar->Child(0)->Position()), 1e-3f);
}

// A slowed game must still answer a pickup at the pace of the player's eye.
TEST_F(MoneyDisplay, RiseIconFlightPulseAndCountUpKeepTheirPaceWhenTheGameIsSlowed) {
    w.scene.clock.scale = 0.5f;
    Ref<Object> brick = Touch(24, 24);
    w.Frames(11);
    EXPECT_LT(glm::length(brick->LocalPosition() - glm::vec3(0, 0.2f, 0)), 1e-5f);
    w.Frames(1);
    ASSERT_EQ(Icons(), 1);
    Ref<Object> icon = w.moneyBar->Child(2);
    w.Frames(23);
    EXPECT_LT(glm::length(icon->Position() - ui->moneyPicPos), 1e-3f);
    EXPECT_THAT(Gains(1), ElementsAre(std::pair{1, 24}));
    // The credit came in frame 36, so the bar is smallest in frame 41 and back to full size in 47,
    // and the count-up ends in 65, which is 29 frames after its first step.
    w.Frames(5);
    EXPECT_NEAR(w.moneyBar->LocalScale().x, 0.8f, 1e-5f);
    w.Frames(6);
    EXPECT_NEAR(w.moneyBar->LocalScale().x, 1.0f, 1e-5f);
    w.Frames(17);
    EXPECT_NE(Counter(), "64");
    w.Frames(1);
    EXPECT_EQ(Counter(), "64");
}

TEST_F(MoneyDisplay, APileSplitsIntoIconsATenthApartThatTogetherCreditExactlyItsAmount) {
    struct Case {
        int32_t amount, single;
        std::vector<std::pair<int, int32_t>> gains;
    };
    // The last icon carries the remainder: 28 over five icons gives 28 / 5 = 5 each and 5 + 3 = 8
    // for the last. The money is not reset between cases, and the 70 frames watched outlast the
    // latest landing at 60.
    for (const Case& c : {Case{120, 24, {{36, 40}, {42, 40}, {48, 40}}}, Case{121, 24, {{36, 40}, {42, 40}, {48, 41}}},
                          Case{400, 24, {{36, 80}, {42, 80}, {48, 80}, {54, 80}, {60, 80}}},
                          Case{28, 2, {{36, 5}, {42, 5}, {48, 5}, {54, 5}, {60, 8}}}}) {
        Touch(c.amount, c.single);
        EXPECT_THAT(Gains(70), ElementsAreArray(c.gains)) << c.amount;
    }
    EXPECT_EQ(player->Money(), 40 + 120 + 121 + 400 + 28);
}

TEST_F(MoneyDisplay, ABrickDestroyedDuringItsRiseCreditsNothing) {
    Ref<Object> brick = Touch(24, 24);
    w.scene.Destroy(*brick);
    EXPECT_TRUE(Gains(60).empty());
    EXPECT_EQ(w.LogCount("UI collect Money Money Deleted"), 11);  // ten rise steps and the end of the rise
}

TEST_F(MoneyDisplay, EachArrivingIconPulsesTheMoneyBar) {
    Touch(24, 24);
    w.Frames(36);  // arrival, and the pulse's first step
    std::vector<float> scales;
    for (int i = 0; i < 12; ++i) {
        w.Frames(1);
        scales.push_back(w.moneyBar->LocalScale().x);
    }
    EXPECT_NEAR(scales[4], 0.8f, 1e-5f);
    EXPECT_NEAR(scales[10], 1.0f, 1e-5f);
    EXPECT_LT(scales[2], scales[1]);
    EXPECT_GT(scales[8], scales[7]);
}

TEST_F(MoneyDisplay, CountsUpInHalfASecondAndEndsOnTheMoneyExactly) {
    player->Money(60);
    std::vector<std::string> shown{Counter()};
    for (int i = 0; i < 30; ++i) {
        w.Frames(1);
        shown.push_back(Counter());
    }
    EXPECT_EQ(shown[0], "42");  // the first step runs at once: floor(40 + 60 / 30)
    // Index 15 comes after 16 steps of 2, so 40 + 32 = 72.
    EXPECT_EQ(shown[15], "72");
    EXPECT_EQ(shown[29], "100");
    EXPECT_FALSE(ui->moneyTextChangeCOR.Running());
}

TEST_F(MoneyDisplay, ACountUpGoesOnFromTheNumberShownWhateverTheTextSays) {
    ui->money->SetText("0000 $");  // a text the counter cannot read back
    player->Money(60);
    EXPECT_EQ(Counter(), "42");
    w.Frames(29);
    EXPECT_EQ(Counter(), "100");
}

TEST_F(MoneyDisplay, SpendingDuringACountUpJumpsTheCounterAndTheCountUpDoesNotResume) {
    player->Money(60);
    w.Frames(10);
    // The counter stands at 40 + 11 * 2 = 62 here while the player already owns 100, so this
    // spending moves the number shown up to 70, not down.
    player->Money(-30);
    EXPECT_EQ(Counter(), "70");
    w.Frames(40);
    EXPECT_EQ(Counter(), "70");
    player->MoneySet(5);
    EXPECT_EQ(Counter(), "5");
}

TEST_F(MoneyDisplay, ASecondGainCountsOnFromWhatTheCounterShows) {
    player->Money(60);
    w.Frames(11);
    // Twelve steps have run, so this is 64. The new gap of 66 divided by 30 makes the first step
    // 2, and a fresh run of 30 steps follows.
    const int32_t shownThen = std::stoi(Counter());
    player->Money(30);
    EXPECT_EQ(std::stoi(Counter()), shownThen + (130 - shownThen) / 30);
    w.Frames(29);
    EXPECT_EQ(Counter(), "130");
}

// A late game's money passes 2^31 (it wrapped there): a pile, the wallet and the counter hold 64 bits,
// the count-up ends on the exact figure, and the wallet stops at the top of the range.
TEST_F(MoneyDisplay, MoneyHolds64BitsFromAPileToTheCounterAndStopsAtTheTopOfTheRange) {
    player->MoneySet(2'147'483'000);
    Touch(5'000'000'123, 24);
    w.Frames(120);
    constexpr int64_t kSum = 2'147'483'000 + 5'000'000'123;
    EXPECT_EQ(player->Money(), kSum);
    EXPECT_EQ(ui->shownMoney, kSum);
    EXPECT_EQ(Counter(), "7.14B");
    player->Money(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(player->Money(), std::numeric_limits<int64_t>::max());
    w.Frames(40);
    EXPECT_EQ(ui->shownMoney, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Counter(), "9,223,372T");
}

TEST_F(MoneyDisplay, TheCounterReadsBigMoneyShortWhileItCountsUp) {
    player->MoneySet(9'000);
    EXPECT_EQ(Counter(), "9,000");
    player->Money(1'000'000);
    w.Frames(14);
    EXPECT_EQ(Counter(), MoneyText(ui->shownMoney));
    EXPECT_GT(ui->shownMoney, 9'000);
    w.Frames(20);
    EXPECT_EQ(Counter(), "1.00M");
}

// The amount shows where it was taken, so the player sees what a pile was worth.
TEST_F(MoneyDisplay, APileTakenShowsItsWholeAmountRisingAndFadingFromWhereItLay) {
    Touch(12'345, 24);
    w.Frames(11);
    EXPECT_EQ(w.gainText->Parent()->ChildCount(), 2u);  // the bar and the template: nothing before the rise ends
    w.Frames(1);
    Ref<Object> rising = w.gainText->Parent()->Child(2);
    ASSERT_TRUE(rising);
    EXPECT_TRUE(rising->ActiveSelf());
    const UiText& text = *rising->Get<UiText>();
    EXPECT_EQ(text.GetText(), "+12.3K");
    const glm::vec3 start = rising->Position();
    EXPECT_GT(glm::length(start - ui->moneyPicPos), 100.0f);  // where the pile lay, not at the counter
    w.Frames(20);
    EXPECT_GT(rising->Position().y, start.y + 30.0f);
    EXPECT_NEAR(rising->Position().x, start.x, 1e-3f);
    EXPECT_FLOAT_EQ(text.GetColor().a, 1.0f);
    w.Frames(20);
    EXPECT_LT(text.GetColor().a, 0.7f);
    w.Frames(15);
    EXPECT_FALSE(rising);
    EXPECT_FALSE(w.gainText->ActiveSelf());
}

TEST_F(MoneyDisplay, KeepsNegativeMoneyReadableForTheCountUp) {
    player->MoneySet(-7);
    EXPECT_EQ(Counter(), "-7");
    player->Money(10);
    w.Frames(40);
    EXPECT_EQ(Counter(), "3");
}

}  // namespace
}  // namespace sunbed::test
