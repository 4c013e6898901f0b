#include <gtest/gtest.h>

#include "ManagerFixture.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kTurnFrames = 18;  // the 0.3 s before each walk

using AdditionalManagerTest = ManagerScene;

struct World : ManagerScene {
    void TestBody() override {}
};

TEST_F(AdditionalManagerTest, AManagerWalksAtTheVisitorsSpeedDividedByOnePointOneAfterItsTurn) {
    AdditionalManager& m = Hire();
    m.GetObject().SetPosition({0, 0, -11});  // 11 from its pick point at the origin
    Frames(1);                               // its first frame starts the walk
    // The frame above is already the first of the 18, so 17 more complete the turn.
    Frames(kTurnFrames - 1);
    EXPECT_EQ(At(m), glm::vec3(0, 0, -11)) << "it does not move while it turns";
    // 11 / 2 x 1.1 = 6.05 s of walking: 363 frames.
    Frames(362);
    EXPECT_LT(At(m).z, 0.0f);
    EXPECT_FALSE(OnStandBy(m));
    Frames(1);
    EXPECT_FLOAT_EQ(At(m).z, 0.0f);
    Frames(1);
    EXPECT_TRUE(OnStandBy(m)) << "no station waits: it stands at its pick point on standby";
    EXPECT_FALSE(m.animator->GetFlag("IsWalking"));
}

TEST_F(AdditionalManagerTest, OfTwoWaitingStationsAtTheSameDistanceTheEarlierIsClaimed) {
    Waiting(0);
    Waiting(1);
    AdditionalManager& m = Hire();
    // Both mattresses lie symmetrically about x = 12, where the manager and its pick point are.
    m.GetObject().SetPosition({12, 0, 0});
    // The pick point moves with the manager, which would otherwise walk off to the origin and be
    // nearer to one station. With the stations at x = 10 and x = 14, both stay 2 to the side.
    pool->pickPoints[0]->SetPosition({12, 0, 0});
    // The turn takes its 18 frames even when the walk has no length, and only then does the
    // manager look for a station.
    Frames(1 + kTurnFrames + 2);
    EXPECT_EQ(m.putOnlyHereMatrass.get(), &Station(*roots[0]));
    EXPECT_FALSE(Station(*roots[0]).waitingForMat) << "the claim";
    EXPECT_TRUE(Station(*roots[1]).waitingForMat);
}

// Closest first, unless a station has waited longer than a manager's longest round trip: then the
// one waiting longest goes first, however far it is.
TEST(ManagerChoice, AStationWaitingLongerThanTheLongestRoundTripGoesFirst) {
    struct Case {
        const char* what;
        double waited0, waited1;  // seconds waited, in round trips; station 0 is the nearer
        int chosen;
    };
    const Case cases[] = {
        {"neither overdue: the closer", 0.5, 0.9, 0},
        {"the far one overdue", 0.5, 1.1, 1},
        {"both overdue: the one waiting longer", 1.5, 1.2, 0},
        {"both overdue, the far one longer", 1.2, 1.5, 1},
    };
    for (const Case& c : cases) {
        World w;
        AdditionalManager& m = w.Hire();
        w.Frames(1 + kTurnFrames + 2);
        ASSERT_TRUE(w.OnStandBy(m));
        const double now = w.scene.clock.time;
        const double roundTrip = m.OverdueSeconds(m.matrasses->allPlaceZones);
        ASSERT_GT(roundTrip, 10.0);
        ASSERT_LT(roundTrip, 30.0);
        w.Waiting(0).waitingSince = now - c.waited0 * roundTrip;
        w.Waiting(1).waitingSince = now - c.waited1 * roundTrip;
        EXPECT_EQ(m.NextWaitingMatrass(), &w.Station(*w.roots[static_cast<size_t>(c.chosen)])) << c.what;
    }
}

TEST_F(AdditionalManagerTest, TwoManagersAndOneWaitingStationTheFirstClaimsItTheSecondWaits) {
    Waiting(1);
    AdditionalManager& first = Hire();
    AdditionalManager& second = Hire();
    first.GetObject().SetPosition({0, 0, 0});
    second.GetObject().SetPosition({0, 0, 1});
    Frames(1 + kTurnFrames + 2);
    EXPECT_EQ(first.putOnlyHereMatrass.get(), &Station(*roots[1]));
    EXPECT_EQ(second.putOnlyHereMatrass.get(), nullptr);
    EXPECT_TRUE(OnStandBy(second));
}

TEST_F(AdditionalManagerTest, AStationThatStartsWaitingWakesTheFirstOnStandbyWhoWaitsThenWalksThere) {
    AdditionalManager& first = Hire();
    AdditionalManager& second = Hire();
    first.GetObject().SetPosition({0, 0, 0});
    second.GetObject().SetPosition({0, 0, 1});
    Frames(1 + kTurnFrames + 2);
    ASSERT_TRUE(OnStandBy(first) && OnStandBy(second));
    EXPECT_EQ(pool->managersOnStandBy.front().get(), &first);

    Station(*roots[0]).BotLeft();
    EXPECT_FALSE(OnStandBy(first)) << "first in, first out";
    EXPECT_TRUE(OnStandBy(second));
    Frames(kTurnFrames - 1);
    EXPECT_EQ(At(first), glm::vec3(0, 0, 0)) << "it first 'walks' to the pick point it stands at";
    EXPECT_EQ(first.putOnlyHereMatrass.get(), nullptr);
    // Waking does not claim: the station is taken on the 18th frame after BotLeft, when the turn
    // is over.
    Frames(1);
    EXPECT_EQ(first.putOnlyHereMatrass.get(), &Station(*roots[0]));
}

