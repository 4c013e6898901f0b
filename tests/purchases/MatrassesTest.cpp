/*
 * Runs a row of mattresses through purchase and restore, and checks what each step reveals. A test
 * calls Build once, then Buy puts the player on a pad for enough frames to pay its price. The
 * results are read from the shared manager's counters, the active flags of the mattress roots, the
 * sent event names and the joystick's camera flag. The last test skips paying and writes the count
 * directly, as a restored game would have it.
 */
#include <gtest/gtest.h>

#include "../beach/MattressFixture.h"
#include "../player/FlightFixture.h"
#include "beach/Matrasses.h"
#include "player/Tutorial.h"
#include "purchases/Analytics.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

// Frames on a pad that pass without payment; the first instalment falls in the next one, frame 30.
constexpr int kEntryDelayFrames = 29;

struct MatrassesTest : MattressScene {
    /// The player, the tutorial, the analytics relay, the joystick with its camera flights, and a row
    /// of `count` mattresses, the first one marked as the first mattress.
    void Build(int count, int32_t money = 1000) {
        scene.BeginLoad();
        player = &Player(money);
        scene.CreateObject("Analytics").Add<Analytics>();
        tutorial = &scene.CreateObject("Tutorial").Add<Tutorial>();
        tutorial->matrassTutorialArrow = &scene.CreateObject("Matrass Arrow");
        tutorial->pickZoneTutorialArrow = &scene.CreateObject("Pick Zone Arrow");
        // Starts hidden so that a test can see the first purchase switch it on.
        tutorial->pickZoneTutorialArrow->SetActive(false);
        joyStick = &JoyStickWithFlights(scene, *player);
        Object& all = AllMatrasses();
        for (int i = 0; i < count; ++i) Mattress(all, "Matrass " + std::to_string(i), 10, i == 0);
        scene.EndLoad();
        matrasses = Matrasses::s.get();
        Frames(1);
    }
    Object& Root(size_t i) const { return *matrasses->allMatrasses.at(i); }
    /// Stands on the pad of mattress `i` until its price of 10 is paid.
    void Buy(size_t i) {
        MatrassBuyCollider& pad = Pad(Root(i));
        pad.TriggerEnter(player->GetObject());
        // The price of 10 takes seven payment frames: 1, 1, 1, 2, 2, 2 make 9, and the seventh is
        // cut to the 1 still open. The player is not taken off the pad afterwards.
        Frames(kEntryDelayFrames + 7);
    }
    int ActiveRoots() const {
        int n = 0;
        // Counts each root's own flag, true adding 1, whatever the state of its parents.
        for (const Ref<Object>& root : matrasses->allMatrasses) n += root->ActiveSelf();
        return n;
    }

    // These stay null until Build has run, so a test must call it first.
    Character* player = nullptr;
    Tutorial* tutorial = nullptr;
    JoyStick* joyStick = nullptr;
    Matrasses* matrasses = nullptr;
};

TEST_F(MatrassesTest, AFreshStartShowsOnlyTheFirstMattressWithItsPad) {
    Build(3);
    ASSERT_EQ(matrasses->allMatrasses.size(), 3u);
    EXPECT_EQ(matrasses->allPlaceZones.size(), 3u);
    EXPECT_EQ(matrasses->matrassBuyColliders.at(2).get(), &Pad(Root(2)));
    EXPECT_EQ(ActiveRoots(), 1);
    EXPECT_TRUE(Root(0).ActiveSelf());
    EXPECT_TRUE(Root(0).Find("Bottom Buy")->ActiveInHierarchy());
    EXPECT_FALSE(matrasses->firstMatrassBought);
    EXPECT_EQ(matrasses->matrassesBought, 0);
}

