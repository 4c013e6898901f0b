#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "../beach/VisitorsFixture.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/JuiceBuyZoneCollider.h"
#include "beach/NewZoneBuyCollider.h"
#include "beach/NewZonesManager.h"
#include "persistence/Save.h"
#include "platform/services/SaveStore.h"
#include "player/Tutorial.h"
#include "purchases/Analytics.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kMattresses = 6;
constexpr int32_t kIceCreamPrice = 150;
constexpr int32_t kJuicePrice = 1400;
int32_t Price(int i) { return 10 * (i + 1); }  // 10, 20, 30, ...

// The saving and loading resort: the spawner and a row of mattresses (VisitorsScene), the player, the
// tutorial's arrows, the analytics relay, the ice cream cart's and the juice stand's pads (shown), the
// black cover and `Save`,
// over a save store in a folder of its own. A test writes the saved game first, then builds.
struct SaveTest : VisitorsScene {
    // The test name and the process id keep tests that run side by side out of each other's files.
    const std::string folder = ::testing::TempDir() + "sunbed_save_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                               std::to_string(::getpid());

    // Clears what an earlier run with the same process id may have left, so a test that saves
    // nothing starts as a new game.
    SaveTest() { std::filesystem::remove_all(folder); }

    /// A saved game as a run of the game leaves it.
    void Saved(const std::function<void(SaveStore&)>& fill) {
        // The log and store live only inside this function, so the file is complete before `Build`
        // opens its own store on the folder.
        DebugLog log;
        SaveStore store(log, folder);
        fill(store);
        // A failed ASSERT leaves only this function; the test that called it carries on and fails
        // further down.
        ASSERT_TRUE(store.Write());
    }

    void Build(int32_t money = 1000) {
        store = &scene.AddSystem<SaveStore>(scene.log, folder);
        player = &Player(money);
        scene.CreateObject("Analytics").Add<Analytics>();
        tutorial = &scene.CreateObject("Tutorial").Add<Tutorial>();
        tutorial->matrassTutorialArrow = &scene.CreateObject("Matrass Arrow");
        tutorial->pickZoneTutorialArrow = &scene.CreateObject("Pick Zone Arrow");
        tutorial->pickZoneTutorialArrow->SetActive(false);
        tutorial->walkHint = &scene.CreateObject("Walk Hint");
        for (int i = 0; i < kMattresses; ++i) Mattress(*all, "Matrass " + std::to_string(i), Price(i), i == 0);
        iceCream = &IceCreamArea();
        juice = &PadGroup<JuiceBuyZoneCollider>("Juice Stand Area", kJuicePrice);
        for (const char* part : {"Juice Stand", "PickZone", "Juice Icon"})
            scene.CreateObject(part, juice->GetObject().Parent());
        cover = &scene.CreateObject("blackener");
        cover->SetActive(false);
        save = &scene.CreateObject("Save").Add<Save>();
        save->blackener = cover;
        save->iceCreamBuyCollider = iceCream;
        save->juiceBuyCollider = juice;
        Start();
    }

    IceCreamBuyZoneCollider& IceCreamArea() {
        IceCreamBuyZoneCollider& pad = PadGroup<IceCreamBuyZoneCollider>("Ice Cream Area", kIceCreamPrice);
        Object& group = *pad.GetObject().Parent();
        Object& cart = scene.CreateObject("Ice cream Cart", &group);
        // The cart and the pick zone start hidden and the pad shown, the state before the
        // purchase; a restored purchase has to turn all of that round.
        cart.SetActive(false);
        // Neither state has a clip. They are there so that a test can read from the current state
        // that the appearing animation was started.
        AddAnimator(cart, R"({"states": [{"name": "Idle"}, {"name": "Appear"}]})");
        scene.CreateObject("PickZone", &group).SetActive(false);
        scene.CreateObject("Ice Cream Icon", &group);
        return pad;
    }

