#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "BrickReach.h"
#include "DumpMoney.h"
#include "ProgramRun.h"
#include "ResortRun.h"
#include "app/autopilot/Autopilot.h"
#include "beach/Bot.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/NewZoneBuyCollider.h"
#include "beach/NewZonesManager.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "beach/Visitors.h"
#include "catalogue/Item.h"
#include "catalogue/ItemType.h"
#include "managers/AdditionalManagerCollider.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "money/MoneyCollector.h"
#include "money/MoneyCollider.h"
#include "money/MoneyText.h"
#include "persistence/Save.h"
#include "platform/core/Reflection.h"
#include "player/Character.h"
#include "player/UI.h"
#include "purchases/PurchasePad.h"
#include "stations/PickZone.h"

namespace sunbed {
namespace {

// Ten minutes of game time from a new game with a fixed seed: the autopilot plays through the
// joystick only, and the dump shows what it achieved and where every coin went.
TEST(Autopilot, InTenMinutesItBuysEveryMattressAndNoMoneyIsLost) {
    const std::string dir = test::TempFolder() + "/autopilot";
    std::filesystem::remove_all(dir);
    auto run = [&](const std::string& args) {
        const std::string state = dir + "_state.json";
        const std::string command = std::string(SUNBED_BINARY) + " --headless --seed 7 --scene " + SUNBED_SOURCE_DIR +
                                    "/assets/scenes/resort.json --save-dir " + dir + " --log " + dir +
                                    "_log.txt --state-out " + state + " " + args + " >/dev/null";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
        std::ifstream in(state);
        return in ? Json::parse(in) : Json::object();
    };
    int startingMoney = -1;
    const Json start = run("--seconds 0");
    for (const Json& object : start["objects"])
        for (const Json& c : object["components"])
            if (c["type"] == "Character") startingMoney = c["fields"]["money"];
    const Json dump = run("--new-game --autopilot --seconds 600");  // the first run left a save

    int bought = 0, wallet = 0, spent = 0, onFloor = 0, inTransit = 0, lying = 0;
    int laidDown = 0, payments = 0, thrown = 0;
    std::map<std::string, int> padPaid;  // each manager pool's pad, by the pool's path
    for (const Json& object : dump["objects"]) {
        const std::string path = object["path"];
        for (const Json& c : object["components"]) {
            const Json& f = c["fields"];
            if (c["type"] == "Matrasses") bought = f["matrassesBought"];
            if (c["type"] == "Character") wallet = f["money"];
            if (c["type"] == "MatrassBuyCollider" || c["type"] == "IceCreamBuyZoneCollider" ||
                c["type"] == "BuffBuyZoneCollider" || c["type"] == "NewZoneBuyCollider" ||
                c["type"] == "SerfBuyCollider")
                spent += f["paid"].get<int>();
            if (c["type"] == "AdditionalManagerCollider") padPaid[path.substr(0, path.rfind('/'))] = f["paid"];
        }
        if (path.starts_with("/All Matrasses/") && path.ends_with("/Bot") && object["active"]) ++lying;
    }
    for (const Json& object : dump["objects"])
        for (const Json& c : object["components"]) {
            const Json& f = c["fields"];
            // Every hire so far at the price of its rung, and what lies on the pad towards the next one:
            // the third hire takes the pad away with its last payment on it.
            if (c["type"] == "AdditionalManagers" || c["type"] == "AdditionalManagersSerfing") {
                const int hired = f["bought"];
                for (int i = 0; i < hired; ++i) spent += f["managerPrices"][i].get<int>();
                if (hired < 3) spent += padPaid[object["path"]];
            }
            if (c["type"] == "MoneyCollider") onFloor += f["amount"].get<int>();
            if (c["type"] == "UI") inTransit = f["moneyInTransit"];
            if (c["type"] == "Visitors") {
                laidDown = f["laidDown"];
                payments = f["payments"];
                thrown = f["moneyThrown"];
            }
        }
    EXPECT_EQ(bought, 8);
    EXPECT_GT(laidDown, 4);
    // The attractions are paid for too; the money check below accounts for every coin.
    EXPECT_GE(payments, laidDown - lying) << "every visitor who lay down and got up paid";
    const int collected = wallet - startingMoney + spent + static_cast<int>(test::SpentOnUpgrades(dump));
    EXPECT_GT(collected, 0);
    EXPECT_EQ(thrown, onFloor + inTransit + collected) << "paid by visitors = on the floor + on its way + collected";
}

// The shipped resort played in this process, so that the test can watch the autopilot every frame
// and ask the physics where the player can stand.
struct AutopilotRun : test::ResortRun {
    explicit AutopilotRun(uint32_t seed) : ResortRun(seed, "autopilot_run"), autopilot(GetScene()) {}
    void Frame() {
        autopilot.Steer();
        Frames(1);
    }
    bool AllBought() {
        if (!cart)
            GetScene().ForEachObject([&](Object& o) {
                if (!cart) cart = o.Get<IceCreamBuyZoneCollider>();
            });
        return Matrasses::s->matrassesBought == static_cast<int32_t>(Matrasses::s->allMatrasses.size()) && cart &&
               cart->paid >= cart->price;
    }
    /// What a pool's manager pad has taken: the price of every hire and the payment towards the next.
    static int32_t SpentOnManagers(const AdditionalManagers* from) {
        if (!from) return 0;
        const AdditionalManagers& pool = *from;
        // Once every manager is hired the pad is gone with its last payment still on it.
        int32_t spent = pool.managerCollider && pool.bought < 3 ? pool.managerCollider->paid : 0;
        for (int32_t i = 0; i < pool.bought; ++i) spent += pool.managerPrices[static_cast<size_t>(i)];
        return spent;
    }

