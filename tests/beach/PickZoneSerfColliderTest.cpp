/*
 * Drives the trigger of the surf board rack by calling its enter and leave handlers directly, then
 * stepping frames at 60 per second. An entry by the player always starts picking, and empty hands
 * also raise the keeper's "Cleaning" flag, which a timed pause clears 7 s later. The fixture
 * builds the rack and keeper before the scene starts. The tests then read the flag, the player's
 * current zone and the managers' picking coroutines.
 */
#include <gtest/gtest.h>

#include "../purchases/PadFixture.h"
#include "../stations/StationFixture.h"
#include "beach/PickZoneSerfCollider.h"
#include "managers/AdditionalManager.h"
#include "managers/AdditionalManagerSerfing.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

// The board rack under its group, with the keeper "AdditionalBotDull" beside it.
struct PickZoneSerfColliderTest : ::testing::Test, StationWorld {
    PickZoneSerfColliderTest() {
        player = &Player();
        Object& group = scene.CreateObject("Serf Give Point");
        PickZone& zone = PickZoneAt("PickZone", kSerf, 4, {2, 2});
        zone.GetObject().SetParent(&group, false);
        Object& trigger = *zone.GetObject().Find("Trigger");
        // The rack comes with an ordinary PickZoneCollider; it is disabled so that the surf
        // collider added next is the one handling this trigger.
        trigger.Get<PickZoneCollider>()->SetEnabled(false);
        collider = &trigger.Add<PickZoneSerfCollider>();
        keeper = &PadScene::AddAnimator(scene.CreateObject("AdditionalBotDull", &group),
                                        R"({"flags": [{"name": "Cleaning"}], "states": [{"name": "Idle"}]})");
        // The keeper must exist by now: nothing here assigns cleanerAnimator, so the collider has
        // to find it by itself.
        Start();
        Frames(1);
    }
    bool Cleaning() const { return keeper->GetFlag("Cleaning"); }

    Character* player = nullptr;
    PickZoneSerfCollider* collider = nullptr;
    Animator* keeper = nullptr;
};

TEST_F(PickZoneSerfColliderTest, AnEmptyHandedPlayerSetsTheKeeperCleaningForSevenSecondsFromItsLastEntry) {
    EXPECT_EQ(collider->cleanerAnimator.get(), keeper);
    collider->TriggerEnter(player->GetObject());
    EXPECT_TRUE(Cleaning());
    EXPECT_EQ(player->currentPickZone.get(), collider->pickZone.get()) << "and it picks";
    Frames(4 * 60);
    collider->TriggerEnter(player->GetObject());
    Frames(3 * 60);
    EXPECT_TRUE(Cleaning()) << "7 s after the first entry: the second one restarted the pause";
    // Counted from the second entry, 180 + 239 = 419 frames have passed, one short of 7 s (420).
    // The next frame clears the flag and ends the coroutine.
    Frames(4 * 60 - 1);
    EXPECT_TRUE(Cleaning());
    Frames(1);
    EXPECT_FALSE(Cleaning());
    EXPECT_FALSE(collider->pauseUntillIdleCOR);
}

TEST_F(PickZoneSerfColliderTest, APlayerCarryingSomethingPicksWithoutCleaningAndOnlySurfManagersPickHere) {
    // Only the count is raised, with no item in the stack, so the count alone must be enough to
    // suppress cleaning.
    player->currentItemsNumber = 1;
    collider->TriggerEnter(player->GetObject());
    EXPECT_FALSE(Cleaning());
    EXPECT_EQ(player->currentPickZone.get(), collider->pickZone.get());

    Object& surfManager = scene.CreateObject("AdditionalManagerSerfing(Clone)");
    auto& serfing = surfManager.Add<AdditionalManagerSerfing>();
    Object& mattressManager = scene.CreateObject("AdditionalManager(Clone)");
    auto& tanning = mattressManager.Add<AdditionalManager>();
    collider->TriggerEnter(surfManager);
    collider->TriggerEnter(mattressManager);
    EXPECT_TRUE(serfing.pickingItemsCOR);
    EXPECT_FALSE(tanning.pickingItemsCOR) << "a mattress manager passes through";
    collider->TriggerLeave(surfManager);
    EXPECT_FALSE(serfing.pickingItemsCOR);
}

}  // namespace