    /// Three mattresses bought and the fourth half paid, with 77 in the wallet.
    static void ThreeBoughtFourthHalfPaid(SaveStore& s) {
        s.SetBool("firstMatrassBought", true);
        s.SetInt("money", 77);
        s.SetInt("matrassesBought", 3);
        s.SetInts("paidForMatrasses", {Price(0), Price(1), Price(2)});
        s.SetInt("paidForNextMatrass", Price(3) / 2);
    }

    Object& Root(int i) const { return *Matrasses::s->allMatrasses.at(static_cast<size_t>(i)); }
    bool ShownAsBought(int i) const {
        return Root(i).Find("Place Zone")->ActiveSelf() && !Root(i).Find("Bottom Buy")->ActiveSelf() &&
               Station(Root(i)).waitingForMat;
    }
    /// The saved game as a new launch would open it, once the running game's worker has written it.
    SaveStore Reopened() const {
        if (store) store->WaitUntilWritten();
        static DebugLog log;
        return SaveStore(log, folder);
    }

    SaveStore* store = nullptr;
    Character* player = nullptr;
    Tutorial* tutorial = nullptr;
    IceCreamBuyZoneCollider* iceCream = nullptr;
    JuiceBuyZoneCollider* juice = nullptr;
    Object* cover = nullptr;
    Save* save = nullptr;
};

// Watches the cover and the restored count during each frame's per-frame step.
struct CoverWatch : Behaviour {
    SUNBED_COMPONENT(CoverWatch)
public:
    Ref<Object> cover;
    std::vector<std::pair<bool, int32_t>> seen;
    // One pair per frame: whether the cover is up, and how many mattresses count as bought at that
    // moment.
    void EachFrame() override { seen.emplace_back(cover->ActiveSelf(), Matrasses::s->matrassesBought); }
};

TEST_F(SaveTest, ANewGameShowsNoCoverLoadsNothingAndWritesNothingByItself) {
    Build(10);
    Frames(120);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_EQ(player->money, 10);
    EXPECT_TRUE(tutorial->matrassTutorialArrow->ActiveSelf());
    EXPECT_TRUE(tutorial->walkHint->ActiveSelf());
    EXPECT_FALSE(std::filesystem::exists(folder + "/set.tsf"));
}

TEST_F(SaveTest, TheSavedGameIsReplayedAtTheEndOfTheFirstFrameBehindTheCover) {
    Saved(ThreeBoughtFourthHalfPaid);
    Build();
    auto& watch = scene.CreateObject("Watch").Add<CoverWatch>();
    watch.cover = cover;
    Frames(2);
    // In frame 0 the cover is up and the count still 0, as the replay comes after the per-frame
    // step. In frame 1 the cover is gone and all three are there, so no frame step sees a
    // half-restored resort.
    EXPECT_EQ(watch.seen, (std::vector<std::pair<bool, int32_t>>{{true, 0}, {false, 3}}));
}

TEST_F(SaveTest, ThreeMattressesAndAHalfPaidFourthComeBackWithTheMoneyExactly) {
    Saved(ThreeBoughtFourthHalfPaid);
    Build();
    Frames(1);
    EXPECT_EQ(Matrasses::s->matrassesBought, 3);
    EXPECT_TRUE(Matrasses::s->firstMatrassBought);
    EXPECT_EQ(player->money, 77);
    // Three bought and the next one offered for sale make four roots shown; the rest stay hidden.
    for (int i = 0; i < kMattresses; ++i) EXPECT_EQ(Root(i).ActiveSelf(), i <= 3) << "root " << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ShownAsBought(i)) << "root " << i;
    EXPECT_EQ(Pad(Root(0)).paid, Price(0));
    // The partial payment is kept, not lost: the pad asks only for the rest.
    MatrassBuyCollider& fourth = Pad(Root(3));
    EXPECT_FALSE(ShownAsBought(3));
    EXPECT_EQ(fourth.paid, Price(3) / 2);
    // The price is 40 and 20 is paid, so the label reads 20.
    EXPECT_EQ(PriceText(fourth.GetObject()), std::to_string(Price(3) - Price(3) / 2));
    EXPECT_TRUE(analytics->Events().empty()) << "loading sends no mattress events";
}

