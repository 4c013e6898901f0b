/*
 * Checks how the visitors' spawner sets itself up, brings visitors in, lines them up and drops
 * them from its lists. The fixture opens a load in its constructor, so whatever a test adds before
 * Start() is in place when the spawner is created. Start() alone spawns nobody; the first frame
 * brings visitor 0, and later ones come from SpawnBot or from a bought mattress. Line positions
 * are not live: they change only when RecalculatePositionsInLine is called.
 */
#include <gtest/gtest.h>

#include "VisitorsFixture.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

struct VisitorsTest : VisitorsScene {};

TEST_F(VisitorsTest, TheSpawnerReadsItsWalkNetworkAndLinesAtCreation) {
    // Set before Start(), because the spawner gathers these points into specialActivityMovePoints
    // at creation: surfing at index 0, ice cream at index 3.
    spawner->serfingMovePoints = {&scene.CreateObject("Surf 0")};
    spawner->iceCreamMovePoints = {&scene.CreateObject("Ice 0"), &scene.CreateObject("Ice 1")};
    Start();
    EXPECT_EQ(Visitors::s.get(), spawner);
    EXPECT_EQ(spawner->botsParent.get(), spawner->GetObject().Find("Bots"));
    EXPECT_EQ(spawner->matrasses.get(), all->Get<Matrasses>());
    ASSERT_EQ(spawner->walkPoints.size(), 4u);
    EXPECT_EQ(spawner->walkPoints[2], glm::vec3(3, 0, 6));
    EXPECT_EQ(spawner->walkPointsTrans[2].get(), spawner->GetObject().Find("Walk Points")->Child(2));
    EXPECT_EQ(spawner->walkBackPoints, (std::vector<glm::vec3>{{0, 0, -4}, {8, 0, -4}}));
    EXPECT_EQ(spawner->walkPointsSecondLine.size(), 2u);
    // One less than the four points, so it equals the index of the last one.
    EXPECT_EQ(spawner->walkPointsCount, 3);

    // A line begins at the last point of its path, and its slots are 1.5 doll widths apart.
    EXPECT_EQ(spawner->firstLineManager.initialPosition, glm::vec3(3, 0, 10));
    EXPECT_FLOAT_EQ(spawner->firstLineManager.boxSize, kSlot);
    EXPECT_EQ(spawner->secondLineManager.initialPosition, glm::vec3(20, 0, 5));
    EXPECT_FLOAT_EQ(spawner->secondLineManager.boxSize, kSlot);

    ASSERT_EQ(spawner->specialActivityMovePoints.size(), 5u);
    EXPECT_EQ(spawner->specialActivityMovePoints[0].size(), 1u);
    EXPECT_EQ(spawner->specialActivityMovePoints[3].size(), 2u);
    EXPECT_FALSE(spawner->iceCreamOpened || spawner->buffOpened || spawner->serfingOpened);
}

TEST_F(VisitorsTest, AFreshGameHasExactlyOneVisitorAfterTheFirstFrame) {
    Start();
    EXPECT_EQ(LiveVisitors(), 0);
    Frames(1);
    ASSERT_EQ(LiveVisitors(), 1);
    Object& visitor = *spawner->botsParent->Child(0);
    EXPECT_EQ(visitor.Name(), "BotNew(Clone)");
    ASSERT_EQ(spawner->bots.size(), 1u);
    EXPECT_EQ(spawner->bots[0].get(), visitor.Get<Bot>());
    EXPECT_EQ(spawner->botsGameObjects[0].get(), &visitor);
    EXPECT_EQ(Visitor(0).number, 0);
    // The number the next visitor will get.
    EXPECT_EQ(spawner->botNumber, 1);
    EXPECT_TRUE(Visitor(0).moveToNextPointCOR.Running());
    // Ten seconds at 60 frames per second, to show that no further visitor comes by itself.
    Frames(600);
    EXPECT_EQ(LiveVisitors(), 1);
}

TEST_F(VisitorsTest, LineSlotsRunAlongXAndCountTheReadyVisitorAsSlotZero) {
    Start();
    Frames(1);
    spawner->SpawnBot();
    spawner->SpawnBot();
    LineManager& line = spawner->firstLineManager;
    line.bots = {&Visitor(0), &Visitor(1), &Visitor(2)};
    spawner->RecalculatePositionsInLine(line);
    // From x = 3 in steps of 1.5, the slots lie at x = 3, 4.5 and 6.
    EXPECT_EQ(line.postions, (std::vector<glm::vec3>{Slot(0), Slot(1), Slot(2)}));

    // The front visitor becomes ready: the slots stay until the next rebuild, which counts it.
    spawner->botReadyToGoToMatrass = &Visitor(0);
    line.Remove(Visitor(0));
    EXPECT_EQ(line.postions.size(), 3u);
    spawner->SpawnBot();
    line.bots.emplace_back(&Visitor(3));
    spawner->RecalculatePositionsInLine(line);
    // Three visitors are in line again, but the ready one holds slot 0, so they stand at x = 4.5,
    // 6 and 7.5.
    EXPECT_EQ(line.postions, (std::vector<glm::vec3>{Slot(1), Slot(2), Slot(3)}));

    spawner->botReadyToGoToSerfing = &Visitor(0);
    spawner->secondLineManager.bots = {&Visitor(1)};
    spawner->RecalculatePositionsInLine(spawner->secondLineManager);
    // The mattress visitor is still ready, yet the shift is a single slot, 20 + 1.5 = 21.5, so the
    // second line counts only the visitor ready for surfing.
    EXPECT_EQ(spawner->secondLineManager.postions, (std::vector<glm::vec3>{{21.5f, 0, 5}}));
}

TEST_F(VisitorsTest, TheRegistryNumbersVisitorsInSpawnOrderAndRemovesByNumber) {
    Start();
    Frames(1);
    spawner->SpawnBot();
    spawner->SpawnBot();
    EXPECT_EQ(Visitor(2).number, 2);
    // Kept as a pointer because removal shifts the list: visitor 2 moves to index 1, so from then
    // on an index and a visitor's number can differ.
    Bot* last = &Visitor(2);
    spawner->RemoveBotFromLists(1);
    ASSERT_EQ(spawner->bots.size(), 2u);
    EXPECT_EQ(spawner->bots[1].get(), last);
    EXPECT_EQ(spawner->botsGameObjects[1].get(), &last->GetObject());
}

TEST_F(VisitorsTest, BuyingAMattressBringsOneMoreVisitor) {
    Character& player = Player(1000);
    Object& root = Mattress(*all, "Matrass 0", 10, true);
    Start();
    Frames(1);
    // The baseline: the visitor of the first frame is already there, so the purchase must raise
    // the count to two.
    ASSERT_EQ(spawner->bots.size(), 1u);
    Pad(root).TriggerEnter(player.GetObject());
    Frames(29 + 7);  // the entry delay, then seven instalments
    EXPECT_EQ(Matrasses::s->matrassesBought, 1);
    EXPECT_EQ(spawner->bots.size(), 2u);
    EXPECT_TRUE(Visitor(1).moveToNextPointCOR.Running());
}

}  // namespace
