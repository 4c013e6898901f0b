/*
 * Builds a small scene with a tutorial, its two arrows and a place zone, then drives the arrows by
 * calling the tutorial and the zone's trigger directly. The constructor leaves the scene loaded
 * and one frame old, so each test starts with the mattress arrow alone. Arrows() is the shared
 * check for the arrow tests and reads each arrow's object as well as its flag.
 */
#include <gtest/gtest.h>

#include "PadFixture.h"
#include "beach/Matrasses.h"
#include "player/Tutorial.h"
#include "stations/PlaceZone.h"
#include "stations/PlaceZoneCollider.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

struct TutorialTest : PadScene {
    TutorialTest() {
        scene.BeginLoad();
        Player(0);
        matrasses = &scene.CreateObject("All Matrasses").Add<Matrasses>();
        tutorial = &scene.CreateObject("Tutorial").Add<Tutorial>();
        tutorial->matrassTutorialArrow = &scene.CreateObject("Matrass Arrow");
        tutorial->pickZoneTutorialArrow = &scene.CreateObject("Pick Zone Arrow");
        // Hidden by hand so that the object agrees with its flag, which the first test expects to
        // be false at the start.
        tutorial->pickZoneTutorialArrow->SetActive(false);
        Object& zone = scene.CreateObject("Place Zone");
        zone.Add<PlaceZone>();
        placeZoneTrigger = &scene.CreateObject("PlaceZone Collider", &zone).Add<PlaceZoneCollider>();
        scene.EndLoad();
        Frames(1);
    }
    /// Which arrows show: {mattress arrow, pick-zone arrow}, with their flags agreeing.
    std::pair<bool, bool> Arrows() const {
        // EXPECT rather than ASSERT, because this method returns a value: a mismatch fails the
        // test but the flags still come back.
        EXPECT_EQ(tutorial->matrassTutorialArrow->ActiveSelf(), tutorial->matrassTutorialArrowActive);
        EXPECT_EQ(tutorial->pickZoneTutorialArrow->ActiveSelf(), tutorial->pickZoneTutorialArrowActive);
        return {tutorial->matrassTutorialArrowActive, tutorial->pickZoneTutorialArrowActive};
    }

    Matrasses* matrasses = nullptr;
    Tutorial* tutorial = nullptr;
    PlaceZoneCollider* placeZoneTrigger = nullptr;
};

TEST_F(TutorialTest, TheArrowsLeadFromTheMattressToThePickZoneAndBack) {
    EXPECT_EQ(Arrows(), std::make_pair(true, false));

    tutorial->FirstMatrassBought();
    EXPECT_TRUE(matrasses->firstMatrassBought);
    EXPECT_EQ(Arrows(), std::make_pair(false, true));

    tutorial->PickZoneFirstTimeUsed();
    EXPECT_EQ(Arrows(), std::make_pair(true, false));

    // The first body to reach a place zone has found where the items go.
    Object& visitor = scene.CreateObject("BotNew(Clone)");
    placeZoneTrigger->TriggerEnter(visitor);
    EXPECT_EQ(Arrows(), std::make_pair(false, false));
}

TEST_F(TutorialTest, TurningTheMattressArrowOffLeavesThePickZoneArrow) {
    tutorial->FirstMatrassBought();
    // The purchase has already hidden the mattress arrow, so this repeats an off state and must
    // not touch the other arrow.
    tutorial->TurnOffMatrassArrow();
    EXPECT_EQ(Arrows(), std::make_pair(false, true));
}

TEST_F(TutorialTest, ASecondTutorialIsReportedAndTheFirstKeepsTheSlot) {
    scene.CreateObject("Tutorial 2").Add<Tutorial>();
    EXPECT_EQ(Tutorial::s.get(), tutorial);
    // Stops the test on an empty log, where back() would have no line to return.
    ASSERT_FALSE(scene.log.Lines().empty());
    EXPECT_EQ(scene.log.Lines().back(), "More than one instance of Tutorial 2 found!");
}

}  // namespace
