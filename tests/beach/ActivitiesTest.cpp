/*
 * Tests what visitors do after they leave their mattresses: which attraction they choose next, how
 * they walk its points, how they queue for surfing, and how they pick, pay for and consume items.
 * Choice tests set the open attractions and the visitor's finished flags by hand, then ask for one
 * decision. Walking and surfing tests release a visitor and step the scene until a condition
 * holds. Item tests count frames at 60 a second, so the order and number of the frame steps are
 * part of what they check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ActivitiesFixture.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

// The fixture is a gtest test class, whose abstract TestBody must be overridden before an object
// can be made. With this empty one, a plain TEST can build a fresh scene for each row of its
// table.
struct World : ActivitiesScene {
    void TestBody() override {}
};

struct ActivitiesTest : ActivitiesScene {
    /// The visitor positions that equal one of `points`, each run of equal ones once, until it is gone.
    std::vector<glm::vec3> Visited(Bot& bot, const std::vector<glm::vec3>& points, const std::function<void()>& watch) {
        std::vector<glm::vec3> seen;
        // The reference becomes empty when the visitor is removed, which ends the run; the plain
        // reference to the bot must not be used after that.
        const Ref<Bot> visitor = &bot;
        const int frames = RunUntil([&] {
            if (!visitor) return true;
            // A visitor resting on a point for many frames adds it once, while a return to it
            // after another listed point adds it again. Points are met exactly, within 0.0001, so
            // passing close by does not count.
            for (const glm::vec3& p : points)
                if (At(*visitor, p) && (seen.empty() || seen.back() != p)) seen.push_back(p);
            // Runs once per frame while the visitor still exists, after the position has been
            // noted.
            watch();
            return false;
        });
        EXPECT_GT(frames, 0) << "the visitor did not leave";
        return seen;
    }
};

// ----- choosing the next activity

TEST(ActivityChoice, TheNextActivityFollowsTheOpenAttractionsTheFinishedFlagsAndTheSurfQueue) {
    // One decision: what is open, what the visitor has already finished, how many others stand in
    // the second line, and the activity it must choose. The last field has a default, so only the
    // row without a station names it.
    struct Case {
        const char* what;
        bool surf, buff, ice;
        bool serfingDone, buffDone, returned, iceTaken;
        int othersInSecondLine;
        int32_t expected;
        bool noSurfStation = false;
    };
    // The order shown is surfing, buff house, way back, ice cream. A full surf queue sends the
    // visitor straight to the ice cream, past the buff house, but having no station bought only
    // skips surfing, so that row still gets the way back.
    const Case cases[] = {
        {"nothing open", false, false, false, false, false, false, false, 0, Bot::kNoActivity},
        {"the cart alone", false, false, true, false, false, false, false, 0, Bot::kIceCream},
        {"the buff house alone", false, true, false, false, false, false, false, 0, Bot::kBuff},
        {"everything open", true, true, true, false, false, false, false, 0, Bot::kSurfing},
        {"surfed", true, true, true, true, false, false, false, 0, Bot::kBuff},
        {"surfed and buffed", true, true, true, true, true, false, false, 0, Bot::kReturnFromSecondZone},
        {"back from the second zone", true, true, true, true, true, true, false, 0, Bot::kIceCream},
        {"everything done", true, true, true, true, true, true, true, 0, Bot::kNoActivity},
        {"surfed, no buff house", true, false, true, true, false, false, false, 0, Bot::kReturnFromSecondZone},
        {"a surf queue of three has room", true, true, true, false, false, false, false, 3, Bot::kSurfing},
        {"a full surf queue: ice cream instead", true, true, true, false, false, false, false, 4, Bot::kIceCream},
        {"a full surf queue, ice cream taken", true, true, true, false, false, false, true, 4, Bot::kNoActivity},
        {"no surf station bought", true, false, true, false, false, false, false, 0, Bot::kReturnFromSecondZone, true},
    };
    for (const Case& c : cases) {
        World w;
        w.Open();
        // Open counts one station as bought, so this has to come after it.
        if (c.noSurfStation) w.serfs->serfsOpened = 0;
        // The others are stopped and put into the line directly, which fills it without waiting
        // for their walks. Three leave room for one more; four make it full.
        for (int i = 0; i < c.othersInSecondLine; ++i) {
            Bot& other = w.Released();
            other.StopTask(other.moveToNextPointCOR);
            w.spawner->JoinLine(w.spawner->secondLineManager, other);
        }
        Bot& bot = w.Visitor(0);
        // With its walk stopped, the visitor makes no choice of its own before the explicit call
        // below.
        bot.StopTask(bot.moveToNextPointCOR);
        w.spawner->serfingOpened = c.surf;
        w.spawner->buffOpened = c.buff;
        w.spawner->iceCreamOpened = c.ice;
        bot.serfingDone = c.serfingDone;
        bot.buffDone = c.buffDone;
        bot.returnedFromSecondZone = c.returned;
        bot.iceCreamTaken = c.iceTaken;
        bot.SetAdditionalType();
        EXPECT_EQ(bot.currentSpecialActivityType, c.expected) << c.what;
        // Choosing nothing also marks ice cream and surfing as finished, even if neither was ever
        // open: the first row starts with both flags false and ends with both true.
        if (c.expected == Bot::kNoActivity) {
            EXPECT_TRUE(bot.iceCreamTaken && bot.serfingDone) << c.what;
        }
        if (c.othersInSecondLine == 4 && c.expected == Bot::kIceCream) {
            EXPECT_FALSE(bot.serfingDone) << "it asks about surfing again after the ice cream";
        }
        EXPECT_FALSE(w.SecondLine().Contains(bot)) << c.what << ": it joins only once in the second zone";
    }
}

// The juice stand comes after the buff house and before the way back; a full surf queue skips it too.
TEST(ActivityChoice, TheJuiceStandComesAfterTheBuffHouseAndBeforeTheWayBack) {
    struct Case {
        const char* what;
        bool surf, buff;
        bool serfingDone, buffDone, juiceDone;
        int othersInSecondLine;
        int32_t expected;
    };
    // The cart is open in each row beside the stand, so the first row also shows that juice is
    // chosen ahead of ice cream.
    const Case cases[] = {
        {"the stand alone", false, false, false, false, false, 0, Bot::kJuice},
        {"surfed, the buff house first", true, true, true, false, false, 0, Bot::kBuff},
        {"surfed and buffed", true, true, true, true, false, 0, Bot::kJuice},
        {"juice taken: the way back", true, true, true, true, true, 0, Bot::kReturnFromSecondZone},
        {"a full surf queue: ice cream, not juice", true, true, false, false, false, 4, Bot::kIceCream},
    };
    for (const Case& c : cases) {
        World w;
        w.Open();
        for (int i = 0; i < c.othersInSecondLine; ++i) {
            Bot& other = w.Released();
            other.StopTask(other.moveToNextPointCOR);
            w.spawner->JoinLine(w.spawner->secondLineManager, other);
        }
        Bot& bot = w.Visitor(0);
        bot.StopTask(bot.moveToNextPointCOR);
        w.spawner->serfingOpened = c.surf;
        w.spawner->buffOpened = c.buff;
        w.spawner->iceCreamOpened = w.spawner->juiceOpened = true;
        bot.serfingDone = c.serfingDone;
        bot.buffDone = c.buffDone;
        bot.juiceDone = c.juiceDone;
        bot.SetAdditionalType();
        EXPECT_EQ(bot.currentSpecialActivityType, c.expected) << c.what;
    }
}

// The move point lists: surfing 1, buff 3, return 2, ice cream 2.
TEST(ActivityChoice, AnActivityIsFinishedWhenItsLastPointIsChosenAndOneWithoutPointsIsNeverChosen) {
    // The step is the index of the point being chosen, so an activity with n points is finished at
    // step n - 1: the buff house has three points and is not finished at step 1 but is at step 2.
    struct Case {
        int32_t activity;
        int32_t step;
        bool finished;
    };
    for (const Case c :
         {Case{Bot::kBuff, 1, false}, Case{Bot::kBuff, 2, true}, Case{Bot::kReturnFromSecondZone, 0, false},
          Case{Bot::kReturnFromSecondZone, 1, true}, Case{Bot::kIceCream, 0, false}, Case{Bot::kIceCream, 1, true}}) {
        World w;
        w.Open();
        Bot& bot = w.Visitor(0);
        w.spawner->serfingOpened = w.spawner->buffOpened = w.spawner->iceCreamOpened = true;
        bot.serfingDone = true;
        // Marks the activities before the tested one as finished, so the choice falls on it. This
        // relies on the activity constants rising in the order of the visits: buff house, way
        // back, ice cream.
        bot.buffDone = c.activity > Bot::kBuff;
        bot.returnedFromSecondZone = c.activity > Bot::kReturnFromSecondZone;
        bot.specialActivitiesStepsCurrent[static_cast<size_t>(c.activity)] = c.step;
        bot.SetAdditionalType();
        ASSERT_EQ(bot.currentSpecialActivityType, c.activity);
        // Indexed by the activity constant; the first entry only fills the place before the buff
        // house, and no row reads it.
        const bool flags[] = {false, bot.buffDone, bot.returnedFromSecondZone, bot.iceCreamTaken};
        EXPECT_EQ(flags[c.activity], c.finished) << c.activity << " at step " << c.step;
    }
    World w;
    // The cart is open here but has nowhere to walk to, so the choice must pass it over rather
    // than start a walk with no points.
    w.spawner->iceCreamMovePoints.clear();
    w.Open();
    w.spawner->iceCreamOpened = true;
    Bot& bot = w.Visitor(0);
    bot.SetAdditionalType();
    EXPECT_EQ(bot.currentSpecialActivityType, Bot::kNoActivity) << "a cart without move points cannot be visited";
}

// ----- walking the activities

TEST_F(ActivitiesTest, WithTheBuffHouseAndTheCartOpenAVisitorWalksBothInTurnThenTheWalkBackPoints) {
    Open();
    spawner->buffOpened = spawner->iceCreamOpened = true;
    Bot& bot = Released();
    bool buffDoneSeen = false;
    // The buff house's three points, the cart's two, then the two walk-back points. Only points in
    // this list are noted, and they must come up in exactly this order.
    const std::vector<glm::vec3> points = {{10, 0, 0},  {10, 0, 3}, {10, 0, 6}, {-6, 0, 0},
                                           {-6, 0, -6}, {0, 0, -4}, {8, 0, -4}};
    const auto seen = Visited(bot, points, [&] {
        // Finished as soon as the third point is chosen: two moves done, the third under way.
        if (bot.buffDone && !buffDoneSeen) {
            // Latches, so the two checks run only in the first frame in which the flag is seen;
            // later the visitor would have walked away from the second point.
            buffDoneSeen = true;
            EXPECT_EQ(bot.specialActivitiesStepsCurrent[Bot::kBuff], 2);
            EXPECT_LT(glm::length(bot.GetObject().Position() - glm::vec3(10, 0, 3)), 0.1f);
        }
    });
    EXPECT_EQ(seen, points);
    EXPECT_TRUE(buffDoneSeen);
}

// Both flags still being false shows that no choice was made at all, since a choice of nothing
// would have set them. The visitor goes straight to the first walk-back point, and its walk point
// moves on by one.
TEST_F(ActivitiesTest, AnOpenBuffHouseAloneDoesNotStartTheActivities) {
    Open();
    spawner->buffOpened = true;
    Bot& bot = Released();
    EXPECT_FALSE(bot.iceCreamTaken || bot.serfingDone) << "no activity was chosen";
    ASSERT_GT(RunUntil([&] { return bot.walkPoint == N() + 3; }), 0);
    EXPECT_TRUE(At(bot, {0, 0, -4}));
    EXPECT_FALSE(bot.buffDone);
}

// Unlike the buff house, which needs the surf beach open, the stand alone starts the activities.
TEST_F(ActivitiesTest, WithOnlyTheJuiceStandOpenAVisitorWalksItsPointsThenTheWalkBackPoints) {
    Open();
    spawner->juiceOpened = true;
    Bot& bot = Released();
    const std::vector<glm::vec3> points = {{20, 0, -3}, {20, 0, -6}, {0, 0, -4}, {8, 0, -4}};
    // Nothing needs watching between the points here, so the callback is empty.
    EXPECT_EQ(Visited(bot, points, [] {}), points);
}

// ----- the surf trip

TEST_F(ActivitiesTest, TheFrontOfTheSecondLineBecomesReadyOnlyAfterItsWalkToSlotZeroAndWaitsForAStation) {
    // The surf step tells how far the trip has come: 1 on joining the line, 2 at its front, 3 when
    // sent to a station, 4 at the station's walk point, and 5 at the ocean point, where the
    // visitor is switched off.
    SerfsZone& station = SurfStation("Surf Group", {22, 0, 10});
    Open();
    spawner->serfingOpened = true;
    // The first has 5 units to walk to the zone's way in at (18, 0, 5), the second about 5.1, so
    // they join the line in this order.
    Bot& first = Released({18, 0, 0});
    Bot& second = Released({17, 0, 0});
    ASSERT_GT(RunUntil([&] { return SurfStep(first) == 1; }), 0);
    EXPECT_EQ(SecondLine().IndexOf(first), 0);
    EXPECT_TRUE(first.lineStopper);
    // Behind the front, its step counts back while it walks to its slot and is 1 again on arrival.
    ASSERT_GT(RunUntil([&] { return SecondLine().Contains(second); }), 0);
    EXPECT_EQ(SecondLine().IndexOf(second), 1);
    EXPECT_TRUE(second.moveToNextPointCOR.Running());

    // Ready only at the end of the front turn, after the walk to slot 0.
    ASSERT_GT(RunUntil([&] { return first.rotateBotCOR.Running(); }), 0);
    EXPECT_TRUE(At(first, SecondSlot(0)));
    EXPECT_EQ(SurfStep(first), 2);
    EXPECT_FALSE(spawner->botReadyToGoToSerfing);
    // Twelve frames, 0.2 s, are enough for the turn to end; only then does the visitor leave the
    // line and become the ready one.
    Frames(12);
    EXPECT_EQ(spawner->botReadyToGoToSerfing.get(), &first);
    EXPECT_FALSE(SecondLine().Contains(first));

    // The others stay at step 1 in their slots; nobody moves while no station is ready.
    ASSERT_GT(RunUntil([&] { return !second.moveToNextPointCOR.Running(); }), 0);
    // Five seconds pass with no station. The ready visitor has left the line's list but still
    // stands in slot 0, so the one behind must keep to slot 1 although it is now first in the
    // list.
    Frames(5 * 60);
    EXPECT_TRUE(At(second, SecondSlot(1)));
    EXPECT_EQ(SurfStep(second), 1);
    EXPECT_TRUE(At(first, SecondSlot(0)));
    EXPECT_EQ(spawner->botReadyToGoToSerfing.get(), &first);

    // As the station's hand-over does: the ready visitor walks to the station, the line moves up.
    first.MoveToSerf(station);
    EXPECT_FALSE(spawner->botReadyToGoToSerfing);
    EXPECT_EQ(first.currentSerf.get(), &station);
    EXPECT_EQ(SurfStep(first), 3);
    EXPECT_TRUE(second.moveToNextPointCOR.Running());
    // The station's walk point is reached first and its ocean point, 4 further along +z, after
    // that; the trip counts as done only at the second.
    ASSERT_GT(RunUntil([&] { return SurfStep(first) == 4; }), 0);
    EXPECT_TRUE(At(first, {22, 0, 10}));
    ASSERT_GT(RunUntil([&] { return !first.GetObject().ActiveSelf(); }), 0);
    EXPECT_TRUE(At(first, {22, 0, 14}));
    EXPECT_EQ(SurfStep(first), 5);
    EXPECT_TRUE(first.serfingDone);
    // The line moved up when the first visitor was sent off, so the second now walks to slot 0,
    // turns and becomes ready in its place.
    ASSERT_GT(RunUntil([&] { return spawner->botReadyToGoToSerfing.get() == &second; }), 0);
    EXPECT_TRUE(At(second, SecondSlot(0)));
}

// The station is on the ready list before the visitor arrives, so the end of the turn hands it
// over directly. Step 3 is reached while the visitor still stands in slot 0, the ready list is
// emptied, and nobody is left as the ready visitor.
TEST_F(ActivitiesTest, AStationReadyBeforeTheFrontTurnEndsIsTakenAtItsEnd) {
    SerfsZone& station = SurfStation("Surf Group", {22, 0, 10});
    Open();
    serfs->serfsReady.emplace_back(&station);
    spawner->serfingOpened = true;
    Bot& bot = Released({18, 0, 0});
    ASSERT_GT(RunUntil([&] { return SurfStep(bot) == 3; }), 0);
    EXPECT_TRUE(serfs->serfsReady.empty());
    EXPECT_EQ(bot.currentSerf.get(), &station);
    EXPECT_FALSE(spawner->botReadyToGoToSerfing);
    EXPECT_TRUE(At(bot, SecondSlot(0)));
}

// The line moves up while a visitor is still on its way to its slot: it turns and walks straight to
// its new slot, never back out to the zone's way in.
TEST_F(ActivitiesTest, AVisitorWhoseWalkToItsSlotIsCutShortWalksStraightToItsNewSlot) {
    SerfsZone& station = SurfStation("Surf Group", {22, 0, 10});
    Open();
    // The first visitor becomes ready in slot 0, the second waits in slot 1 and the walker is
    // bound for slot 2; releasing the first moves the other two up.
    Bot& ready = Queued();
    Bot& front = Queued();
    Bot& walker = Released({18, 0, 0});
    // Half way from the zone's way in (18, 0, 5) to its slot 2 at (23, 0, 5).
    ASSERT_GT(RunUntil([&] { return SecondLine().IndexOf(walker) == 1 && walker.GetObject().Position().x > 20.5f; }),
              0);
    ASSERT_TRUE(walker.moveToNextPointCOR.Running());

    ready.MoveToSerf(station);
    float distance = glm::length(walker.GetObject().Position() - SecondSlot(1));
    float walkedAway = 0.0f;
    ASSERT_GT(RunUntil([&] {
                  const float now = glm::length(walker.GetObject().Position() - SecondSlot(1));
                  // Keeps the largest growth of the distance within one frame. On a straight walk
                  // the distance only shrinks, so this stays at zero but for rounding; a detour by
                  // way of the zone's entrance would raise it.
                  walkedAway = std::max(walkedAway, now - distance);
                  distance = now;
                  return !walker.moveToNextPointCOR.Running();
              }),
              0);
    EXPECT_LT(walkedAway, 1e-4f) << "it walked away from its new slot";
    EXPECT_TRUE(At(walker, SecondSlot(1)));
    EXPECT_EQ(SurfStep(walker), 1);
    // The front visitor may still be on its way to slot 0 or may already be ready; the walker's
    // arrival does not settle which.
    EXPECT_TRUE(SecondLine().IndexOf(front) == 0 || spawner->botReadyToGoToSerfing.get() == &front);
}

// A visitor that walked on from the second line without a station is removed; the line moves up.
TEST_F(ActivitiesTest, AVisitorAtTheStationStageWithoutAStationLeavesTheLineAndTheGame) {
    Open();
    spawner->serfingOpened = true;
    // Four visitors: one ready in slot 0 and three in the line behind it, in slots 1 to 3. The one
    // in the middle of the line is made to leave, so there is somebody both before and after it.
    Bot& ready = Queued();
    ASSERT_EQ(spawner->botReadyToGoToSerfing.get(), &ready);
    Bot& front = Queued();
    Bot& leaving = Queued();
    Bot& last = Queued();
    ASSERT_EQ(SecondLine().IndexOf(leaving), 1);
    ASSERT_TRUE(At(last, SecondSlot(3)));

    // Step 3 is the stage of walking to a station, but no station was ever assigned, which is the
    // state under test.
    leaving.specialActivitiesStepsCurrent[Bot::kSurfing] = 3;
    leaving.GoForAdditionalActivities();
    EXPECT_FALSE(SecondLine().Contains(leaving));
    EXPECT_FALSE(leaving.moveToNextPointCOR.Running()) << "it makes no further move";
    EXPECT_TRUE(last.moveToNextPointCOR.Running()) << "the line moves up";
    // Two slots remain for the two still waiting. They start at slot 1, because slot 0 is still
    // taken by the ready visitor, who is not in the line's list.
    EXPECT_EQ(SecondLine().postions, (std::vector<glm::vec3>{SecondSlot(1), SecondSlot(2)}));
    // Removal shows only after a frame. The visitor's entry stays in the spawner's list as an
    // empty reference, so the second from the end is still its place.
    Frames(1);
    EXPECT_FALSE(spawner->bots[spawner->bots.size() - 2]);
    EXPECT_EQ(SecondLine().IndexOf(front), 0);
    ASSERT_GT(RunUntil([&] { return !last.moveToNextPointCOR.Running(); }), 0);
    EXPECT_TRUE(At(last, SecondSlot(2)));
    EXPECT_EQ(spawner->botReadyToGoToSerfing.get(), &ready);
}

// A figure made outside the spawner (a station's test stand-in) has no route to walk.
TEST_F(ActivitiesTest, AVisitorWithoutTheSpawnerTakesASurfStationButMakesNoMove) {
    SerfsZone& station = SurfStation("Surf Group", {22, 0, 10});
    Open();
    serfs->serfsReady.emplace_back(&station);
    Object& standIn = scene.CreateObject("BotNew(Clone)");
    Bot& bot = standIn.Add<Bot>();
    // Taking the station sets it on the visitor and removes it from the ready list even without a
    // spawner; only the walking depends on one.
    bot.MoveToSerf(station);
    EXPECT_EQ(bot.currentSerf.get(), &station);
    EXPECT_TRUE(serfs->serfsReady.empty());
    bot.GoForAdditionalActivities();
    EXPECT_FALSE(bot.moveToNextPointCOR.Running());
}

// Four wait in the second line behind the ready visitor, and no station is ever bought: the sixth
// visitor skips surfing for the ice cream. It surfs after all if the line has room on its return;
// otherwise, and at once with no ice cream to take, it gives surfing up and walks out.
TEST(SecondLine, AVisitorWhoFindsTheSurfQueueFullGoesForAnIceCreamOrWalksOut) {
    // A row gives whether the cart is open, whether the queue gets room while the visitor is at
    // the cart, and whether it surfs in the end.
    struct Case {
        const char* what;
        bool cart;
        bool roomOnReturn;
        bool surfs;
    };
    for (const Case& c :
         {Case{"cart open, queue still full", true, false, false}, Case{"cart open, room on return", true, true, true},
          Case{"cart closed", false, false, false}}) {
        World w;
        SerfsZone& station = w.SurfStation("Surf Group", {22, 0, 10});
        w.Open();
        w.spawner->serfingOpened = true;
        w.spawner->iceCreamOpened = c.cart;
        Bot& ready = w.Queued();
        // With the ready visitor that makes five. The ready one no longer counts in the line, so
        // these four are what fill it.
        for (int i = 0; i < 4; ++i) w.Queued();
        ASSERT_EQ(w.SecondLine().bots.size(), 4u) << c.what;
        ASSERT_EQ(w.spawner->botReadyToGoToSerfing.get(), &ready);

        Bot& sixth = w.Released({1, 0, 0});
        EXPECT_FALSE(w.SecondLine().Contains(sixth)) << c.what;
        EXPECT_EQ(sixth.currentSpecialActivityType, c.cart ? Bot::kIceCream : Bot::kNoActivity) << c.what;
        // With the cart open surfing stays unfinished, so the visitor asks again after its ice
        // cream; with the cart closed it gives up at once.
        EXPECT_EQ(sixth.serfingDone, !c.cart) << c.what;
        if (c.roomOnReturn) {
            // Room from the moment its last ice cream point is chosen: it surfs once it has eaten.
            ASSERT_GT(w.RunUntil([&] { return sixth.iceCreamTaken; }), 0);
            // Sending the ready visitor away lets the front one step out of the line in turn,
            // which brings the line from four down to three.
            ready.MoveToSerf(station);
        }
        // Stops at whichever comes first: the visitor has stopped walking, has passed on to the
        // way out, or has joined the second line.
        const int frames = w.RunUntil([&] {
            return !sixth.moveToNextPointCOR.Running() || sixth.walkPoint > w.N() + 2 || w.SecondLine().Contains(sixth);
        });
        ASSERT_GT(frames, 0) << c.what;
        if (c.surfs) {
            EXPECT_TRUE(w.SecondLine().Contains(sixth)) << c.what;
            EXPECT_TRUE(sixth.iceCreamTaken && !sixth.serfingDone) << c.what;
        } else {
            EXPECT_TRUE(sixth.serfingDone && sixth.iceCreamTaken) << c.what;
            // The sixth visitor was spawned last, so it is the last entry, which becomes empty
            // once it has left the game.
            ASSERT_GT(w.RunUntil([&] { return !w.spawner->bots.back(); }), 0) << c.what << ": it leaves by the exit";
        }
    }
}

// ----- items

TEST_F(ActivitiesTest, AVisitorPicksOneItemAfterItsDelayAndNothingFromAnEmptyZoneOrAfterLeavingEarly) {
    // Follows one visitor through an empty zone, a delay cut short and a full pick. Its own walk
    // is stopped first, so that only the explicit calls start or end the picking.
    Open();
    Bot& bot = Released({1, 0, 0});
    bot.StopTask(bot.moveToNextPointCOR);
    EXPECT_FLOAT_EQ(bot.baseLoadingTime, 0.3f);

    bot.StartPickingItems(*cartZone);  // an empty zone: nothing starts
    Frames(60);
    EXPECT_FALSE(bot.alreadyPicking);
    EXPECT_TRUE(bot.items.empty());

    LayItem(*buffPrefab);
    ASSERT_GT(RunUntil([&] { return bot.alreadyPicking; }, 6), 0) << "the next check, within 0.1 s, starts the delay";
    bot.StopPickingItems();  // left before the 0.3 s have passed
    EXPECT_FALSE(bot.alreadyPicking);
    Frames(60);
    EXPECT_TRUE(bot.items.empty());
    EXPECT_EQ(cartZone->items.size(), 1u);

    // The item from the interrupted try is still there, so the zone now holds two; one is taken
    // and one must be left at the end.
    LayItem(*buffPrefab);
    bot.StartPickingItems(*cartZone);  // the first check runs at once
    // The delay of 0.3 s is 18 frames: after 17 nothing may have been picked, and the next frame
    // brings the item.
    Frames(17);
    EXPECT_TRUE(bot.items.empty());
    Frames(1);
    ASSERT_EQ(bot.items.size(), 1u) << "0.3 s later";
    EXPECT_EQ(bot.currentItemsNumber, 1);
    EXPECT_EQ(bot.items[0]->Parent(), bot.pickedObjectsParent.get());
    Frames(120);
    EXPECT_EQ(bot.items.size(), 1u) << "one at a time";
    EXPECT_EQ(cartZone->items.size(), 1u);
}

TEST_F(ActivitiesTest, AnIceCreamIsPaidForEatenFromHalfASecondToThreeSecondsAfterItLandsAndThenGone) {
    Open();
    Bot& bot = Released({1, 0, 0});
    bot.StopTask(bot.moveToNextPointCOR);
    LayItem(*iceCreamPrefab);
    bot.StartPickingItems(*cartZone);
    ASSERT_GT(RunUntil([&] { return !bot.items.empty(); }), 0);
    // Held as a reference that becomes empty when the object goes, so the last check can tell that
    // the item was destroyed and not merely dropped from the visitor's list.
    Ref<Object> iceCream = bot.items[0];
    Frames(24);  // the 0.4 s flight's end: the item has landed
    // Payment starts only after the landing, so the pile is still empty at this moment.
    EXPECT_TRUE(iceCreamMoney->cashPiles.empty());
    EXPECT_EQ(iceCream->LocalPosition(), glm::vec3(0.0f));
    Frames(18);
    const int bricks = Bricks(*iceCreamMoney, 2);
    EXPECT_TRUE(bricks == 2 || bricks == 3) << bricks;
    // The pile holds nothing but bricks worth 2, whether two or three were thrown.
    EXPECT_EQ(static_cast<int>(iceCreamMoney->cashPiles.size()), bricks);
    // Brings the count to 29 frames after landing, one short of 0.5 s. The next frame starts the
    // eating, 149 more reach frame 179, and the last one, frame 180, ends it at 3 s.
    Frames(30 - 18 - 1);
    EXPECT_FALSE(bot.animator->GetFlag("EatIceCream"));
    Frames(1);
    EXPECT_TRUE(bot.animator->GetFlag("EatIceCream")) << "0.5 s after landing";
    Frames(149);
    EXPECT_TRUE(bot.animator->GetFlag("EatIceCream"));
    EXPECT_TRUE(iceCream);
    Frames(1);
    EXPECT_FALSE(bot.animator->GetFlag("EatIceCream")) << "3 s after landing";
    EXPECT_TRUE(bot.items.empty());
    EXPECT_EQ(bot.currentItemsNumber, 0);
    EXPECT_FALSE(iceCream);
}

// Juice shares the ice cream's flight and eating animation but pays bricks worth 30, five or six
// of them, onto a pile of its own.
TEST_F(ActivitiesTest, AJuiceIsPaidForOntoTheStandsPileThenDrunkAndGone) {
    Open();
    Bot& bot = Released({1, 0, 0});
    bot.StopTask(bot.moveToNextPointCOR);
    LayItem(*juicePrefab);
    bot.StartPickingItems(*cartZone);
    ASSERT_GT(RunUntil([&] { return !bot.items.empty(); }), 0);
    Frames(24 + 18);  // landed, and every brick of the payment thrown
    const int bricks = Bricks(*juiceMoney, 30);
    EXPECT_TRUE(bricks == 5 || bricks == 6) << bricks;
    EXPECT_EQ(static_cast<int>(juiceMoney->cashPiles.size()), bricks);
    EXPECT_TRUE(iceCreamMoney->cashPiles.empty()) << "not onto the cart's pile";
    Frames(12);  // half a second after landing
    EXPECT_TRUE(bot.animator->GetFlag("EatIceCream"));
    ASSERT_GT(RunUntil([&] { return bot.items.empty(); }), 0);
    EXPECT_FALSE(bot.animator->GetFlag("EatIceCream"));
}

// The outer parts thicken and the inner ones, their children, shrink to make up for it. A boy's
// forearm at 0.5 under an arm at 2 comes out at 1, its old thickness; a girl's shin at 0.55 under
// a thigh at 1.6 comes out at 0.88. The middle axis stays at 1, so no limb gets longer.
TEST(Buff, ABuffItemGrowsAGirlsThighsAndABoysUpperArmsInTwoSeconds) {
    struct Case {
        bool girl;
        std::vector<std::string> outer, inner;
        glm::vec3 outerScale, innerScale;
    };
    const Case cases[] = {
        {true,
         {"Hips/Leg L", "Hips/Leg R"},
         {"Hips/Leg L/Shin L", "Hips/Leg R/Shin R"},
         {1.6f, 1, 1.6f},
         {0.55f, 1, 0.55f}},
        {false,
         {"Hips/Spine/Spine1/Chest/Shoulder L/Arm L", "Hips/Spine/Spine1/Chest/Shoulder R/Arm R"},
         {"Hips/Spine/Spine1/Chest/Shoulder L/Arm L/Forearm L", "Hips/Spine/Spine1/Chest/Shoulder R/Arm R/Forearm R"},
         {2, 1, 2},
         {0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        World w;
        w.Open();
        Bot& bot = w.Released({1, 0, 0});
        bot.StopTask(bot.moveToNextPointCOR);
        bot.girl = c.girl;
        // Follows a path one name at a time and gives null as soon as a name is not found. For
        // "Hips/Leg L" it takes characters 0 to 3, then 5 to 9; the end is then at 10, so the next
        // start, 11, lies past the length and ends the loop.
        const auto part = [&](const std::string& path) {
            Object* at = &bot.GetObject();
            for (size_t from = 0; at && from <= path.size();) {
                const size_t to = std::min(path.find('/', from), path.size());
                at = at->Find(path.substr(from, to - from));
                from = to + 1;
            }
            return at;
        };
        const auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-5f; };
        Object& buff = w.LayItem(*w.buffPrefab);
        // Picks the item directly, without the zone's checks and delay, so the frame count below
        // starts with the flight.
        bot.PickAnyItem(buff);
        EXPECT_EQ(buff.Parent(), bot.pickedObjectsParent.get()) << "onto the visitor's back";
        w.Frames(24 + 30);  // landed, then 0.5 s
        EXPECT_TRUE(bot.animator->GetFlag("EatIceCream"));
        // Compares the bricks worth 24 with the whole pile, so a brick of another amount would
        // fail.
        EXPECT_EQ(w.Bricks(*w.buffMoney, 24), static_cast<int>(w.buffMoney->cashPiles.size()));
        EXPECT_GE(w.buffMoney->cashPiles.size(), 4u);
        EXPECT_LE(w.buffMoney->cashPiles.size(), 5u);
        // One second of the two has passed. The bounds are loose, 1.2 to 1.5 for a girl and 1.2 to
        // 1.9 for a boy, and do not fix the exact course of the growth.
        w.Frames(60);
        EXPECT_GT(part(c.outer[0])->LocalScale().x, 1.2f) << "halfway";
        EXPECT_LT(part(c.outer[0])->LocalScale().x, c.outerScale.x - 0.1f);
        // At frame 119 of 120 the scales must already be within the tolerance of their final
        // values, while the animation flag stays set until the next frame.
        w.Frames(59);
        for (const std::string& p : c.outer) EXPECT_TRUE(near(part(p)->LocalScale(), c.outerScale)) << p;
        for (const std::string& p : c.inner) EXPECT_TRUE(near(part(p)->LocalScale(), c.innerScale)) << p;
        EXPECT_EQ(part("Hips")->LocalScale(), glm::vec3(1.0f));
        EXPECT_TRUE(bot.animator->GetFlag("EatIceCream"));
        w.Frames(1);
        EXPECT_FALSE(bot.animator->GetFlag("EatIceCream"));
        EXPECT_TRUE(bot.items.empty());
        // Two seconds after the item is gone the limb still has its full size, so consuming the
        // item does not undo the growth.
        w.Frames(120);
        EXPECT_TRUE(near(part(c.outer[1])->LocalScale(), c.outerScale)) << "for the rest of its life";
    }
}

}  // namespace
