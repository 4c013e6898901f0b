/*
 * Follows a surf station through its cycle: a board is delivered and settles, the station is
 * offered to a visitor, the visitor pays and rides, and the station resets to wait for another
 * board. Two flags carry the state: serfPlaced is set as soon as a board is accepted, serfPut once
 * it has settled, and the end of a ride clears both. A station that turns ready goes straight to a
 * waiting visitor or else into the registry's serfsReady queue. Tests that begin in mid-cycle set
 * the board and both flags by hand. Time moves only through Frames, at 60 per second, so durations
 * are checked to the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "SurfFixture.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kFlightFrames = 24;  // 0.4 s

struct SerfsZoneTest : SurfScene {
    SerfsZoneTest() { Build(2); }

    // Counts entries by identity, so a station queued twice gives 2 instead of passing as merely
    // present.
    int Queued(const SerfsZone& zone) const {
        return static_cast<int>(std::count_if(serfs->serfsReady.begin(), serfs->serfsReady.end(),
                                              [&](const Ref<SerfsZone>& z) { return z.get() == &zone; }));
    }
};

TEST_F(SerfsZoneTest, ABoardBroughtByThePlayerSettlesInPointFourSecondsWithASoundAndTheStationTurnsReady) {
    SerfsZone& zone = Bought(0);
    ASSERT_TRUE(CircleShown(0));
    Object& board = Board();
    Carry(board);

    zone.TriggerEnter(player->GetObject());
    EXPECT_TRUE(zone.serfPlaced) << "taken at once";
    EXPECT_FALSE(CircleShown(0));
    EXPECT_TRUE(player->items.empty());
    EXPECT_EQ(player->currentItemsNumber, 0);
    EXPECT_EQ(board.Parent(), &GroupAt(0));
    EXPECT_EQ(zone.serf.get(), &board);
    EXPECT_EQ(zone.boardMesh->mesh->name, "delivered board") << "the figure will ride the board delivered";

    // After 23 frames the board is already at its end pose, but the station turns ready only on
    // the 24th.
    Frames(kFlightFrames - 1);
    const Object& where = *zone.serfPlaseZone;
    EXPECT_LT(glm::distance(board.LocalPosition(), where.LocalPosition()), 1e-4f);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_GT(std::abs(glm::dot(board.Rotation(), where.Rotation())), 0.9999f);
    EXPECT_FALSE(zone.serfPut) << "the end action follows one frame after the end value";
    EXPECT_EQ(Plays("MatOnMatrass"), 0);
    Frames(1);
    EXPECT_TRUE(zone.serfPut);
    EXPECT_EQ(Plays("MatOnMatrass"), 1);
    EXPECT_EQ(Queued(zone), 1) << "no visitor waits: the station joins the ready queue";
}

TEST_F(SerfsZoneTest, ThePlayerChangesNothingAtATakenStationOrWithoutABoardAtTheBottomOfItsStack) {
    struct Case {
        const char* what;
        bool taken;
        std::vector<int32_t> stack;  // item types, bottom first
    };
    // Each case breaks one condition for a delivery. In the last one the player does carry a
    // board, but a mat lies below it, and only the bottom item counts.
    for (const Case& c : {Case{"a taken station", true, {kSerf}}, Case{"an empty stack", false, {}},
                          Case{"a mat", false, {kMat}}, Case{"a board above a mat", false, {kMat, kSerf}}}) {
        SerfsZone& zone = Bought(0);
        zone.serfPlaced = c.taken;
        for (int32_t type : c.stack) {
            Object& item = type == kSerf ? Board() : scene.Clone(*constants->itemPrefabs.at(kMat));
            item.Get<Item>()->type = type;
            Carry(item);
        }
        const auto before = player->items;
        zone.TriggerEnter(player->GetObject());
        Frames(kFlightFrames + 1);
        EXPECT_EQ(player->items, before) << c.what;
        EXPECT_EQ(zone.serfPlaced, c.taken) << c.what;
        EXPECT_FALSE(zone.serfPut) << c.what;
        EXPECT_TRUE(CircleShown(0)) << c.what;
        // The station and player are reused by the next case, so the stack is emptied and its
        // separately kept count reset; otherwise leftovers would sit at the bottom of the next
        // stack.
        for (const Ref<Object>& item : player->items) scene.Destroy(*item);
        player->items.clear();
        player->currentItemsNumber = 0;
        Frames(1);
    }
}

TEST_F(SerfsZoneTest, OnlyTheVisitorSentToTheStationTakesItsBoardAndPaysEightToElevenBricksOf24) {
    SerfsZone& zone = Bought(0);
    SerfsZone& other = Bought(1);
    zone.serf = &Board();
    zone.serfPlaced = zone.serfPut = true;

    Bot& stranger = Surfer();
    // currentSerf names the station a visitor was sent to; pointing it at the other one makes this
    // visitor a stranger here.
    stranger.currentSerf = &other;
    zone.TriggerEnter(stranger.GetObject());
    Frames(20);
    EXPECT_EQ(zone.currentBot.get(), nullptr);
    EXPECT_TRUE(zone.moneyCollector->cashPiles.empty()) << "a visitor sent elsewhere is ignored";

    // The pile is never emptied, so each visitor's pay is the growth since the last reading. Pay
    // runs from 8 * 24 = 192 to 11 * 24 = 264, and over 40 visits both ends of the range must turn
    // up.
    int32_t fewest = 1000, most = 0, paid = 0;
    for (int i = 0; i < 40; ++i) {
        Bot& visitor = Surfer();
        visitor.currentSerf = &zone;
        zone.TriggerEnter(visitor.GetObject());
        EXPECT_EQ(zone.currentBot.get(), &visitor);
        Frames(20);  // every brick is out within 0.3 s
        const int32_t pay = PileMoney(0) - paid;
        paid += pay;
        EXPECT_EQ(pay % 24, 0);
        fewest = std::min(fewest, pay / 24);
        most = std::max(most, pay / 24);
    }
    EXPECT_EQ(fewest, 8);
    EXPECT_EQ(most, 11);
}

TEST_F(SerfsZoneTest, AReadyStationGoesToTheReadyVisitorOrIntoTheReadyQueueAtMostOnce) {
    SerfsZone& zone = Bought(0);
    visitors->botReadyToGoToSerfing = &Surfer();
    zone.SerfReady();
    EXPECT_TRUE(zone.serfPut);
    EXPECT_EQ(Queued(zone), 0) << "handed to the waiting visitor in the same call";

    // With no visitor ready the station must queue, and the second call must not add it again.
    visitors->botReadyToGoToSerfing = nullptr;
    zone.SerfReady();
    zone.SerfReady();
    EXPECT_EQ(Queued(zone), 1);
    Bought(1).SerfReady();
    ASSERT_EQ(serfs->serfsReady.size(), 2u);
    EXPECT_EQ(serfs->serfsReady[1].get(), &Station(1)) << "in the order they became ready";
}

TEST_F(SerfsZoneTest, ARideDressesTheFigureGoesOutTenToElevenSecondsBackThreeToFourAndShowsTheVisitorTurned) {
    SerfsZone& zone = Bought(0);
    // Held as a Ref so that the test can still ask after the ride whether the board was destroyed.
    const Ref<Object> board = &Board();
    zone.serf = board;
    zone.serfPlaced = zone.serfPut = true;
    Bot& visitor = Surfer();
    visitor.currentSerf = &zone;
    zone.TriggerEnter(visitor.GetObject());
    visitor.items = {board};  // as PickAnyItem leaves it
    // Taken before the ride, as the visitor is expected to come back turned half round from this
    // heading.
    const glm::quat heading = visitor.GetObject().Rotation();
    visitor.GetObject().SetActive(false);  // the visitor hides at the water's edge

    Object& figure = *zone.botSerfer;
    const glm::vec3 from = figure.Position();
    const glm::vec3 to = zone.oceanEnd->Position();
    zone.StartSerfingAnimation();
    EXPECT_TRUE(figure.ActiveSelf());
    for (const char* part : kFigureParts) {
        const auto* mine = figure.Find(part)->Get<SkinnedRenderer>();
        const auto* theirs = visitor.GetObject().Find(part)->Get<SkinnedRenderer>();
        EXPECT_EQ(mine->mesh, theirs->mesh) << part;
        EXPECT_EQ(mine->materials, theirs->materials) << part;
    }
    Frames(1);
    EXPECT_EQ(zone.botSerferAnim->CurrentState(), "SerfingForward");

    // The first step runs at the start; the step that reaches the duration sets the end point, and
    // the next one turns (or ends) the ride.
    int out = 1, back = 0;
    // Starting at 1 counts the step already run by StartSerfingAnimation, so a ride of 10 s (600
    // steps) gives at least 599 and one of 11 s at most 659. The limit of 1000 keeps a figure that
    // never arrives from hanging the test.
    for (; glm::distance(figure.Position(), to) > 1e-3f && out < 1000; ++out) Frames(1);
    EXPECT_GE(out, 10 * 60 - 1);
    EXPECT_LE(out, 11 * 60 - 1);
    Frames(2);
    EXPECT_EQ(zone.botSerferAnim->CurrentState(), "SerfingBackwards");
    // Starts at 2 for the two frames just run. The way back ends when the figure is hidden, one
    // step after the end point is set, hence the bounds of 181 and 241 for 3 to 4 s.
    for (back = 2; figure.ActiveSelf() && back < 1000; ++back) Frames(1);
    EXPECT_GE(back, 3 * 60 + 1);
    EXPECT_LE(back, 4 * 60 + 1);
    EXPECT_LT(glm::distance(figure.Position(), from), 1e-3f);

    EXPECT_TRUE(visitor.GetObject().ActiveSelf());
    // Half a turn about the vertical axis, applied to the heading saved before the ride.
    const glm::quat turned = heading * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    EXPECT_GT(std::abs(glm::dot(visitor.GetObject().Rotation(), turned)), 0.9999f) << "facing the other way";
    EXPECT_TRUE(visitor.items.empty());
    EXPECT_EQ(visitor.currentSerf.get(), nullptr);
    // The board is checked only after one more frame, by which time its destruction has taken
    // effect.
    Frames(1);
    EXPECT_FALSE(board) << "the board goes with the ride";
    EXPECT_FALSE(zone.serfPlaced);
    EXPECT_FALSE(zone.serfPut);
    EXPECT_TRUE(CircleShown(0)) << "waiting for the next board";
}

TEST_F(SerfsZoneTest, TheEndOfARideWakesTheFirstSurfManagerOnStandby) {
    SerfsZone& zone = Bought(0);
    AdditionalManagerSerfing& first = Hire();
    AdditionalManagerSerfing& second = Hire();
    // The order matters: one finished ride needs one new board, so only the manager at the front
    // leaves standby.
    pool->managersOnStandBy = {&first, &second};
    zone.serfPlaced = zone.serfPut = true;
    zone.SerfReset();
    EXPECT_FALSE(OnStandBy(first));
    EXPECT_TRUE(OnStandBy(second));
}

}  // namespace
