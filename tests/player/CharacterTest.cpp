/*
 * Plays a character through picking up, stacking and delivering items, counting frames to pin down
 * when each thing happens. CarryScene builds the zones and the player, starts the world and lets
 * the zones fill; the tests then report trigger entries and exits by hand and step the clock. A
 * test notes the frame of entry and states later events relative to it, at 60 frames per second.
 * Kinds of place zone are covered by fixtures that pass other types and quantities to the same
 * scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/Vibration.h"
#include "tests/stations/StationFixture.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr float kMatHeight = CatalogueWorld::kMatSize.y;

// Rounds to thousandths, so a position that ends a flight a rounding error away still equals the
// exact vector.
glm::vec3 Near(const glm::vec3& v) { return glm::round(v * 1000.0f) / 1000.0f; }

// A mat zone of five, a surf board zone of three and a place zone; the first mattress is bought.
struct CarryScene {
    // The two lists run in parallel: quantities[i] is how many items of types[i] the zone needs.
    explicit CarryScene(std::vector<int32_t> types = {kMat}, std::vector<int32_t> quantities = {1}) {
        mats = &w.PickZoneAt("Mats", kMat, 5, {2.5f, 1.0f});
        boards = &w.PickZoneAt("Boards", kSerf, 3, {2.0f, 4.0f}, {10, 0, 0});
        cones = &w.PickZoneAt("Cones", kCone, 3, {1.0f, 1.0f}, {20, 0, 0});
        zone = &w.PlaceZoneAt("Mattress", std::move(types), std::move(quantities), {-10, 0, 0});
        player = &w.Player();
        w.Start();
        // Without this flag an entry into a pick zone picks nothing, so the tests of picking
        // depend on it.
        w.matrasses->firstMatrassBought = true;
        w.RunTo(240);  // both zones are full
    }

    // Calls the trigger handler directly, so the player needs no real position inside a zone.
    void Enter(PickZone& z) { StationWorld::TriggerOf(z).TriggerEnter(player->GetObject()); }
    void Leave(PickZone& z) { StationWorld::TriggerOf(z).TriggerLeave(player->GetObject()); }
    void Enter(PlaceZone& z) { StationWorld::TriggerOf(z).TriggerEnter(player->GetObject()); }
    void Leave(PlaceZone& z) { StationWorld::TriggerOf(z).TriggerLeave(player->GetObject()); }

    /// Picks `n` items from `z` and lets every flight land.
    void Carry(PickZone& z, int n) {
        // The loop below waits for the size of the whole stack, not for the number taken from this
        // zone: with one mat already carried, Carry(*cones, 3) adds two cones. Asking for more
        // than the capacity would never end.
        Enter(z);
        while (player->currentItemsNumber < n) w.Frames(1);
        Leave(z);
        // A flight takes 23 frames, so 30 cover the last one too.
        w.Frames(30);
    }
    /// The frames, from now until `until`, in which `count` grew or shrank.
    template <class F>
    std::vector<int64_t> ChangeFrames(F count, int64_t until) {
        std::vector<int64_t> out;
        // Starts from the present count, so a change made by the Enter just before isn't in the
        // list, and callers account for it separately. Several changes within one frame give one
        // entry.
        int last = count();
        while (w.scene.clock.frame < until) {
            w.Frames(1);
            if (count() != last) out.push_back(w.scene.clock.frame);
            last = count();
        }
        return out;
    }
    // Lists the stack from the bottom up.
    std::vector<int32_t> StackTypes() const {
        std::vector<int32_t> out;
        for (const Ref<Object>& item : player->items) out.push_back(item->Get<Item>()->type);
        return out;
    }

    StationWorld w;
    PickZone* mats;
    PickZone* boards;
    PickZone* cones;
    CountingPlaceZone* zone;
    Character* player;
};

struct Carrying : ::testing::Test, CarryScene {};

// ----- picking up

TEST_F(Carrying, PicksEveryPointThreeSecondsUpToThreeMatsWhileTheZoneRefillsOncePerSecond) {
    const int64_t entry = w.scene.clock.frame;
    Enter(*mats);
    EXPECT_EQ(player->currentItemsNumber, 1);  // the first pick happens on entry
    std::vector<int64_t> picks{entry};
    const auto more = ChangeFrames([&] { return player->currentItemsNumber; }, entry + 600);
    picks.insert(picks.end(), more.begin(), more.end());
    // 0.3 seconds are 18 frames, so three mats are picked at 0, 18 and 36, and nothing more in the
    // rest of the ten seconds.
    EXPECT_THAT(picks, ElementsAre(entry, entry + 18, entry + 36));
    EXPECT_EQ(player->maxItemsNumber, 3);
    // The zone has made up for the three mats taken.
    EXPECT_EQ(mats->items.size(), 5u);
    EXPECT_EQ(mats->currentNumberOfItems, 5);
}

TEST_F(Carrying, ThePickThatFillsTheStackBuzzesOnce) {
    Vibration& vibration = w.scene.CreateObject("Vibration").Add<Vibration>();
    Enter(*mats);
    // The picks fall on frames 0, 18 and 36, so after 35 frames the stack is one short and the
    // next frame fills it.
    w.Frames(35);
    EXPECT_EQ(vibration.buzzes, 0) << "two of three mats";
    w.Frames(1);
    EXPECT_EQ(vibration.buzzes, 1);
    w.Frames(120);  // standing on with a full stack picks nothing and buzzes no more
    EXPECT_EQ(vibration.buzzes, 1);
}

TEST_F(Carrying, TheThirdMatLandsOneSecondAfterEntryOnTopOfTheFirstTwoAndSoundsAFrameLater) {
    const int64_t entry = w.scene.clock.frame;
    Enter(*mats);
    w.RunTo(entry + 36);
    ASSERT_EQ(player->currentItemsNumber, 3);
    Object& third = *player->items[2];
    EXPECT_EQ(third.Parent(), player->pickedObjectsParent.get());
    // The height grows at the pick, while the mat is still in the air, so it already counts three
    // mats although the third one's own place is at two.
    EXPECT_FLOAT_EQ(player->currentItemHight, 3 * kMatHeight);
    w.RunTo(entry + 58);
    EXPECT_NE(Near(third.LocalPosition()), glm::vec3(0, 2 * kMatHeight, 0));
    // Picked at frame 36 and landed at 59, which makes the flight 23 frames long.
    w.RunTo(entry + 59);
    EXPECT_EQ(Near(third.LocalPosition()), glm::vec3(0, 2 * kMatHeight, 0));
    EXPECT_EQ(Near(third.LocalEulerAngles()), glm::vec3(0));
    // The third mat has landed but its sound comes with the next frame, so two have played.
    EXPECT_EQ(w.Plays("MatFromTable"), 2);
    w.RunTo(entry + 60);
    EXPECT_EQ(w.Plays("MatFromTable"), 3);
    EXPECT_EQ(Near(player->items[1]->LocalPosition()), glm::vec3(0, kMatHeight, 0));
}

TEST_F(Carrying, ItemFlightsRunOnScaledTime) {
    w.scene.clock.scale = 2.0f;
    const int64_t entry = w.scene.clock.frame;
    Enter(*mats);
    const Ref<Object> first = player->items[0];
    w.RunTo(entry + 10);
    EXPECT_NE(Near(first->LocalPosition()), glm::vec3(0));
    // At double speed the first mat lands after 11 frames instead of 23.
    w.RunTo(entry + 11);
    EXPECT_EQ(Near(first->LocalPosition()), glm::vec3(0));
}

TEST_F(Carrying, BeforeTheFirstMattressIsBoughtEnteringChecksTheStackButPicksNothing) {
    Carry(*boards, 1);
    // Switched off after the board was picked up, as picking it needed the flag.
    w.matrasses->firstMatrassBought = false;
    Object& board = *player->items[0];
    Enter(*mats);
    // The stack check still runs: the board is thrown away and the capacity set for mats, but no
    // picking task starts.
    EXPECT_TRUE(board.IsDestroyPending());
    EXPECT_EQ(player->maxItemsNumber, 3);
    EXPECT_FALSE(player->pickingItemsCOR);
    w.Frames(120);
    EXPECT_EQ(player->currentItemsNumber, 0);
    EXPECT_EQ(mats->items.size(), 5u);
}

TEST(CarryingIntoTheOtherKindOfZone, ThrowsTheStackAwayAndPicksToTheNewCapacity) {
    struct Case {
        bool boardsFirst;
        int carried;
        int capacity;
        int32_t type;
    };
    // A board gives way to three mats, and two mats give way to one board.
    for (const Case& k : {Case{true, 1, 3, kMat}, Case{false, 2, 1, kSerf}}) {
        CarryScene scene;
        PickZone& first = k.boardsFirst ? *scene.boards : *scene.mats;
        PickZone& second = k.boardsFirst ? *scene.mats : *scene.boards;
        scene.Carry(first, k.carried);
        // Copied before the entry, since the player's own list changes with it.
        std::vector<Ref<Object>> old = scene.player->items;
        const size_t firstZoneLeft = first.items.size();
        scene.Enter(second);
        // Checked before another frame runs, so the throwing away has to happen within the entry
        // itself.
        for (const Ref<Object>& item : old) EXPECT_TRUE(item->IsDestroyPending());
        scene.w.Frames(120);
        EXPECT_EQ(scene.player->maxItemsNumber, k.capacity);
        EXPECT_THAT(scene.StackTypes(),
                    ElementsAreArray(std::vector<int32_t>(static_cast<size_t>(k.capacity), k.type)));
        EXPECT_GE(first.items.size(), firstZoneLeft);  // nothing went back to the first zone
    }
}

TEST_F(Carrying, KeepsOtherItemsOnTopOfABottomMat) {
    Carry(*mats, 1);
    Carry(*cones, 3);
    EXPECT_THAT(StackTypes(), ElementsAre(kMat, kCone, kCone));
    // The stack is full and its bottom item is a mat, so coming back to the mats neither clears
    // nor changes it.
    Enter(*mats);
    EXPECT_THAT(StackTypes(), ElementsAre(kMat, kCone, kCone));
    // The upper cone rests on the mat and on one cone, which adds 0.5.
    EXPECT_EQ(Near(player->items[2]->LocalPosition()), glm::vec3(0, kMatHeight + 0.5f, 0));
}

// With the zone still empty there is no item to take a type from, so the capacity stays as it was.
// With 2 the player stops at two mats though mats allow three, and with 0 it picks none.
TEST(CarryingFromAnEmptyZone, SkipsTheTypeCheckAndPicksUpToThePreviousCapacity) {
    for (int32_t capacity : {0, 2}) {
        StationWorld w;
        PickZone& mats = w.PickZoneAt("Mats", kMat, 5, {2.5f, 1.0f});
        Character& player = w.Player();
        player.maxItemsNumber = capacity;  // as set in the scene
        w.Start();
        w.matrasses->firstMatrassBought = true;
        StationWorld::TriggerOf(mats).TriggerEnter(player.GetObject());  // before the zone's first item
        w.RunTo(300);
        EXPECT_EQ(player.maxItemsNumber, capacity);
        EXPECT_EQ(player.currentItemsNumber, capacity);
    }
}

TEST(CarryStack, StartsANewRowOneCatalogueItemDeepEveryTenItems) {
    StationWorld w;
    Character& player = w.Player();
    w.Start();
    const float depth = w.constants->firstItemDepth;
    for (int32_t n : {0, 9, 10, 11, 20, 25}) {
        // A marker value: it must come back as 0 where a row begins and stay 7 elsewhere.
        player.currentItemHight = 7.0f;
        player.CalculateHightAndDepth(n);
        // Zero counts as the start of a row as well, with depth 0; 20 items give a depth of two
        // rows, -2 * depth, and 11 leave the height alone.
        const bool newRow = n % 10 == 0;
        EXPECT_FLOAT_EQ(player.currentItemHight, newRow ? 0.0f : 7.0f) << n;
        if (newRow) {
            EXPECT_FLOAT_EQ(player.currentRowDepth, -depth * static_cast<float>(n / 10)) << n;
        }
    }
}

// ----- delivering

TEST_F(Carrying, HandsOverTheBottomMatAndClosesTheStackUp) {
    Carry(*mats, 3);
    const Ref<Object> bottom = player->items[0];
    const Ref<Object> middle = player->items[1];
    const int64_t entry = w.scene.clock.frame;
    Enter(*zone);
    // The first hand-over happens within the entry, like the first pick.
    EXPECT_EQ(player->currentItemsNumber, 2);
    EXPECT_EQ(player->items[0], middle);
    // The need falls when the mat leaves the stack, not when it lands, so a mat in flight isn't
    // asked for twice.
    EXPECT_THAT(zone->acceptedItemQuantity, ElementsAre(0));
    EXPECT_FALSE(zone->underAnimations->ActiveSelf());
    EXPECT_EQ(bottom->Parent(), zone->deliveryPoint.get());
    // By frame 23 the handed mat has landed and the two others have slid down by one place. The
    // zone receives the mat one frame later, and by frame 25 it is destroyed.
    w.RunTo(entry + 23);
    EXPECT_EQ(Near(bottom->LocalPosition()), glm::vec3(0));
    EXPECT_EQ(Near(middle->LocalPosition()), glm::vec3(0));
    EXPECT_EQ(Near(player->items[1]->LocalPosition()), glm::vec3(0, kMatHeight, 0));
    EXPECT_EQ(zone->received, 0);
    w.RunTo(entry + 24);
    EXPECT_EQ(zone->received, 1);
    EXPECT_EQ(w.Plays("MatOnMatrass"), 1);
    w.RunTo(entry + 25);
    EXPECT_FALSE(bottom);
    // The need is met, so standing on for two seconds hands over nothing more.
    w.RunTo(entry + 120);
    EXPECT_EQ(player->currentItemsNumber, 2);
    EXPECT_FLOAT_EQ(player->currentItemHight, 2 * kMatHeight);
}

struct CarryingToTwoTypes : ::testing::Test, CarryScene {
    // The cone comes first in the zone's list, so a stack of mats has to skip index 0.
    CarryingToTwoTypes() : CarryScene({kCone, kMat}, {1, 1}) {}
};

TEST_F(CarryingToTwoTypes, ServesTheFirstAcceptedIndexThatTheStackHolds) {
    Carry(*mats, 1);
    Enter(*zone);
    EXPECT_EQ(player->itemToPlaceNumber, 0);
    // The mat was taken off the need at index 1, and the cones' need is untouched.
    EXPECT_THAT(zone->acceptedItemQuantity, ElementsAre(1, 0));
    EXPECT_EQ(player->currentItemsNumber, 0);
}

struct CarryingToANeedOfTwo : ::testing::Test, CarryScene {
    CarryingToANeedOfTwo() : CarryScene({kMat}, {2}) {}
};

TEST_F(CarryingToANeedOfTwo, HandsOverTwoMatsATenthOfASecondApartAndKeepsTheThird) {
    Carry(*mats, 3);
    const Ref<Object> top = player->items[2];
    const int64_t entry = w.scene.clock.frame;
    Enter(*zone);
    const auto handOvers = ChangeFrames([&] { return player->currentItemsNumber; }, entry + 120);
    // A tenth of a second is 6 frames. The hand-over on entry isn't listed, as ChangeFrames begins
    // after it.
    EXPECT_THAT(handOvers, ElementsAre(entry + 6));
    ASSERT_EQ(player->currentItemsNumber, 1);
    EXPECT_EQ(player->items[0], top);
    EXPECT_EQ(Near(top->LocalPosition()), glm::vec3(0));
    EXPECT_EQ(zone->received, 2);
    EXPECT_THAT(zone->acceptedItemQuantity, ElementsAre(0));
}

TEST_F(CarryingToANeedOfTwo, LeavingRightAfterEnteringLetsTheFirstHandOverLandAndStartsNoSecond) {
    Carry(*mats, 3);
    const int64_t entry = w.scene.clock.frame;
    Enter(*zone);
    // Between the first hand-over at 0 and the second one due at 6. Leaving stops the task, but
    // the mat already in flight still arrives.
    w.RunTo(entry + 3);
    Leave(*zone);
    w.RunTo(entry + 120);
    EXPECT_EQ(zone->received, 1);
    EXPECT_EQ(player->currentItemsNumber, 2);
    EXPECT_THAT(zone->acceptedItemQuantity, ElementsAre(1));
}

struct CarryingToANeedOfThree : ::testing::Test, CarryScene {
    CarryingToANeedOfThree() : CarryScene({kMat}, {3}) {}
};

TEST_F(CarryingToANeedOfThree, EnteringAgainReplacesTheDeliveringTask) {
    Carry(*mats, 3);
    const int64_t entry = w.scene.clock.frame;
    Enter(*zone);
    w.RunTo(entry + 3);
    Enter(*zone);  // a second trigger report without a leave in between
    // Each entry hands over one mat at once, so two have gone from the three.
    EXPECT_EQ(player->currentItemsNumber, 1);
    const auto handOvers = ChangeFrames([&] { return player->currentItemsNumber; }, entry + 60);
    // Six frames after the second entry at 3. Had the first task gone on as well, a change would
    // show at frame 6.
    EXPECT_THAT(handOvers, ElementsAre(entry + 9));
}

TEST_F(Carrying, AZoneThatNeedsNothingIsPolledUntilItsOwnerRaisesTheQuantity) {
    zone->acceptedItemQuantity = {0};
    Carry(*mats, 1);
    const int64_t entry = w.scene.clock.frame;
    Enter(*zone);
    w.RunTo(entry + 50);
    EXPECT_EQ(player->currentItemsNumber, 1);
    // The poll runs every 6 frames, so the need raised at frame 50 is noticed at 54, the next
    // multiple of 6.
    zone->acceptedItemQuantity = {1};
    const auto handOvers = ChangeFrames([&] { return player->currentItemsNumber; }, entry + 120);
    EXPECT_THAT(handOvers, ElementsAre(entry + 54));
}

// ----- money and animation

TEST(Character, ChangesMoneyOnlyThroughItsAccessors) {
    StationWorld w;
    Character& player = w.Player();
    player.money = 40;  // the scene's starting money
    w.Start();
    // Set by the time the world has started.
    EXPECT_EQ(Character::s.get(), &player);
    EXPECT_EQ(player.Money(), 40);
    // With an argument the call adds to the balance, and a negative amount takes away: 40 + 12 -
    // 30 = 22. MoneySet replaces the balance instead.
    player.Money(12);
    player.Money(-30);
    EXPECT_EQ(player.Money(), 22);
    player.MoneySet(5);
    EXPECT_EQ(player.Money(), 5);
}

TEST(Character, MovingSetsTheWalkingFlagOrWhilePremiumTheRunningFlag) {
    for (bool premium : {false, true}) {
        StationWorld w;
        Character& player = w.Player();
        w.Start();
        player.premiumActive = premium;
        Animator& animator = *player.GetObject().Get<Animator>();
        player.StartMovingAnimation();
        EXPECT_EQ(animator.GetFlag("IsWalking"), !premium);
        EXPECT_EQ(animator.GetFlag("IsRunning"), premium);
        // Clears both flags, whichever of them was set.
        player.EndMovingAnimation();
        EXPECT_FALSE(animator.GetFlag("IsWalking") || animator.GetFlag("IsRunning"));
        player.Victory();
        EXPECT_TRUE(animator.GetFlag("Victory"));
    }
}

}  // namespace
}  // namespace sunbed::test
