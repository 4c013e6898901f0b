/*
 * Checks how surf managers choose, claim and serve board stations, on a beach with three of them.
 * Most tests place a manager by hand, call MoveToPlace to make it claim a station, and then call
 * the station's TriggerEnter directly, so that no walk has to be simulated. The pool's standby
 * list is shared by the managers, and several tests rewrite it to control who can be woken.
 */
#include <gtest/gtest.h>

#include "../beach/SurfFixture.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kTurnFrames = 18;    // the 0.3 s before each walk
constexpr int kSettleFrames = 24;  // 0.4 s

struct AdditionalManagerSerfingTest : SurfScene {
    AdditionalManagerSerfingTest() { Build(3); }

    /// A surf manager standing at `at`, past its first frame, on standby while nothing waits.
    AdditionalManagerSerfing& ManagerAt(const glm::vec3& at) {
        AdditionalManagerSerfing& m = Hire();
        m.GetObject().SetPosition(at);
        // The pick point moves to where the manager stands, so its first walk has no length and 1
        // + 18 + 2 = 21 frames are enough to reach standby.
        pool->pickPoints[static_cast<size_t>(m.number)]->SetPosition(at);
        Frames(1 + kTurnFrames + 2);
        return m;
    }
    Object* WalkPoint(int i) const { return GroupAt(i).Find("Walk Point"); }
};

TEST_F(AdditionalManagerSerfingTest, TheClosestBoughtStationWaitingForABoardIsChosenTiesGoingToTheEarlier) {
    struct Case {
        const char* what;
        glm::vec3 at;
        std::vector<int> bought, taken;
        int chosen;  // -1: none
    };
    // Groups stand at x 0, 4 and 8.
    const Case cases[] = {
        {"the nearer one", {7, 0, 0}, {0, 1, 2}, {}, 2},
        {"a tie between 0 and 1", {2, 0, 0}, {0, 1, 2}, {}, 0},
        {"a taken station is never chosen", {4, 0, 0}, {0, 1, 2}, {1}, 0},
        {"a station for sale has no circle yet", {8, 0, 0}, {0, 1}, {}, 1},
        {"nothing waits", {0, 0, 0}, {0}, {0}, -1},
    };
    // At x 7 the stations at 4 and 8 are 3 and 1 away, so the last wins; at x 2 the first two are
    // both 2 away and the earlier wins. With station 1 taken, the manager at x 4 has a tie at 4
    // between the outer two.
    for (const Case& c : cases) {
        for (int b : c.bought) Bought(b);
        for (int t : c.taken) Station(t).serfPlaced = true;
        AdditionalManagerSerfing& m = Hire();
        m.GetObject().SetPosition(c.at);
        // Set by hand because no frame runs between hiring and the query.
        m.serfs = serfs;
        EXPECT_EQ(m.ClosestSerf(), c.chosen < 0 ? nullptr : WalkPoint(c.chosen)) << c.what;
        scene.Destroy(m.GetObject());
        // The cases share one scene, so claims and purchases are undone before the next case.
        for (int i = 0; i < 3; ++i) {
            Station(i).serfPlaced = false;
            Station(i).GetObject().SetActive(false);
            GroupAt(i).Find("Bottom Round")->SetActive(false);
        }
        Frames(1);
    }
}

TEST_F(AdditionalManagerSerfingTest, AManagerClaimsItsStationWhichKeepsItsCircleAndIgnoresThePlayerMeanwhile) {
    AdditionalManagerSerfing& m = ManagerAt({0, 0, -2});
    ASSERT_TRUE(OnStandBy(m));
    SerfsZone& zone = Bought(1);
    // Takes the manager off standby, since the test sends it on its way itself.
    pool->managersOnStandBy.clear();
    m.MoveToPlace();
    EXPECT_EQ(m.putOnlyHereSerf.get(), &zone);
    // The flag is already set by the claim, before there is a board; serfPut marks the board as
    // laid.
    EXPECT_TRUE(zone.serfPlaced) << "the claim";
    EXPECT_TRUE(CircleShown(1)) << "the circle stays until the manager arrives";

    Carry(Board());
    zone.TriggerEnter(player->GetObject());
    EXPECT_EQ(player->items.size(), 1u) << "the player keeps its board";
    EXPECT_EQ(zone.serf.get(), nullptr);

    AdditionalManagerSerfing& stranger = Hire();
    zone.TriggerEnter(stranger.GetObject());
    EXPECT_EQ(stranger.currentSerfZone.get(), nullptr) << "a manager that did not claim it is ignored";
}