    Autopilot autopilot;
    Ref<IceCreamBuyZoneCollider> cart;
};

// Money reads short wherever it is shown: the counter and every pad's price, through the first minutes
// of a game and once the wallet holds far more than any pad asks; the figures behind stay exact.
TEST(Autopilot, TheCounterAndEveryPadPriceReadTheirFigureShortAndThePaidBarsTheirShare) {
    AutopilotRun run(1);
    int padsSeen = 0;
    const auto expectTextsShowTheFigures = [&] {
        EXPECT_EQ(UI::s->money->GetText(), MoneyText(UI::s->shownMoney)) << "at " << run.Now();
        run.GetScene().ForEachObject([&](Object& o) {
            const PurchasePad* pad = o.Get<PurchasePad>();
            if (!pad || !o.ActiveInHierarchy() || !pad->priceText) return;
            ++padsSeen;
            EXPECT_EQ(pad->priceText->GetText(), MoneyText(pad->price - pad->paid)) << o.Name() << " at " << run.Now();
            ASSERT_TRUE(pad->paidFill) << o.Name();
            EXPECT_NEAR(pad->paidFill->fillAmount, static_cast<double>(pad->paid) / pad->price, 1e-6) << o.Name();
        });
    };
    while (run.Now() < 300.0) {
        run.Frame();
        if (run.GetScene().clock.frame % 600 == 0) expectTextsShowTheFigures();
    }
    EXPECT_GT(padsSeen, 10);
    Character::s->MoneySet(int64_t{1} << 40);
    run.Frames(1);
    EXPECT_EQ(UI::s->money->GetText(), "1.09T");
    for (int i = 0; i < 1800; ++i) run.Frame();  // the autopilot spends it on whatever is open
    run.Frames(60);                              // the last count-up ends
    EXPECT_EQ(UI::s->shownMoney, Character::s->money);
    expectTextsShowTheFigures();
}

// Standing still for a minute while a pad could be bought, a mattress waits for a mat or money
// lies on the floor is a wedged autopilot, not a patient one. Once everything is bought, each
// brick at rest must lie where the player can reach it, and every coin thrown must be somewhere.
TEST(Autopilot, BuysEverythingInHalfAnHourNeverStandsStillWithWorkToDoAndLeavesNoCoinOutOfReachOrUnaccounted) {
    AutopilotRun run(1);
    const int32_t startingMoney = Character::s->money;
    glm::vec3 restingAt = Character::s->GetObject().Position();
    double restingSince = 0.0;
    while (!run.AllBought() && run.Now() < 1800.0) {
        run.Frame();
        const glm::vec3 at = Character::s->GetObject().Position();
        if (!run.autopilot.HasWork() || glm::length(at - restingAt) > 0.5f) restingAt = at, restingSince = run.Now();
        ASSERT_LT(run.Now() - restingSince, 60.0) << "stuck at " << at.x << ", " << at.z;
    }
    EXPECT_TRUE(run.AllBought()) << Matrasses::s->matrassesBought << " mattresses by half an hour";
    for (const Object* brick : test::BrickReach(run.GetScene()).UnreachableAtRest(run.GetScene()))
        ADD_FAILURE() << "a brick at rest out of the player's reach at " << test::Shown(*brick);

    int32_t spent = run.cart->paid + run.SpentOnManagers(AdditionalManagers::s.get()) +
                    run.SpentOnManagers(AdditionalManagersSerfing::s.get()),
            onFloor = 0;
    for (const Ref<MatrassBuyCollider>& pad : Matrasses::s->matrassBuyColliders) spent += pad->paid;
    run.GetScene().ForEachObject([&](Object& o) {
        if (const MoneyCollider* brick = o.Get<MoneyCollider>()) onFloor += brick->amount;
        if (const NewZoneBuyCollider* zone = o.Get<NewZoneBuyCollider>()) spent += zone->paid;
        if (const SerfBuyCollider* station = o.Get<SerfBuyCollider>()) spent += station->paid;
    });
    const int32_t collected = Character::s->money - startingMoney + spent;
    EXPECT_EQ(Visitors::s->moneyThrown, onFloor + UI::s->moneyInTransit + collected)
        << "paid by visitors = on the floor + on its way + collected";
}

// Money paid at the attractions lands where the player can take it, on every beach: a brick that comes to
// rest out of reach (one did on the ice cream cart's roof) stays there, and every later merge of its pile
// flies into it. Checked each minute of a game that opens the cart, the surf beach, the buff house and the
// juice stand; a brick counts once it lies still for a second, as one at the top of its flight stands still too.
TEST(Autopilot, NoThrownBrickComesToRestOutOfThePlayersReach) {
    AutopilotRun run(1);
    for (int minute = 1; minute <= 45; ++minute) {
        while (run.Now() < minute * 60.0) run.Frame();
        std::vector<std::pair<Ref<Object>, glm::vec3>> outOfReach;
        for (Object* brick : test::BrickReach(run.GetScene()).UnreachableAtRest(run.GetScene()))
            outOfReach.emplace_back(brick, brick->Position());
        while (run.Now() < minute * 60.0 + 1.0) run.Frame();
        std::string lying;
        for (const auto& [brick, at] : outOfReach)
            if (brick && glm::length(brick->Position() - at) < 0.01f) lying += "\n  " + test::Shown(*brick);
        ASSERT_TRUE(lying.empty()) << "after " << minute << " minutes, out of the player's reach:" << lying;
    }
    EXPECT_TRUE(Visitors::s->iceCreamOpened && Visitors::s->serfingOpened && Visitors::s->buffOpened &&
                Visitors::s->juiceOpened)
        << "not every attraction that takes money was open";
}

// Hired managers carry the mats by themselves: once three are hired the player can stand still and
// every bought mattress keeps being made up, and no station or manager is left stuck.
TEST(Autopilot, HiresManagersWhoKeepEveryMattressSuppliedWhileThePlayerStandsStill) {
    AutopilotRun run(1);
    while (AdditionalManagers::s->bought < 3 && run.Now() < 1200.0) run.Frame();
    ASSERT_GE(AdditionalManagers::s->bought, 1) << "no manager hired in 20 minutes";
    EXPECT_EQ(AdditionalManagers::s->bought, 3);

    run.GetScene().QueueInput({InputEvent::Type::Release, {}});  // hands off: nobody fetches a mat but them
    std::vector<Ref<MatrassPlaceZone>> bought;
    for (int32_t i = 0; i < Matrasses::s->matrassesBought; ++i) bought.push_back(Matrasses::s->allPlaceZones[i]);
    std::vector<int> madeUp(bought.size(), 0);
    std::vector<int32_t> needed(bought.size(), 0);
    const double until = run.Now() + 300.0;
    while (run.Now() < until) {
        run.Frames(1);
        for (size_t i = 0; i < bought.size(); ++i) {
            const int32_t now = bought[i]->acceptedItemQuantity[0];
            if (needed[i] > 0 && now == 0) ++madeUp[i];
            needed[i] = now;
        }
    }
    for (size_t i = 0; i < bought.size(); ++i)
        EXPECT_GE(madeUp[i], 3) << bought[i]->GetObject().Parent()->Name() << " in five minutes";
    EXPECT_NE(Character::s->currentItemsNumber, 3) << "the player did not carry the mats";
}

// Twenty minutes of play: the ice cream cart opens, later the surf beach. Every visitor who gets up
// from a mattress does what it can of its activities and leaves; only a visitor that queues for a
// surf station may wait longer, for a station to get a board.
TEST(Autopilot, InTwentyMinutesEveryVisitorFinishesItsActivitiesAndLeavesUnlessItQueuesForSurfing) {
    AutopilotRun run(1);
    struct Watched {
        Ref<Bot> bot;
        double busySince;  // got up, or stopped queueing for a surf station
    };
    std::vector<Watched> afterMattress;
    std::set<int32_t> seen;
    int leftWithTheCartOnly = 0, leftWithSurfing = 0;
    const auto queuesForSurfing = [](const Bot& bot) {
        return Visitors::s->secondLineManager.Contains(bot) || Visitors::s->botReadyToGoToSerfing.get() == &bot;
    };
    while (run.Now() < 1200.0) {
        run.Frame();
        for (const Ref<Bot>& bot : Visitors::s->bots)
            if (bot && bot->walkPoint == bot->MainRoute().ToMatrass() + 2 && bot->GetObject().ActiveSelf() &&
                seen.insert(bot->number).second)
                afterMattress.push_back({bot, run.Now()});
        std::erase_if(afterMattress, [&](const Watched& w) {
            const bool gone = !w.bot || w.bot->walkPoint > w.bot->MainRoute().ToMatrass() + 2;
            if (gone) ++(Visitors::s->serfingOpened ? leftWithSurfing : leftWithTheCartOnly);
            return gone;
        });
        for (Watched& w : afterMattress) {
            if (queuesForSurfing(*w.bot)) {
                w.busySince = run.Now();
                continue;
            }
            ASSERT_LT(run.Now() - w.busySince, 120.0)
                << "visitor " << w.bot->number << " still at its activities, type " << w.bot->currentSpecialActivityType
                << ", at " << w.bot->GetObject().Position().x << ", " << w.bot->GetObject().Position().z;
        }
    }
    ASSERT_TRUE(Visitors::s->iceCreamOpened) << "the cart was not bought";
    EXPECT_GT(leftWithTheCartOnly, 20);
    if (Visitors::s->serfingOpened) {
        EXPECT_GT(leftWithSurfing, 20);
    }
}

// Walking across the ice cream table fills the player's back with ice creams, which no mattress takes:
// the autopilot must go and fetch mats (the mat table throws the ice creams away), not stand at a
// mattress with them for ever.
TEST(Autopilot, GoesOnServingTheMattressesAfterPickingUpIceCreams) {
    AutopilotRun run(1);
    while (!run.AllBought() && run.Now() < 1800.0) run.Frame();
    ASSERT_TRUE(run.AllBought());
    PickZone* iceCreams = nullptr;
    run.GetScene().ForEachObject([&](Object& o) {
        PickZone* zone = o.Get<PickZone>();
        if (zone && zone->item && zone->item->GetObject().Name() == "Item IceCream" && o.ActiveInHierarchy())
            iceCreams = zone;
    });
    ASSERT_NE(iceCreams, nullptr);
    Character& player = *Character::s;
    ASSERT_TRUE(run.Until(
        [&] {
            run.autopilot.Steer();
            return player.items.empty() && iceCreams->currentNumberOfItems >= 3;
        },
        120.0));
    run.GetScene().QueueInput({InputEvent::Type::Release, {}});
    player.StartPickingItems(*iceCreams);
    run.Seconds(1.5);
    player.StopPickingItems();
    const auto carried = [&](bool mats) {
        return std::count_if(player.items.begin(), player.items.end(), [mats](const Ref<Object>& item) {
            return item && (item->Get<Item>()->type == ItemType::kMat) == mats;
        });
    };
    ASSERT_EQ(carried(false), 3) << "ice creams on the player's back";

    Autopilot takesOver(run.GetScene());  // the finger was lifted: a new one presses
    EXPECT_TRUE(run.Until(
        [&] {
            takesOver.Steer();
            return carried(false) == 0 && carried(true) > 0;
        },
        60.0))
        << "after a minute still " << carried(false) << " ice creams and " << carried(true) << " mats";
}

// Well past the purchases, with the surf beach open: the autopilot neither paces on one spot with work to
// do (it did on the last cell of a way to a brick that had rolled a little) nor leaves a bought mattress
// waiting for a mat for ten minutes (it did while it held a board that no surf station waited for).
// One seed per case: each is a long run, and under the sanitizers the two would not fit one test's time.
class AutopilotSecondHour : public ::testing::TestWithParam<uint32_t> {};

TEST_P(AutopilotSecondHour, ItNeitherPacesOnTheSpotNorLeavesAMattressWaiting) {
    const uint32_t seed = GetParam();
    AutopilotRun run(seed);
    glm::vec3 restingAt = Character::s->GetObject().Position();
    double restingSince = 0.0;
    std::vector<double> wantsSince(Matrasses::s->allPlaceZones.size(), -1.0);
    while (run.Now() < 80.0 * 60.0) {
        run.Frame();
        const glm::vec3 at = Character::s->GetObject().Position();
        if (!run.autopilot.HasWork() || glm::length(at - restingAt) > 0.5f) restingAt = at, restingSince = run.Now();
        ASSERT_LT(run.Now() - restingSince, 60.0) << "seed " << seed << ": stuck at " << at.x << ", " << at.z;
        for (size_t i = 0; i < wantsSince.size(); ++i) {
            const MatrassPlaceZone* zone = Matrasses::s->allPlaceZones[i].get();
            const bool wants =
                zone && i < static_cast<size_t>(Matrasses::s->matrassesBought) && zone->acceptedItemQuantity[0] > 0;
            if (!wants)
                wantsSince[i] = -1.0;
            else if (wantsSince[i] < 0.0)
                wantsSince[i] = run.Now();
            ASSERT_TRUE(!wants || run.Now() - wantsSince[i] < 600.0)
                << "seed " << seed << ": " << zone->GetObject().Parent()->Name() << " waits for a mat since "
                << wantsSince[i] << " s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotSecondHour, ::testing::Values(1u, 2u));

// After the first beach, the money goes into the next zone: its gate and wall go and the surf beach opens.
TEST(Autopilot, OpensTheSecondZoneWithinFortyMinutes) {
    AutopilotRun run(2);
    while (NewZonesManager::s->zonesOpened == 0 && run.Now() < 2400.0) run.Frame();
    ASSERT_EQ(NewZonesManager::s->zonesOpened, 1);
    EXPECT_FALSE(NewZonesManager::s->gates[0]->ActiveSelf());
    EXPECT_FALSE(NewZonesManager::s->invisibleWalls[0]->ActiveSelf());
    EXPECT_TRUE(NewZonesManager::s->gates[1]->ActiveSelf()) << "the third zone's gate stays shut";
    EXPECT_TRUE(Visitors::s->serfingOpened);
    EXPECT_TRUE(run.AllBought()) << "the zone comes after the first beach";
}

// From a new game the money of the beach and the surf beach pays for surf stations and a surf manager.
TEST(Autopilot, FromANewGameBuysThreeSurfStationsAndASurfManagerWithinAnHour) {
    AutopilotRun run(1);
    auto done = [] { return AdditionalManagersSerfing::s->bought >= 1; };
    while (!done() && run.Now() < 3600.0) run.Frame();
    ASSERT_TRUE(Serfs::s) << "the second zone is still shut";
    EXPECT_GE(Serfs::s->serfsOpened, 3);
    EXPECT_TRUE(done()) << "no surf manager hired in an hour";

    // Nothing on the surf beach is stuck: in the next ten minutes each station bought so far sees a
    // visitor ride out and come back (the station is reset), and is paid for it.
    const size_t watched = static_cast<size_t>(Serfs::s->serfsOpened);
    std::vector<int32_t> rides(watched, 0), paid(watched, 0);
    std::vector<bool> put(watched, false);
    const double until = run.Now() + 600.0;
    while (run.Now() < until) {
        run.Frame();
        for (size_t i = 0; i < watched; ++i) {
            SerfsZone& station = *Serfs::s->serfZones[i];
            if (put[i] && !station.serfPut) ++rides[i];
            put[i] = station.serfPut;
            paid[i] = std::max(paid[i], static_cast<int32_t>(station.moneyCollector->cashPiles.size()));
        }
    }
    for (size_t i = 0; i < watched; ++i) {
        EXPECT_GE(rides[i], 1) << "station " << i << " completed no ride in ten minutes";
        EXPECT_GT(paid[i], 0) << "station " << i << " was never paid";
    }
    // The attractions' money is fetched too, not left to pile up while the mattresses keep the player busy.
    int64_t richest = 0;
    run.GetScene().ForEachObject([&](Object& o) {
        if (const MoneyCollider* brick = o.Get<MoneyCollider>()) richest = std::max(richest, brick->amount);
    });
    EXPECT_LT(richest, 5000) << "a brick of " << richest << " lies on the floor";
}

// Behind the second zone's gate it buys surf stations, carries them boards, and hires a surf manager.
TEST(Autopilot, OnTheSurfBeachItBuysStationsBringsThemBoardsAndHiresASurfManager) {
    AutopilotRun run(3);
    Character::s->MoneySet(3000);
    NewZoneBuyCollider& zonePad = *Save::s->zoneBuySecond;
    zonePad.paid = zonePad.price - 1;  // the way to the beach is all but paid
    auto boardLaid = [] { return Serfs::s && Serfs::s->serfsOpened >= 1 && Serfs::s->serfZones[0]->serfPut; };
    while (!boardLaid() && run.Now() < 600.0) run.Frame();
    ASSERT_EQ(NewZonesManager::s->zonesOpened, 1);
    EXPECT_TRUE(boardLaid()) << "no board on the first surf station in ten minutes";

    Character::s->Money(5000);  // enough for the surf managers' pad once it shows
    const double until = run.Now() + 300.0;
    while (AdditionalManagersSerfing::s->bought == 0 && run.Now() < until) run.Frame();
    EXPECT_GE(Serfs::s->serfsOpened, 3);
    EXPECT_GE(AdditionalManagersSerfing::s->bought, 1) << "no surf manager hired in five more minutes";
}

}  // namespace
}  // namespace sunbed
