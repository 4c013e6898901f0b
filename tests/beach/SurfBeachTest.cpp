/*
 * Plays the surf beach in the assembled resort, from buying stations and hiring surf managers to
 * loading and saving them. Each test builds its own ShippedResort, runs it for some simulated
 * seconds with Seconds(), and then reads the live state through singletons such as Serfs::s. The
 * tests of a fresh game must call OpenNewZone before they use Serfs::s, which stays unset while
 * the zone is closed. The restore tests seed a SaveStore through FiveStations before the scene
 * loads. The helpers look at the outside effects: logged events, manager clones and sounding
 * fanfares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../resort/ShippedResort.h"
#include "beach/Matrasses.h"
#include "beach/NewZonesManager.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "managers/AdditionalManagerCollider.h"
#include "managers/AdditionalManagersSerfing.h"
#include "persistence/Save.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/AnalyticsSdk.h"
#include "player/Character.h"
#include "player/JoyStick.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int32_t kPaidInFull = 1000000;  // clamped to each pad's price on load

std::vector<std::string> EventsStartingWith(const Scene& scene, const std::string& prefix) {
    std::vector<std::string> names;
    // rfind with position 0 can match only at the very start of the name, so a prefix found
    // further in does not count. The names keep the order of the log.
    for (const auto& e : scene.System<AnalyticsSdk>()->Events())
        if (e.name.rfind(prefix, 0) == 0) names.push_back(e.name);
    return names;
}

int SurfManagers(Scene& scene) {
    int n = 0;
    scene.ForEachObject([&](Object& o) { n += o.Name() == "AdditionalManagerSerfing(Clone)"; });
    return n;
}

/// Purchase fanfares sounding now.
int Fanfares(Scene& scene) {
    int n = 0;
    // Read once, so that voices on all the sources are judged at the same instant.
    const double now = scene.System<AudioSystem>()->Now();
    scene.ForEachObject([&](Object& o) {
        // Objects without a source are passed over, and a voice may have no clip, so the clip is
        // tested before its name is read.
        if (const AudioSource* source = o.Get<AudioSource>())
            for (const AudioVoice& v : source->VoicesAt(now))
                n += v.clip && v.clip->Name().find("fanfare") != std::string::npos;
    });
    return n;
}

struct SurfBeachTest : ::testing::Test {};

TEST_F(SurfBeachTest, TheStationsCostMoreOneAfterAnotherAndTheSurfManagersCost800Then1600Then2400) {
    ShippedResort resort("sunbed_surf_prices");
    resort.Seconds(0.1);
    NewZonesManager::s->OpenNewZone();  // the surf beach lies behind the first new zone's gate
    ASSERT_TRUE(Serfs::s);
    const Serfs& serfs = *Serfs::s;
    ASSERT_EQ(serfs.serfBuyColliders.size(), 8u);
    // Starting from 0 makes the first price prove itself positive. The comparison is strict, so
    // two equal prices fail, and after the loop `last` is the dearest of the eight.
    int32_t last = 0;
    for (const Ref<SerfBuyCollider>& pad : serfs.serfBuyColliders) {
        EXPECT_GT(pad->price, last);
        last = pad->price;
    }
    EXPECT_GE(serfs.serfBuyColliders.front()->price, 100) << "dearer than the mattresses";
    EXPECT_LE(last, 1200) << "no dearer than the third zone";

    AdditionalManagersSerfing& pool = *AdditionalManagersSerfing::s;
    Matrasses::s->firstMatrassBought = true;
    // Enough for all three managers: 800 + 1600 + 2400 = 4800, which leaves 5200.
    Character::s->MoneySet(10000);
    pool.ManagerVictory();
    AdditionalManagerCollider& pad = *pool.managerCollider;
    // One pad sells all three managers. Each pass needs it active again with the next price, so
    // the two seconds at the end of a pass must cover the payment and the pad's return.
    for (int32_t price : {800, 1600, 2400}) {
        ASSERT_TRUE(pad.GetObject().ActiveInHierarchy()) << price;
        EXPECT_EQ(pad.price, price);
        pad.TriggerEnter(Character::s->GetObject());
        resort.Seconds(2);
    }
    EXPECT_EQ(pool.bought, 3);
    EXPECT_EQ(Character::s->money, 10000 - 800 - 1600 - 2400);
    for (const Ref<Object>& part : pool.objectsToTurnOffIfAllBought) EXPECT_FALSE(part->ActiveSelf()) << part->Name();
    // The whole list is compared, so a missing, repeated or misordered event fails. The numbers
    // start at 1.
    EXPECT_EQ(EventsStartingWith(resort.scene, "location_2_manager_"),
              (std::vector<std::string>{"location_2_manager_1", "location_2_manager_2", "location_2_manager_3"}));
    // Checked before more time runs, because a fanfare counts only while it is sounding.
    EXPECT_GT(Fanfares(resort.scene), 0);
    resort.Seconds(0.1);
    EXPECT_EQ(SurfManagers(resort.scene), 3);
}

TEST_F(SurfBeachTest, AHiredSurfManagerFetchesABoardFromTheRackAndLaysItOutAtTheWaitingStation) {
    ShippedResort resort("sunbed_surf_manager");
    resort.Seconds(0.1);
    NewZonesManager::s->OpenNewZone();
    JoyStick::s->SecondZoneAppearAnimation();  // the board rack
    Serfs& serfs = *Serfs::s;
    // Restoring the pad with its full price makes the station bought without the player paying or
    // stepping on it.
    serfs.serfBuyColliders[0]->Restore(serfs.serfBuyColliders[0]->price);
    SerfsZone& station = *serfs.serfZones[0];
    AdditionalManagersSerfing& pool = *AdditionalManagersSerfing::s;
    // Hiring without the pad takes two steps: the count goes up first, then the pool is told.
    ++pool.bought;
    pool.ManagerBought(true);
    resort.Seconds(40);
    EXPECT_TRUE(station.serfPut) << "no board laid out by the surf manager";
    ASSERT_TRUE(station.serf);
    // The board must hang on the station's own place, which shows that it has left the manager.
    EXPECT_EQ(station.serf->Parent(), station.serfPlaseZone.get());
    // Exactly one entry: the station became ready once, and no other station did.
    ASSERT_EQ(serfs.serfsReady.size(), 1u);
    EXPECT_EQ(serfs.serfsReady[0].get(), &station);
}

// Five stations bought, the sixth partly paid, one surf manager hired and the second partly paid.
void FiveStations(SaveStore& store) {
    store.SetBool("firstMatrassBought", true);
    store.SetInt("money", 500);
    store.SetInt("matrassesBought", 8);
    store.SetInts("paidForMatrasses", std::vector<int64_t>(8, kPaidInFull));
    // The surf keys below count only when this zone is paid for; the closed-zone test overwrites
    // this value to show it.
    store.SetInt("paidForSecondZone", kPaidInFull);
    store.SetInt("serfsOpened", 5);
    store.SetInts("paidForSerfs", std::vector<int64_t>(5, kPaidInFull));
    store.SetInt("adManSerfingBought", 1);
    store.SetInt("paidForSecondManager", 300);
    store.SetInt("paidForNextSerf", 50);
}

TEST_F(SurfBeachTest, ARestoredGameWithFiveStationsShowsThemTheSurfPadAndTheBuffHouseWithoutFlightSoundOrEvent) {
    ShippedResort resort("sunbed_surf_restore", FiveStations);
    resort.Seconds(0.1);
    const Serfs& serfs = *Serfs::s;
    ASSERT_EQ(serfs.serfsOpened, 5);
    // With five opened, groups 0 to 4 show a station waiting for a board, group 5 shows only its
    // pad, and groups 6 and 7 stay hidden.
    for (int i = 0; i < 8; ++i) {
        const Object& group = *serfs.allSerfs[static_cast<size_t>(i)];
        EXPECT_EQ(group.ActiveSelf(), i <= 5) << "group " << i;
        if (i > 5) continue;
        EXPECT_EQ(group.Find("Place Zone")->ActiveSelf(), i < 5) << "group " << i;
        EXPECT_EQ(group.Find("Bottom Round")->ActiveSelf(), i < 5) << "waiting for a board, group " << i;
        EXPECT_EQ(group.Find("Bottom Buy")->ActiveSelf(), i == 5) << "group " << i;
        EXPECT_FALSE(group.Find("Confetti3DBlastShapes")->ActiveSelf()) << "group " << i;
    }
    EXPECT_EQ(serfs.serfBuyColliders[5]->paid, 50) << "the next station keeps its part payment";

    AdditionalManagersSerfing& pool = *AdditionalManagersSerfing::s;
    EXPECT_EQ(pool.bought, 1);
    for (const Ref<Object>& part : pool.objectsToTurnOffIfAllBought) EXPECT_TRUE(part->ActiveSelf()) << part->Name();
    // One manager is already hired, so the pad asks the second price, and the saved 300 counts
    // towards it.
    EXPECT_EQ(pool.managerCollider->price, 1600);
    EXPECT_EQ(pool.managerCollider->paid, 300);
    EXPECT_TRUE(JoyStick::s->buffObject->ActiveSelf());
    EXPECT_FALSE(JoyStick::s->thirdZoneObject->ActiveSelf());
    EXPECT_FALSE(JoyStick::s->cinematicAnimation);
    EXPECT_TRUE(EventsStartingWith(resort.scene, "location_2").empty());
    EXPECT_EQ(Fanfares(resort.scene), 0);

    // Checked twice, since restored managers come back late: none at 0.1 seconds, one at 1.1
    // seconds.
    EXPECT_EQ(SurfManagers(resort.scene), 0);
    resort.Seconds(1.0);
    EXPECT_EQ(SurfManagers(resort.scene), 1) << "back one second after the load";

    // Saved again, the surf keys are what was restored.
    Save::s->SaveAll();
    const SaveStore& store = *resort.scene.System<SaveStore>();
    EXPECT_EQ(store.GetInt("serfsOpened"), 5);
    // The expected amounts are the pads' prices, not the seeded 1000000, because loading clamps
    // each payment. The sixth station's 50 stays out of this list and has its own key.
    std::vector<int64_t> prices;
    for (int i = 0; i < 5; ++i) prices.push_back(serfs.serfBuyColliders[static_cast<size_t>(i)]->price);
    EXPECT_EQ(store.GetInts("paidForSerfs"), prices);
    EXPECT_EQ(store.GetInt("adManSerfingBought"), 1);
    EXPECT_EQ(store.GetInt("paidForSecondManager"), 300);
    EXPECT_EQ(store.GetInt("paidForNextSerf"), 50);
}

TEST_F(SurfBeachTest, WithTheSecondZoneStillClosedTheSurfKeysAreNotRead) {
    ShippedResort resort("sunbed_surf_closed", [](SaveStore& store) {
        FiveStations(store);
        // Must follow FiveStations, which would otherwise set the zone back to fully paid.
        store.SetInt("paidForSecondZone", 10);
    });
    resort.Seconds(0.1);
    EXPECT_FALSE(Serfs::s);
    // The pool exists even with the zone closed, but it ignores the saved count of 1.
    EXPECT_EQ(AdditionalManagersSerfing::s->bought, 0);
    // Longer than the one second after which a restored manager would appear, so a count of zero
    // means that none is coming.
    resort.Seconds(2);
    EXPECT_EQ(SurfManagers(resort.scene), 0);
}

}  // namespace