TEST_F(AdditionalManagerSerfingTest, AManagerLaysItsBoardOutOnTheStationSilentlyAndLeavesTheFiguresBoardAlone) {
    AdditionalManagerSerfing& m = ManagerAt({0, 0, -2});
    SerfsZone& zone = Bought(0);
    pool->managersOnStandBy.clear();
    m.MoveToPlace();
    Object& board = Board();
    board.SetParent(m.pickedObjectsParent.get(), false);
    // Starts the board off turned, so that the zero angles checked later prove it was rotated into
    // place.
    board.SetLocalEulerAngles({0, 0, 90});
    // The list and the count are set together, as both must be cleared by the hand-over.
    m.items = {&board};
    m.currentItemsNumber = 1;

    zone.TriggerEnter(m.GetObject());
    EXPECT_FALSE(CircleShown(0));
    EXPECT_TRUE(m.items.empty());
    EXPECT_EQ(m.currentItemsNumber, 0);
    EXPECT_EQ(board.Parent(), zone.serfPlaseZone.get());
    EXPECT_TRUE(zone.serfPut);
    // One frame before the end the board already lies in place, yet the station is not listed as
    // ready; the 24th frame adds it.
    Frames(kSettleFrames - 1);
    EXPECT_LT(glm::length(board.LocalPosition()), 1e-5f);
    EXPECT_LT(glm::length(board.LocalEulerAngles()), 1e-3f);
    EXPECT_TRUE(serfs->serfsReady.empty());
    Frames(1);
    ASSERT_EQ(serfs->serfsReady.size(), 1u);
    EXPECT_EQ(serfs->serfsReady[0].get(), &zone);
    EXPECT_EQ(Plays("MatOnMatrass"), 0);
    EXPECT_EQ(zone.boardMesh->mesh->name, "figure board");
}

TEST_F(AdditionalManagerSerfingTest, AManagerArrivingWithoutABoardGivesTheStationBackAndWakesTheNextOnStandby) {
    AdditionalManagerSerfing& m = ManagerAt({0, 0, -2});
    AdditionalManagerSerfing& other = ManagerAt({8, 0, -2});
    ASSERT_TRUE(OnStandBy(m) && OnStandBy(other));
    SerfsZone& zone = Bought(0);
    // Only the second manager is left to wake, so the released station can call nobody else.
    pool->managersOnStandBy = {&other};
    m.MoveToPlace();
    ASSERT_TRUE(zone.serfPlaced);

    zone.TriggerEnter(m.GetObject());  // the board rack was empty as it passed
    EXPECT_FALSE(zone.serfPlaced) << "the station waits again";
    EXPECT_FALSE(zone.serfPut);
    EXPECT_TRUE(CircleShown(0));
    EXPECT_EQ(m.putOnlyHereSerf.get(), nullptr);
    EXPECT_FALSE(OnStandBy(other)) << "woken";
    // The woken manager first walks to its pick point, then claims the station.
    Frames(1 + kTurnFrames);
    EXPECT_EQ(other.putOnlyHereSerf.get(), &zone);
}

TEST_F(AdditionalManagerSerfingTest, SurfManagersAreNumberedByTheirOwnPoolAndPickAtTheirOwnPoints) {
    AdditionalManagerSerfing& first = Hire();
    AdditionalManagerSerfing& second = Hire();
    EXPECT_EQ(first.number, 0);
    EXPECT_EQ(second.number, 1);
    EXPECT_EQ(first.additionalManagers.get(), pool);
    // 15 seconds for a distance of 24 leaves room for any walking speed above 1.6 units a second.
    Frames(1 + kTurnFrames + 15 * 60);  // 24 from where they are hired to the pick points
    EXPECT_LT(glm::distance(second.GetObject().Position(), pool->pickPoints[1]->Position()), 1e-4f);
    EXPECT_TRUE(OnStandBy(first) && OnStandBy(second)) << "no station waits";
}

}  // namespace