TEST_F(AdditionalManagerTest, AManagerCarriesOneMatAtATimeAndHandsItOnlyToTheStationItClaimed) {
    for (int i = 0; i < 6; ++i) LayMat();
    AdditionalManager& m = Hire();
    m.StartPickingItems(*pickZone);
    Frames(60);
    EXPECT_EQ(m.currentItemsNumber, 1);
    EXPECT_EQ(pickZone->currentNumberOfItems, 5);
    m.StopPickingItems();

    MatrassPlaceZone& claimed = Waiting(0);
    MatrassPlaceZone& other = Waiting(1);
    // Both sides of the claim are written by hand, since the manager here never walks and the
    // colliders are triggered directly.
    claimed.waitingForMat = false;
    m.putOnlyHereMatrass = &claimed;
    roots[1]->Find("Place Zone")->Find("PlaceZone Collider")->Get<PlaceZoneCollider>()->TriggerEnter(m.GetObject());
    Frames(30);
    EXPECT_EQ(m.currentItemsNumber, 1) << "walking through another station keeps the mat";
    EXPECT_EQ(other.acceptedItemQuantity[0], 1);
    roots[0]->Find("Place Zone")->Find("PlaceZone Collider")->Get<PlaceZoneCollider>()->TriggerEnter(m.GetObject());
    Frames(30);
    EXPECT_EQ(m.currentItemsNumber, 0);
    EXPECT_EQ(claimed.acceptedItemQuantity[0], 0);
}

TEST_F(AdditionalManagerTest, AManagerThatArrivesEmptyHandedGivesTheStationBackAndGoesForAMat) {
    AdditionalManager& m = Hire();
    m.GetObject().SetPosition({0, 0, 0});
    Frames(1 + kTurnFrames + 2);
    ASSERT_TRUE(OnStandBy(m));
    MatrassPlaceZone& station = Waiting(0);
    // Waiting only sets the station's fields and wakes nobody, so the call for help is made here.
    station.CheckForManager();  // the table is empty: it sets off with nothing
    Frames(kTurnFrames + 2);
    ASSERT_EQ(m.putOnlyHereMatrass.get(), &station);
    ASSERT_FALSE(station.waitingForMat);
    Frames(600);  // long enough to reach "Walk Point In" of the station, 11.4 away
    EXPECT_TRUE(station.waitingForMat) << "the claim is released: the station calls for help again";
    EXPECT_EQ(station.acceptedItemQuantity[0], 1);
    EXPECT_NE(m.putOnlyHereMatrass.get(), &station);
}

// A manager that has handed its mat over holds no claim: woken later with empty hands, it must not
// give away the claim that another manager has made on that mattress since.
TEST_F(AdditionalManagerTest, AManagerWhoDeliveredNeverReleasesTheClaimAnotherMadeSince) {
    LayMat();
    MatrassPlaceZone& station = Waiting(0);
    AdditionalManager& a = Hire();
    a.GetObject().SetPosition({0, 0, 0});
    a.StartPickingItems(*pickZone);
    Frames(1 + kTurnFrames + 2);
    a.StopPickingItems();
    ASSERT_TRUE(station.ClaimedBy(a));
    ASSERT_EQ(a.currentItemsNumber, 1);
    roots[0]->Find("Place Zone")->Find("PlaceZone Collider")->Get<PlaceZoneCollider>()->TriggerEnter(a.GetObject());
    Frames(60 * 20);  // there, 11.4 away, and back to its pick point
    ASSERT_TRUE(OnStandBy(a));
    EXPECT_EQ(a.currentItemsNumber, 0);
    EXPECT_FALSE(station.claimedBy) << "the hand-over ends the claim";
    EXPECT_EQ(a.putOnlyHereMatrass.get(), nullptr);

    Waiting(0);
    AdditionalManager& b = Hire();
    b.GetObject().SetPosition({0, 0, 1});
    Frames(1 + kTurnFrames + 2);
    ASSERT_TRUE(station.ClaimedBy(b));
    std::erase_if(pool->managersOnStandBy, [&](const Ref<AdditionalManager>& m) { return m.get() == &a; });
    a.MoveNext();  // woken, as a station's call wakes it
    Frames(kTurnFrames + 2);
    EXPECT_FALSE(station.waitingForMat);
    EXPECT_TRUE(station.ClaimedBy(b));
    EXPECT_EQ(b.putOnlyHereMatrass.get(), &station);
    EXPECT_NE(a.putOnlyHereMatrass.get(), &station) << "two managers walk to one mattress";
}

TEST_F(AdditionalManagerTest, AStationServedByThePlayerMeanwhileKeepsItsStateAndTheManagerItsMat) {
    LayMat();
    AdditionalManager& m = Hire();
    m.StartPickingItems(*pickZone);
    Frames(1);
    m.StopPickingItems();
    MatrassPlaceZone& station = Waiting(0);
    station.waitingForMat = false;
    m.putOnlyHereMatrass = &station;
    station.acceptedItemQuantity[0] = 0;  // the player brought the mat first
    // The station accepts nothing more, so the manager's arrival must leave waitingForMat false.
    // In the test before, the station still wanted one mat, and there the same flag had to go back
    // to true.
    roots[0]->Find("Place Zone")->Find("PlaceZone Collider")->Get<PlaceZoneCollider>()->TriggerEnter(m.GetObject());
    Frames(30);
    EXPECT_EQ(m.currentItemsNumber, 1);
    EXPECT_FALSE(station.waitingForMat);
}

}  // namespace