TEST_F(SaveTest, AFileWithoutTheNextPadsPaymentLeavesThatPadAtItsFullPrice) {
    // Both the wallet and the `paidForNextMatrass` key are left out; the missing payment must read
    // as 0 and the label show the full 40.
    Saved([](SaveStore& s) {
        s.SetInt("matrassesBought", 3);
        s.SetInts("paidForMatrasses", {Price(0), Price(1), Price(2)});
    });
    Build();
    Frames(1);
    EXPECT_EQ(Pad(Root(3)).paid, 0);
    EXPECT_EQ(PriceText(*Root(3).Find("Bottom Buy")), std::to_string(Price(3)));
}

TEST_F(SaveTest, OnlyAGameSavedWithThePickZoneArrowShownRestartsWithAnArrowAndNoneWithTheWalkingHint) {
    struct Case {
        int32_t bought;
        bool pickZoneArrow;
    };
    struct Launch : SaveTest {
        void TestBody() override {}
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{1, true}}) {
        Launch fresh;  // one launch per case
        fresh.Saved([&](SaveStore& s) {
            s.SetBool("firstMatrassBought", c.bought > 0);
            s.SetBool("pickZoneTutorialArrowActive", c.pickZoneArrow);
            s.SetInt("matrassesBought", c.bought);
            s.SetInts("paidForMatrasses", std::vector<int64_t>(static_cast<size_t>(c.bought), Price(0)));
        });
        fresh.Build();
        fresh.Frames(1);
        EXPECT_FALSE(fresh.tutorial->matrassTutorialArrow->ActiveSelf()) << c.bought << " bought";
        EXPECT_EQ(fresh.tutorial->pickZoneTutorialArrow->ActiveSelf(), c.pickZoneArrow) << c.bought << " bought";
        // Whoever comes back has walked before: the hint would only cover the pads' prices.
        EXPECT_FALSE(fresh.tutorial->walkHint->ActiveSelf()) << c.bought << " bought";
        EXPECT_EQ(Matrasses::s->firstMatrassBought, c.bought > 0) << c.bought << " bought";
    }
}

TEST_F(SaveTest, ABoughtIceCreamCartIsShownWithoutConfettiAndItsEventIsSentAgain) {
    Saved([](SaveStore& s) { s.SetInt("paidForIceCream", kIceCreamPrice); });
    Build();
    Frames(1);
    Object& group = *iceCream->GetObject().Parent();
    EXPECT_TRUE(group.Find("Ice cream Cart")->ActiveSelf());
    EXPECT_TRUE(group.Find("PickZone")->ActiveSelf());
    EXPECT_FALSE(group.Find("Confetti3DBlastShapes")->ActiveSelf());
    EXPECT_FALSE(group.Find("Bottom Buy")->ActiveSelf());
    // Mattresses and zones are restored without events; the cart is the one that reports its
    // purchase again.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_1_special"});
    Frames(1);  // the animator enters the state at its next step
    EXPECT_EQ(iceCream->boughtAnimation->CurrentState(), "Appear");
    EXPECT_TRUE(Visitors::s->iceCreamOpened);
}

TEST_F(SaveTest, APartlyPaidIceCreamCartKeepsItsPaymentAndStaysForSale) {
    Saved([](SaveStore& s) { s.SetInt("paidForIceCream", 60); });
    Build();
    Frames(1);
    EXPECT_EQ(iceCream->paid, 60);
    // 150 - 60 leaves 90 on the label, and the pad stays shown for the rest.
    EXPECT_EQ(PriceText(iceCream->GetObject()), std::to_string(kIceCreamPrice - 60));
    EXPECT_TRUE(iceCream->GetObject().ActiveSelf());
    EXPECT_FALSE(Visitors::s->iceCreamOpened);
}