TEST_F(MatrassesTest, BuyingTheFirstMattressPlaysItsAppearanceCountsItAndRevealsTheNext) {
    Build(3);
    Buy(0);
    EXPECT_EQ(RootAnimator(Root(0)).CurrentState(), "MatrassAppear");
    EXPECT_TRUE(matrasses->firstMatrassBought);
    EXPECT_EQ(matrasses->matrassesBought, 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_1_point_1"});
    EXPECT_EQ(ActiveRoots(), 2);
    EXPECT_FALSE(tutorial->matrassTutorialArrow->ActiveSelf());
    EXPECT_TRUE(tutorial->pickZoneTutorialArrow->ActiveSelf());
    EXPECT_FALSE(joyStick->cinematicAnimation);

    Frames(60);  // the appearance ends and the station waits for its first mat
    EXPECT_TRUE(Station(Root(0)).waitingForMat);
    EXPECT_FALSE(Root(0).Find("Bottom Buy")->ActiveSelf());
}

TEST_F(MatrassesTest, OtherMattressPadsRefuseThePlayerUntilTheFirstIsBought) {
    Build(3);
    MatrassBuyCollider& second = Pad(Root(1));
    // A fresh start leaves this root hidden; showing it lets the step reach a visible pad, so the
    // refusal is down to the missing first purchase.
    Root(1).SetActive(true);
    second.TriggerEnter(player->GetObject());
    // As long as Buy waits, so a payment of 0 means refusal and not a delay still running.
    Frames(kEntryDelayFrames + 7);
    EXPECT_FALSE(second.rotate);
    EXPECT_EQ(second.paid, 0);

    Buy(0);
    Buy(1);
    EXPECT_EQ(matrasses->matrassesBought, 2);
    EXPECT_EQ(second.paid, 10);
}

TEST_F(MatrassesTest, TheCountsOfTwoFourAndSixStartACameraFlightAndEachPurchaseSendsItsCount) {
    Build(7, 1000);
    for (int count = 1; count <= 7; ++count) {
        matrasses->firstMatrassBought = true;
        Buy(static_cast<size_t>(count - 1));
        EXPECT_EQ(matrasses->matrassesBought, count);
        EXPECT_EQ(joyStick->cinematicAnimation, count == 2 || count == 4 || count == 6) << "count " << count;
        // 320 frames are about 5.3 s, so the flight of one count is over before the next purchase
        // checks the flag.
        Frames(320);  // a flight lasts 5 s
    }
    // Events are kept in sending order, so index 2 is the third purchase.
    EXPECT_EQ(EventNames().at(2), "location_1_point_3");
    EXPECT_EQ(EventNames().size(), 7u);
    EXPECT_TRUE(joyStick->iceCreamObject->ActiveSelf());
    EXPECT_TRUE(joyStick->secondZoneObject->ActiveSelf());
}

TEST_F(MatrassesTest, BuyingTheLastMattressShowsNoFurtherOne) {
    Build(2);
    Buy(0);
    Buy(1);
    EXPECT_EQ(matrasses->matrassesBought, 2);
    // With both roots already showing, the second purchase has no next one to reveal.
    EXPECT_EQ(ActiveRoots(), 2);
}

TEST_F(MatrassesTest, ARestoredCountShowsWhatItUnlockedWithoutFlights) {
    struct Case {
        int32_t count;
        bool iceCream, secondZone;
    };
    Build(7);
    for (const Case& c : {Case{1, false, false}, Case{3, false, false}, Case{5, true, false}, Case{6, true, true}}) {
        // Hidden again for each case, or an area shown for a count of 5 would still be active at 6
        // and prove nothing.
        for (Ref<Object>* area : {&joyStick->iceCreamObject, &joyStick->secondZoneObject, &joyStick->serfGivePoint})
            (*area)->SetActive(false);
        matrasses->matrassesBought = c.count;
        matrasses->MakeMatrassesVisible();
        matrasses->ShowAreasForLoad();
        // One more than was bought, held to the row's length: 3 bought show 4, and 6 bought show
        // all 7. Roots are not hidden between cases, so the counts have to rise.
        EXPECT_EQ(ActiveRoots(), std::min(7, c.count + 1)) << "count " << c.count;
        EXPECT_EQ(joyStick->iceCreamObject->ActiveSelf(), c.iceCream) << "count " << c.count;
        EXPECT_EQ(joyStick->secondZoneObject->ActiveSelf(), c.secondZone) << "count " << c.count;
        EXPECT_EQ(joyStick->serfGivePoint->ActiveSelf(), c.secondZone) << "count " << c.count;
        EXPECT_FALSE(joyStick->cinematicAnimation);
    }
}

}  // namespace
