/*
 * Checks how the number of bought surf stations, serfsOpened, controls what the surf beach shows.
 * A completed purchase raises the count, reveals the next group and, at the third, fifth and
 * seventh station, starts a camera flight that uncovers something new at its far end. Showing
 * groups and restoring a loaded game work from the count alone, so those tests set it by hand and
 * skip the purchases. Each test calls Build for the row length it needs before it touches a pad or
 * station.
 */
#include <gtest/gtest.h>

#include "SurfFixture.h"
#include "beach/NewZonesManager.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kEntryDelayFrames = 29;
constexpr int kFlightOutFrames = 90;  // 1.5 s

// Adds views of the registry to the surf scene. ActiveGroups counts each group's own active flag,
// so it still tells groups apart while the registry above them is inactive.
struct SerfsTest : SurfScene {
    int ActiveGroups() const {
        int n = 0;
        for (const Ref<Object>& group : serfs->allSerfs) n += group->ActiveSelf();
        return n;
    }
    Object& Marker(int i) const { return *joyStick->cinematicCamPositions.at(static_cast<size_t>(i)); }
};

TEST_F(SerfsTest, TheRegistryListsEachGroupsPadAndStationInChildOrder) {
    Build(3);
    ASSERT_EQ(serfs->allSerfs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(serfs->allSerfs[i]->Name(), "Serf " + std::to_string(i));
        EXPECT_EQ(&PadOf(i).GetObject(), GroupAt(i).Find("Bottom Buy"));
        EXPECT_EQ(&Station(i).GetObject(), GroupAt(i).Find("Place Zone"));
    }
    EXPECT_EQ(serfs->serfsOpened, 0);
    EXPECT_TRUE(serfs->serfsReady.empty());
}

TEST_F(SerfsTest, TheBoughtGroupsAndTheNextForSaleAreShownAndGroupsPastTheEighthAreLeftAlone) {
    Build(10);
    // Group 8 stays active and group 9 starts hidden, so a change in either direction past the
    // eighth group would be noticed.
    GroupAt(9).SetActive(false);
    struct Case {
        int32_t opened;
        int shown;  // groups 0 to shown - 1
    };
    // The number shown is the bought count plus one, capped at 8: 6 gives 7, while 7 and 8 both
    // give 8. Going from 8 back to 3 at the end proves that groups 4 to 7 are hidden again, not
    // merely left unrevealed.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{6, 7}, Case{7, 8}, Case{8, 8}, Case{3, 4}}) {
        serfs->serfsOpened = c.opened;
        serfs->MakeSerfsVisible();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(GroupAt(i).ActiveSelf(), i < c.shown) << c.opened << " bought, group " << i;
        EXPECT_TRUE(GroupAt(8).ActiveSelf()) << "group 8 is never touched";
        EXPECT_FALSE(GroupAt(9).ActiveSelf());
    }
}

TEST_F(SerfsTest, OpeningTheSecondZoneWakesTheSurfBeachWithOnlyTheFirstPadForSale) {
    Object& zones = scene.CreateObject("New Zones");
    auto& keeper = zones.Add<NewZonesManager>();
    Build(3);
    // Put to sleep after Build, so that waking it is left to OpenNewZone.
    serfs->GetObject().SetActive(false);
    keeper.serfsManager = &serfs->GetObject();
    keeper.OpenNewZone();
    EXPECT_TRUE(serfs->GetObject().ActiveSelf());
    EXPECT_EQ(ActiveGroups(), 1);
    EXPECT_TRUE(GroupAt(0).Find("Bottom Buy")->ActiveSelf());
    EXPECT_FALSE(Station(0).GetObject().ActiveSelf()) << "for sale: the station waits for its purchase";
    EXPECT_TRUE(visitors->serfingOpened);
}

TEST_F(SerfsTest, PayingAStationsPadShowsTheStationWaitingTheNextPadAndSendsItsEvent) {
    Build(3);
    player->money = 1000;
    serfs->MakeSerfsVisible();
    PadOf(0).TriggerEnter(player->GetObject());
    // The entry delay comes first, then 300 frames (5 s) for the price of 100 to drain from the
    // player's 1000.
    Frames(kEntryDelayFrames + 300);
    EXPECT_EQ(serfs->serfsOpened, 1);
    EXPECT_EQ(player->money, 900);
    EXPECT_TRUE(Station(0).GetObject().ActiveSelf());
    EXPECT_TRUE(CircleShown(0));
    EXPECT_FALSE(PadOf(0).GetObject().ActiveSelf());
    EXPECT_EQ(ActiveGroups(), 2);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_2_point_1"});
    EXPECT_FALSE(joyStick->cinematicAnimation) << "the first station starts no flight";
}

TEST_F(SerfsTest, TheThirdFifthAndSeventhStationsFlyTheCameraToWhatTheyUnlock) {
    Build(8);
    for (int32_t bought = 1; bought <= 8; ++bought) {
        PadOf(bought - 1).CompletePurchase();
        EXPECT_EQ(serfs->serfsOpened, bought);
        const bool flies = bought == 3 || bought == 5 || bought == 7;
        EXPECT_EQ(joyStick->cinematicAnimation, flies) << bought << " bought";
        if (!flies) continue;
        // Purchases 3, 5 and 7 fly to camera markers 4, 5 and 6.
        const int marker = bought == 3 ? 4 : bought == 5 ? 5 : 6;
        Frames(kFlightOutFrames);
        EXPECT_LT(glm::distance(joyStick->cam->Position(), Marker(marker).Position()), 1e-3f) << bought;
        Frames(1);  // the thing appears at the viewpoint
        if (bought == 3) {
            EXPECT_TRUE(pool->GetObject().Find("Collider Additional Manager")->ActiveSelf());
            EXPECT_TRUE(pool->dullAnimator->GetFlag("Victory"));
        }
        // Checked with >= because what a flight reveals stays: the buff object shown at 5 must
        // still be there at 7.
        EXPECT_EQ(joyStick->buffObject->ActiveSelf(), bought >= 5) << bought;
        EXPECT_EQ(joyStick->thirdZoneObject->ActiveSelf(), bought >= 7) << bought;
        // Leaves time for the flight to end, since the next purchase must find cinematicAnimation
        // cleared.
        Frames(5 * 60);
        EXPECT_FALSE(joyStick->cinematicAnimation);
    }
}

TEST_F(SerfsTest, ARestoredCountShowsWhatItsFlightsWouldHaveShownAtOnce) {
    Build(8);
    struct Case {
        int32_t opened;
        bool pad, buff, thirdZone;
    };
    // The counts rise because all cases share one scene and nothing here hides an object between
    // them; a lower count after a higher one would still see the earlier unlocks.
    for (const Case& c : {Case{2, false, false, false}, Case{3, true, false, false}, Case{5, true, true, false},
                          Case{7, true, true, true}}) {
        serfs->serfsOpened = c.opened;
        serfs->ShowAreasForLoad();
        EXPECT_EQ(pool->GetObject().Find("Collider Additional Manager")->ActiveSelf(), c.pad) << c.opened;
        EXPECT_EQ(joyStick->buffObject->ActiveSelf(), c.buff) << c.opened;
        EXPECT_EQ(joyStick->thirdZoneObject->ActiveSelf(), c.thirdZone) << c.opened;
        EXPECT_FALSE(joyStick->cinematicAnimation);
    }
}

}  // namespace