// A file from before the stand existed has no key for it: the stand stays for sale.
TEST_F(SaveTest, TheJuiceStandComesBackFromItsOwnKeyAndAnOlderFileLeavesItForSale) {
    struct Launch : SaveTest {
        void TestBody() override {}
    };
    for (const bool stored : {true, false}) {
        Launch launch;  // one launch per case
        launch.Saved([&](SaveStore& s) {
            s.SetInt("paidForIceCream", kIceCreamPrice);
            if (stored) s.SetInt("paidForJuice", kJuicePrice);
        });
        launch.Build();
        launch.Frames(1);
        EXPECT_EQ(launch.juice->paid, stored ? kJuicePrice : 0);
        EXPECT_EQ(Visitors::s->juiceOpened, stored);
        EXPECT_EQ(launch.juice->GetObject().ActiveSelf(), !stored);
        EXPECT_EQ(launch.EventNames().back(), stored ? "location_3_special" : "location_1_special");
    }
}

// The spawner's own visitor comes in on the first frame; the restored ones follow 2 s apart, the
// first 2 s after the load at the end of frame 0: in frames 120, 240 and 360.
TEST_F(SaveTest, RestoredVisitorsComeBackOneEveryTwoSecondsToTheFrame) {
    Saved([](SaveStore& s) {
        s.SetInt("matrassesBought", 3);
        s.SetInts("paidForMatrasses", {Price(0), Price(1), Price(2)});
    });
    Build();
    std::vector<int> arrivals;
    // 600 frames run well past the last expected arrival, so a fourth restored visitor at frame
    // 480 would show up as one too many.
    for (int frame = 0; frame < 600; ++frame) {
        const int before = LiveVisitors();
        Frames(1);
        // An arrival is a rise in the number of live visitors across one frame.
        if (LiveVisitors() > before) arrivals.push_back(frame);
    }
    EXPECT_EQ(arrivals, (std::vector<int>{0, 120, 240, 360}));
}

TEST_F(SaveTest, APauseAndEveryMattressPurchaseWriteTheKeysInTheirOrder) {
    Build(1000);
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Pad(Root(i)).TriggerEnter(player->GetObject());
        ASSERT_GT(RunUntil([&] { return Pad(Root(i)).paid == Price(i); }), 0);
        EXPECT_EQ(Reopened().GetInt("matrassesBought"), i + 1) << "saved by the purchase itself";
        Pad(Root(i)).TriggerLeave(player->GetObject());
    }
    MatrassBuyCollider& fourth = Pad(Root(3));
    fourth.TriggerEnter(player->GetObject());
    Frames(29 + 5);  // the entry delay, then five instalments
    fourth.TriggerLeave(player->GetObject());
    ASSERT_GT(fourth.paid, 0);
    ASSERT_LT(fourth.paid, fourth.price);
    scene.SendAppPause(true);

    const SaveStore saved = Reopened();
    std::vector<std::string> keys;
    for (const auto& entry : saved.Values().Entries()) keys.push_back(entry.first);
    EXPECT_THAT(keys, ::testing::ElementsAre("firstMatrassBought", "pickZoneTutorialArrowActive", "money",
                                             "matrassesBought", "paidForMatrasses", "adManBought",
                                             "paidForFirstManager", "paidForIceCream", "paidForSecondZone",
                                             "paidForThirdZone", "serfsOpened", "paidForSerfs", "adManSerfingBought",
                                             "paidForSecondManager", "buffBuyCollider", "paidForNextMatrass",
                                             "paidForNextSerf", "moneyOnSand", "savedAt", "owed", "paidForJuice"));
    EXPECT_TRUE(saved.GetBool("firstMatrassBought"));
    EXPECT_EQ(saved.GetBool("pickZoneTutorialArrowActive"), tutorial->pickZoneTutorialArrowActive);
    EXPECT_EQ(saved.GetInt("money"), player->money);
    EXPECT_EQ(saved.GetInts("paidForMatrasses"), (std::vector<int64_t>{Price(0), Price(1), Price(2)}));
    EXPECT_EQ(saved.GetInt("paidForNextMatrass"), fourth.paid);
    EXPECT_EQ(saved.GetInt("paidForIceCream"), 0);
}

