/*
 * Plays the shipped resort forward in simulated seconds and checks the visitor queue: first a
 * visitor reaching the front of the line, then one going through a whole stay on a mattress. Waits
 * add up within a test, so each check depends on the ones before it.
 */
#include <gtest/gtest.h>

#include "../resort/ShippedResort.h"
#include "mattresses/MatrassPlaceZone.h"
#include "purchases/Matrasses.h"
#include "visitors/Bot.h"
#include "visitors/Visitors.h"

using namespace sunbed;

namespace {

struct ResortVisitorsTest : ::testing::Test, test::ShippedResort {
    ResortVisitorsTest() : ShippedResort("sunbed_resort_visitors") {}
};

TEST_F(ResortVisitorsTest, TheFirstVisitorWalksInAndWaitsAtTheFrontOfTheLine) {
    Seconds(6);
    ASSERT_TRUE(Visitors::s);
    // ASSERT stops the test here, so bots[0] below is not read from an empty list.
    ASSERT_EQ(Visitors::s->bots.size(), 1u);
    Bot& bot = *Visitors::s->bots[0];
    EXPECT_EQ(Visitors::s->botReadyToGoToMatrass.get(), &bot);
    EXPECT_LT(glm::length(bot.GetObject().Position() - Visitors::s->firstLineManager.initialPosition), 1e-3f);
    EXPECT_GT(Visitors::s->firstLineManager.boxSize, 0.5f);
    // The streamed front() runs only when the check fails, that is, when there is a line to print.
    EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
}

// A bought station made ready by hand: the visitor lies on it, tans, pays, and leaves by the exit.
TEST_F(ResortVisitorsTest, AVisitorTakesAReadyMattressTansAndLeavesByTheExit) {
    Seconds(6);
    Object& root = *scene.FindPath("/All Matrasses/Matrass 1");
    root.Find("Place Zone")->SetActive(true);
    MatrassPlaceZone& station = *root.Find("Place Zone")->Get<MatrassPlaceZone>();
    Bot& bot = *Visitors::s->bots[0];
    station.MatrassReady();
    EXPECT_EQ(bot.currentMatrass.get(), &station);
    Seconds(4);
    // While the visitor lies down its own object is hidden, and the station's mesh wears its skin
    // material instead.
    EXPECT_FALSE(bot.GetObject().ActiveSelf());
    EXPECT_EQ(station.skinMesh->GetMaterial(), bot.skinMaterial.get());
    Seconds(10);
    EXPECT_EQ(Visitors::s->bots.size(), 2u);  // getting up brought the next visitor in
    Seconds(20);
    // The slot stays in the list but empties, so the second visitor keeps index 1.
    EXPECT_FALSE(Visitors::s->bots[0]);  // gone at the exit
    EXPECT_EQ(Visitors::s->botReadyToGoToMatrass.get(), Visitors::s->bots[1].get());
}

}  // namespace
