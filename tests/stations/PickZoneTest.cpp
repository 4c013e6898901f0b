/*
 * Checks how a pick zone lays out and refills its stock, and how its trigger starts and stops the
 * player's picking. The first group runs a zone to chosen frames and compares its item list,
 * relying on one spawn every 60 frames counted from frame 0. The second group shares a fixture
 * with a player and another body, and either calls the trigger directly or walks the player
 * through it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "StationFixture.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;

// Rounds to thousandths so that positions and angles can be compared with == despite small float
// errors; 0.3749999 becomes 0.375.
glm::vec3 Near(const glm::vec3& v) { return glm::round(v * 1000.0f) / 1000.0f; }

// Keeps the order of zone.items, so the expected lists also check the order in which cells are
// filled.
std::vector<glm::vec3> Positions(const PickZone& zone) {
    std::vector<glm::vec3> out;
    for (const Ref<Object>& item : zone.items) out.push_back(Near(item->LocalPosition()));
    return out;
}

// Mats measure 1 by 0.25 by 0.5 (x, y, z).
TEST(PickZone, LaysItsGridOutFromTheFloorAndTheItemSizeAndFillsItLayerByLayer) {
    StationWorld w;
    // Two mats of width 1 fit in 2.5 and leave 0.5, half of which is the 0.25 buffer; two of depth
    // 0.5 fill 1.0 exactly. The first centre is therefore at x = 1.25 - 0.25 - 0.5 = 0.5 and z =
    // 0.5 - 0.25 = 0.25.
    PickZone& zone = w.PickZoneAt("Mats", kMat, 5, {2.5f, 1.0f});
    w.Start();
    w.Frames(1);
    EXPECT_EQ(zone.maxPerRow, 2);
    EXPECT_EQ(zone.maxPerColumn, 2);
    EXPECT_EQ(zone.maxPerFloor, 4);
    EXPECT_FLOAT_EQ(zone.bufferAreaWidth, 0.25f);
    EXPECT_FLOAT_EQ(zone.bufferAreaDepth, 0.0f);
    // The fifth mat comes in frame 240 (0, 60, 120, 180, 240). With four to a layer it starts the
    // second one, at y = 0.125 + 0.25 = 0.375.
    w.RunTo(240);
    EXPECT_THAT(Positions(zone), ElementsAre(glm::vec3(0.5f, 0.125f, 0.25f), glm::vec3(0.5f, 0.125f, -0.25f),
                                             glm::vec3(-0.5f, 0.125f, 0.25f), glm::vec3(-0.5f, 0.125f, -0.25f),
                                             glm::vec3(0.5f, 0.375f, 0.25f)));
    for (const Ref<Object>& mat : zone.items) {
        EXPECT_EQ(Near(mat->LocalEulerAngles()), glm::vec3(77, 0, 0));
        EXPECT_EQ(mat->Get<Item>()->type, kMat);
        EXPECT_EQ(mat->Get<Item>()->pickZone.get(), &zone);
    }
}

TEST(PickZone, SpawnsOneItemASecondFromItsFirstFrameUntilFull) {
    StationWorld w;
    PickZone& zone = w.PickZoneAt("Mats", kMat, 3, {2.5f, 1.0f});
    w.Start();
    std::vector<int64_t> spawnFrames;
    // 400 frames leave time for seven spawns, so stopping at three shows that the limit holds.
    for (int frame = 0; frame < 400; ++frame) {
        const size_t before = zone.items.size();
        w.Frames(1);
        if (zone.items.size() > before) spawnFrames.push_back(w.scene.clock.frame);
    }
    EXPECT_THAT(spawnFrames, ElementsAre(0, 60, 120));
    EXPECT_EQ(zone.currentNumberOfItems, 3);
    // The measuring clone is gone; only the spawned items lie in the holder.
    EXPECT_EQ(zone.pickZoneItemsParent->ChildCount(), 3u);
}

TEST(PickZone, RefillsTheCellOfATakenItemWithinASecond) {
    StationWorld w;
    PickZone& zone = w.PickZoneAt("Mats", kMat, 3, {2.5f, 1.0f});
    w.Start();
    w.RunTo(150);
    const glm::vec3 cell = zone.items.back()->LocalPosition();
    w.scene.Destroy(*zone.items.back());  // what a carrier does when it takes one
    // The list and the count must go down together, and the item is destroyed first because back()
    // no longer names it after the pop.
    zone.items.pop_back();
    --zone.currentNumberOfItems;
    // The spawn beat keeps running while the zone is full: an item taken after frame 150 is
    // replaced at 180, not 60 frames later at 210.
    w.RunTo(179);
    EXPECT_EQ(zone.items.size(), 2u);
    w.RunTo(180);
    ASSERT_EQ(zone.items.size(), 3u);
    EXPECT_EQ(zone.items.back()->LocalPosition(), cell);
    w.RunTo(400);
    EXPECT_EQ(zone.items.size(), 3u);
}

TEST(PickZone, SwitchedOffAndOnAgainKeepsSpawningOncePerSecond) {
    // Disabling the component and deactivating its whole object must behave alike.
    const std::function<void(PickZone&, bool)> switches[] = {
        [](PickZone& z, bool on) { z.SetEnabled(on); },
        [](PickZone& z, bool on) { z.GetObject().SetActive(on); },
    };
    for (const auto& set : switches) {
        StationWorld w;
        PickZone& zone = w.PickZoneAt("Mats", kMat, 10, {2.5f, 1.0f});
        w.Start();
        w.RunTo(30);
        set(zone, false);
        w.RunTo(31);
        EXPECT_EQ(zone.items.size(), 1u);
        set(zone, true);  // the new task spawns at once
        EXPECT_EQ(zone.items.size(), 2u);
        // The next spawn is due 60 frames after the restart at 31, so at 91. If the old task had
        // survived, its spawn at frame 60 would make the count 3 here.
        w.RunTo(90);
        EXPECT_EQ(zone.items.size(), 2u);
        w.RunTo(91);
        EXPECT_EQ(zone.items.size(), 3u);
    }
}

TEST(PickZone, GivesEverySurfBoardOneOfTheFirstFourBoardMeshes) {
    StationWorld w;
    // With a limit of 0 the zone adds no boards by itself, so the ones checked come from the
    // direct PlaceItem calls.
    PickZone& zone = w.PickZoneAt("Boards", kSerf, 0, {2.0f, 4.0f});
    w.Start();
    w.Frames(1);
    std::set<std::string> used;
    for (int i = 0; i < 40; ++i) {
        zone.PlaceItem();
        const Object& board = *zone.items.back();
        used.insert(board.Get<MeshHolder>()->mesh->name);
        EXPECT_EQ(board.LocalRotation(), glm::quat(1, 0, 0, 0));  // only mats are tilted
    }
    EXPECT_EQ(used, (std::set<std::string>{"serf 0", "serf 1", "serf 2", "serf 3"}));
}

// ----- the trigger

struct PickTrigger : ::testing::Test {
    PickTrigger() {
        zone = &w.PickZoneAt("Mats", kMat, 5, {2.5f, 1.0f});
        player = &w.Player();
        other = &w.scene.CreateObject("BotNew(Clone)");
        w.Start();
        // Sets only the registry's flag, so the tutorial's arrows have not moved on; the arrow
        // case calls the tutorial itself.
        w.matrasses->firstMatrassBought = true;
        w.Frames(1);
    }
    StationWorld w;
    // These point into the scene held by w and are valid only as long as it is.
    PickZone* zone;
    Character* player;
    Object* other;
};

TEST_F(PickTrigger, StartsAndStopsThePlayersPickingAndIgnoresOtherBodies) {
    PickZoneCollider& trigger = StationWorld::TriggerOf(*zone);
    trigger.TriggerEnter(*other);
    EXPECT_FALSE(player->pickingItemsCOR);
    trigger.TriggerEnter(player->GetObject());
    EXPECT_TRUE(player->pickingItemsCOR);
    EXPECT_EQ(player->currentPickZone.get(), zone);
    // Another body leaving must not stop picking while the player is still inside.
    trigger.TriggerLeave(*other);
    EXPECT_TRUE(player->pickingItemsCOR);
    trigger.TriggerLeave(player->GetObject());
    EXPECT_FALSE(player->pickingItemsCOR);
}

TEST_F(PickTrigger, TheFirstEntryWhileThePickZoneArrowShowsPointsBackAtTheMattress) {
    w.tutorial->FirstMatrassBought();
    EXPECT_TRUE(w.tutorial->pickZoneTutorialArrow->ActiveSelf());
    StationWorld::TriggerOf(*zone).TriggerEnter(*other);
    EXPECT_TRUE(w.tutorial->pickZoneTutorialArrowActive);
    StationWorld::TriggerOf(*zone).TriggerEnter(player->GetObject());
    EXPECT_FALSE(w.tutorial->pickZoneTutorialArrowActive);
    EXPECT_FALSE(w.tutorial->pickZoneTutorialArrow->ActiveSelf());
    EXPECT_TRUE(w.tutorial->matrassTutorialArrowActive);
    EXPECT_TRUE(w.tutorial->matrassTutorialArrow->ActiveSelf());
}

TEST_F(PickTrigger, ThePlayerWalkingThroughTheTriggerVolumePicksOnlyWhileInside) {
    Object& body = player->GetObject();
    body.SetPosition({0, 0, -3});
    // -1 means not recorded yet; if the player never got past z = 2, the check for more than 0
    // below would fail.
    int pickedWhenLeft = -1;
    for (int i = 0; i < 240; ++i) {  // 6 units at 1.5 units a second
        body.Translate({0, 0, 1.5f * static_cast<float>(kStep)});
        w.Frames(1);
        // After 120 steps of 0.025 the player has covered 3 units and stands at about z = 0.
        if (i == 119) {
            EXPECT_TRUE(player->pickingItemsCOR);
        }
        // Reached after about 200 steps; the remaining 40 or so frames must not add to the number
        // noted here.
        if (body.Position().z > 2.0f && pickedWhenLeft < 0) pickedWhenLeft = player->currentItemsNumber;
    }
    EXPECT_FALSE(player->pickingItemsCOR);
    EXPECT_GT(pickedWhenLeft, 0);
    EXPECT_EQ(player->currentItemsNumber, pickedWhenLeft);
}

}  // namespace
}  // namespace sunbed::test