// A pause while the saved game waits for the end of the first frame must not replace it with the
// new game that the scene starts as.
TEST_F(SaveTest, APauseBeforeTheReplayLeavesTheSavedGameAlone) {
    Saved(ThreeBoughtFourthHalfPaid);
    Build(1000);
    // Queued input is delivered within the next frame, which puts the pause before the replay at
    // that frame's end.
    scene.QueueInput({InputEvent::Type::Pause, {}});
    Frames(1);
    // The scene starts with 1000 in the wallet, so 77 on disk shows that the pause wrote nothing.
    EXPECT_EQ(Reopened().GetInt("money"), 77);
    EXPECT_EQ(player->money, 77);
    scene.SendAppPause(true);  // after the replay, a pause saves as usual
    EXPECT_EQ(Reopened().GetInt("matrassesBought"), 3);
}

TEST_F(SaveTest, CountsAndAmountsFromAHostileFileStayWithinTheResort) {
    Saved([](SaveStore& s) {
        s.SetInt("money", -5);
        s.SetInt("matrassesBought", 1 << 30);
        s.SetInts("paidForMatrasses", {Price(0), 1 << 30});  // shorter than its count, one entry too large
        s.SetInt("paidForNextMatrass", 1 << 30);
    });
    Build();
    Frames(1);
    EXPECT_EQ(player->money, 0);
    EXPECT_EQ(Matrasses::s->matrassesBought, kMattresses);
    // The count decides: a pad short of its price would go on sale again and count a ninth mattress.
    for (int i = 0; i < kMattresses; ++i) {
        EXPECT_TRUE(ShownAsBought(i)) << i;
        EXPECT_EQ(Pad(Root(i)).paid, Pad(Root(i)).price) << i;
    }
}

// Zone pads restored one by one: a shown pad gets its payment, a pad paid in full opens its gate
// quietly, a hidden pad keeps what the scene gave it.
TEST_F(SaveTest, AZonePadGetsItsPaymentWhenShownAndOpensItsGateWhenPaidInFull) {
    struct Case {
        bool shown;
        int32_t stored, paidInScene;
        int32_t paid;
        bool opened;
    };
    Build();
    Frames(1);
    NewZonesManager& zones = scene.CreateObject("Zones").Add<NewZonesManager>();
    zones.gates = {&scene.CreateObject("Gate 0")};
    for (const Case c : {Case{true, 40, 0, 40, false}, Case{true, 100, 0, 100, true}, Case{false, 100, 5, 5, false}}) {
        zones.zonesOpened = 0;
        zones.gates[0]->SetActive(true);
        NewZoneBuyCollider& pad = PadGroup<NewZoneBuyCollider>("Zone Area", 100);
        pad.paid = c.paidInScene;
        pad.GetObject().Parent()->SetActive(c.shown);
        store->SetInt("paidForSecondZone", c.stored);
        save->RestorePad(&pad, "paidForSecondZone");
        const std::string what = "stored " + std::to_string(c.stored) + (c.shown ? ", shown" : ", hidden");
        EXPECT_EQ(pad.paid, c.paid) << what;
        EXPECT_EQ(zones.zonesOpened, c.opened ? 1 : 0) << what;
        EXPECT_EQ(zones.gates[0]->ActiveSelf(), !c.opened) << what;
        EXPECT_EQ(pad.GetObject().Parent()->ActiveSelf(), c.shown && !c.opened) << what;
    }
    EXPECT_TRUE(analytics->Events().empty()) << "a restored zone sends no event";
}

TEST_F(SaveTest, TheZonePadsPaymentsAreSaved) {
    Build();
    Frames(1);
    NewZoneBuyCollider& second = PadGroup<NewZoneBuyCollider>("Second Zone Area", 500);
    NewZoneBuyCollider& third = PadGroup<NewZoneBuyCollider>("Third Zone Area", 900);
    // Different amounts, so that swapped keys would be noticed.
    second.paid = 30;
    third.paid = 70;
    save->zoneBuySecond = &second;
    save->zoneBuyThird = &third;
    save->SaveAll();
    EXPECT_EQ(Reopened().GetInt("paidForSecondZone"), 30);
    EXPECT_EQ(Reopened().GetInt("paidForThirdZone"), 70);
}

}  // namespace
