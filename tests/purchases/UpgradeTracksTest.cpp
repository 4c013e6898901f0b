#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../resort/ShippedResort.h"
#include "beach/Bot.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/Matrasses.h"
#include "beach/Visitors.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "money/MoneyCollector.h"
#include "persistence/Save.h"
#include "platform/services/AnalyticsSdk.h"
#include "player/Character.h"
#include "player/JoyStick.h"
#include "purchases/UpgradePad.h"
#include "purchases/Upgrades.h"
#include "stations/CarryStack.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int64_t kPaidInFull = 1'000'000'000;  // clamped to each pad's price on load

/// A saved resort with the first zone complete (so the upgrade corner shows), the first hire of each
/// managers' pool, every attraction open, and the upgrade tracks at the levels given.
void CompleteResort(SaveStore& store, const std::map<std::string, int64_t>& levels) {
    store.SetBool("firstMatrassBought", true);
    store.SetInt("matrassesBought", 8);
    store.SetInts("paidForMatrasses", std::vector<int64_t>(8, kPaidInFull));
    store.SetInt("adManBought", 1);
    store.SetInt("paidForIceCream", kPaidInFull);
    store.SetInt("paidForSecondZone", kPaidInFull);
    store.SetInt("serfsOpened", 8);
    store.SetInts("paidForSerfs", std::vector<int64_t>(8, kPaidInFull));
    store.SetInt("adManSerfingBought", 1);
    store.SetInt("buffBuyCollider", kPaidInFull);
    for (const auto& [track, level] : levels) store.SetInt("upgradeLevel." + track, level);
}

UpgradePad& Track(const std::string& track) {
    for (const Ref<UpgradePad>& pad : Upgrades::s->pads)
        if (pad && pad->track == track) return *pad;
    ADD_FAILURE() << "no track " << track;
    return *Upgrades::s->pads.at(0);
}

/// The three levels every track is tried at: none, the first and the last.
std::vector<int32_t> LevelsOf(const std::string& track) {
    ShippedResort resort("sunbed_upgrade_levels", [](SaveStore& store) { CompleteResort(store, {}); });
    resort.Seconds(0.1);
    return {0, 1, Track(track).levels};
}

struct Tried {
    std::string track;
    int32_t level;
};

std::vector<Tried> Cases(const std::vector<std::string>& tracks) {
    std::vector<Tried> cases;
    for (const std::string& track : tracks)
        for (const int32_t level : LevelsOf(track)) cases.push_back({track, level});
    return cases;
}

struct UpgradeTracks : ::testing::Test {
    /// The complete resort restored with `track` at `level`, a moment after the load.
    ShippedResort& Restored(const Tried& tried) {
        resort.reset();  // the scene's single instances belong to one resort at a time
        resort = std::make_unique<ShippedResort>("sunbed_upgrade_" + tried.track + "_" + std::to_string(tried.level),
                                                 [&](SaveStore& store) {
                                                     CompleteResort(store, {{tried.track, tried.level}});
                                                 });
        resort->Seconds(0.1);
        pad = &Track(tried.track);
        EXPECT_EQ(pad->level, tried.level);
        EXPECT_GT(pad->ValueAt(1), pad->ValueAt(0)) << "the first level raises the track";
        return *resort;
    }
    std::unique_ptr<ShippedResort> resort;
    UpgradePad* pad = nullptr;
};

// The player stands in the mat table until the stack is full: it holds what the track says.
TEST_F(UpgradeTracks, ThePlayerCarriesTheStackOfItsLevel) {
    for (const Tried& tried : Cases({"stack"})) {
        ShippedResort& r = Restored(tried);
        Object& table = *r.scene.FindPath("/Mat Table/PickZone Collider");
        Character::s->GetObject().SetPosition(table.Position());
        r.Seconds(20.0);
        const auto carried = static_cast<int32_t>(std::lround(pad->ValueAt(tried.level)));
        EXPECT_EQ(Character::s->currentItemsNumber, carried) << "level " << tried.level;
        EXPECT_EQ(Character::s->maxItemsNumber, carried);
    }
}

// Half a second of walking straight covers the speed of the level.
TEST_F(UpgradeTracks, ThePlayerWalksAtTheSpeedOfItsLevel) {
    for (const Tried& tried : Cases({"speed"})) {
        ShippedResort& r = Restored(tried);
        const glm::vec2 finger = r.scene.screenSize * glm::vec2(0.5f, 0.35f);
        r.scene.QueueInput({InputEvent::Type::Press, finger});
        r.scene.QueueInput({InputEvent::Type::Drag, finger + glm::vec2(60.0f, 0.0f)});  // screen right: world +x
        r.Seconds(0.2);
        const float from = Character::s->GetObject().Position().x;
        r.Seconds(0.5);
        const float walked = Character::s->GetObject().Position().x - from;
        EXPECT_NEAR(walked, JoyStick::s->moveSpeed * pad->ValueAt(tried.level) * 0.5, 1e-3) << "level " << tried.level;
    }
}

// A hired manager walks at the visitors' speed over 1.1, times its level: the middle of its walking
// frames' speeds (a walk's first and last frames are partial).
TEST_F(UpgradeTracks, EachPoolsManagersWalkAtTheSpeedOfItsLevel) {
    const std::map<std::string, std::string> managerOf{
        {"managers_speed", "/Managers/Managers Parent/AdditionalManager(Clone)"},
        {"surf_managers_speed", "/Serf Managers/Managers Parent/AdditionalManagerSerfing(Clone)"}};
    for (const Tried& tried : Cases({"managers_speed", "surf_managers_speed"})) {
        ShippedResort& r = Restored(tried);
        r.Seconds(1.5);  // the restored manager comes back after a second
        Object* manager = r.scene.FindPath(managerOf.at(tried.track));
        ASSERT_TRUE(manager) << tried.track;
        std::vector<float> speeds;
        glm::vec3 last = manager->Position();
        for (int frame = 0; frame < 20 * 60; ++frame) {
            r.Seconds(1.0 / 60.0);
            if (const float speed = glm::distance(manager->Position(), last) * 60.0f; speed > 0.1f)
                speeds.push_back(speed);
            last = manager->Position();
        }
        ASSERT_GT(speeds.size(), 60u) << tried.track << ": the manager walks";
        std::nth_element(speeds.begin(), speeds.begin() + speeds.size() / 2, speeds.end());
        const double expected = Visitors::s->visitorSpeed / 1.1 * pad->ValueAt(tried.level);
        EXPECT_NEAR(speeds[speeds.size() / 2], expected, expected * 1e-3) << tried.track << " level " << tried.level;
    }
}

// Over half a minute of work, a hired manager of each pool carries at most the stack of its level, and
// that many at times: mats to the mattresses, boards to the surf stations.
TEST_F(UpgradeTracks, EachPoolsManagersCarryTheStackOfItsLevel) {
    const std::map<std::string, std::string> managerOf{
        {"managers_stack", "/Managers/Managers Parent/AdditionalManager(Clone)"},
        {"surf_managers_stack", "/Serf Managers/Managers Parent/AdditionalManagerSerfing(Clone)"}};
    for (const Tried& tried : Cases({"managers_stack", "surf_managers_stack"})) {
        ShippedResort& r = Restored(tried);
        r.Seconds(1.5);  // the restored manager comes back after a second
        Object* manager = r.scene.FindPath(managerOf.at(tried.track));
        ASSERT_TRUE(manager) << tried.track;
        const CarryStack& stack = *CarryStack::Of(*manager);
        int32_t most = 0;
        for (int frame = 0; frame < 30 * 60; ++frame) {
            r.Seconds(1.0 / 60.0);
            most = std::max(most, stack.currentItemsNumber);
        }
        EXPECT_EQ(most, std::lround(pad->ValueAt(tried.level))) << tried.track << " level " << tried.level;
    }
}

// A visitor's payment at each attraction's cash pile grows by the attraction's income level.
TEST_F(UpgradeTracks, APaymentAtEachAttractionIsRaisedByItsIncomeLevel) {
    const std::map<std::string, std::string> pileOf{{"income_mattresses", "/All Matrasses/Matrass 1/Place Zone"},
                                                    {"income_ice_cream", "/Ice Cream Area/Ice Cream Money"},
                                                    {"income_surfing", "/Serfs/Serf 0/Place Zone"},
                                                    {"income_buff_house", "/Buff House Area/Buff Money"}};
    for (const Tried& tried : Cases({"income_mattresses", "income_ice_cream", "income_surfing", "income_buff_house"})) {
        ShippedResort& r = Restored(tried);
        r.Seconds(2.5);  // the first restored visitor is back
        ASSERT_FALSE(Visitors::s->bots.empty());
        Bot& visitor = *Visitors::s->bots.front();
        MoneyCollector* pile = r.scene.FindPath(pileOf.at(tried.track))->Get<MoneyCollector>();
        const int64_t before = Visitors::s->moneyThrown;
        visitor.ThrowDollar(5, 2, pile);
        r.Seconds(0.5);  // every brick of a payment has left by then
        const int64_t paid = Visitors::s->moneyThrown - before;
        EXPECT_EQ(paid, std::llround(10.0 * pad->ValueAt(tried.level))) << tried.track << " level " << tried.level;
    }
}

// The levels and part payments come back as they were saved, with no event, sound or camera flight;
// a level beyond the ladder is held to its last level, and a save without the keys is level 0.
TEST(UpgradeSave, EveryTracksLevelAndPartPaymentIsSavedAndRestoredSilently) {
    std::map<std::string, int64_t> levels, paid;
    std::vector<std::string> tracks;
    {
        ShippedResort fresh("sunbed_upgrade_save_a", [](SaveStore& store) { CompleteResort(store, {}); });
        fresh.Seconds(0.1);
        int32_t n = 0;
        for (const Ref<UpgradePad>& pad : Upgrades::s->pads) {
            EXPECT_EQ(pad->level, 0) << pad->track << ": a save without the key is level 0";
            tracks.push_back(pad->track);
            levels[pad->track] = std::min(++n, pad->levels - 1);
            paid[pad->track] = n * 3;
        }
        levels[tracks.back()] = 999;
    }
    ShippedResort resort("sunbed_upgrade_save_b", [&](SaveStore& store) {
        CompleteResort(store, levels);
        for (const auto& [track, amount] : paid) store.SetInt("paidForUpgrade." + track, amount);
    });
    resort.Seconds(0.1);
    for (const std::string& track : tracks) {
        const UpgradePad& pad = Track(track);
        if (track == tracks.back()) {
            EXPECT_EQ(pad.level, pad.levels) << "held to the ladder";
            EXPECT_FALSE(pad.GetObject().ActiveSelf()) << "the last level's pad is gone";
            continue;
        }
        EXPECT_EQ(pad.level, levels[track]) << track;
        EXPECT_EQ(pad.paid, paid[track]) << track;
        EXPECT_EQ(pad.price, pad.PriceAt(pad.level)) << track;
    }
    for (const auto& e : resort.scene.System<AnalyticsSdk>()->Events())
        EXPECT_EQ(e.name.rfind("upgrade_", 0), std::string::npos) << e.name << ": a restore announces nothing";
    EXPECT_FALSE(JoyStick::s->cinematicAnimation);
    EXPECT_EQ(Character::s->matsCapacity, std::lround(Track("stack").Value()));

    Save::s->SaveAll();
    const SaveStore& store = *resort.scene.System<SaveStore>();
    for (const std::string& track : tracks) {
        const UpgradePad& pad = Track(track);
        EXPECT_EQ(store.GetInt("upgradeLevel." + track), pad.level) << track;
        EXPECT_EQ(store.GetInt("paidForUpgrade." + track), pad.AtLastLevel() ? 0 : pad.paid) << track;
    }
}

// The corner waits hidden until the eighth mattress is bought, then a camera flight shows it.
TEST(UpgradeCorner, TheEighthMattressBringsTheCornerWithACameraFlight) {
    ShippedResort resort("sunbed_upgrade_corner", [](SaveStore& store) {
        store.SetBool("firstMatrassBought", true);
        store.SetInt("matrassesBought", 7);
        store.SetInts("paidForMatrasses", std::vector<int64_t>(7, kPaidInFull));
    });
    resort.Seconds(0.1);
    ASSERT_FALSE(Upgrades::s->shown);
    for (const Ref<Object>& group : Upgrades::s->groups) EXPECT_FALSE(group->ActiveInHierarchy());
    Matrasses::s->matrassBuyColliders.at(7)->CompletePurchase();
    resort.Seconds(0.1);
    EXPECT_TRUE(JoyStick::s->cinematicAnimation);
    EXPECT_FALSE(Upgrades::s->shown) << "shown when the camera gets there";
    resort.Seconds(1.5);
    EXPECT_TRUE(Upgrades::s->shown);
    EXPECT_EQ(Upgrades::s->pads.size(), Upgrades::s->groups.size());
    for (const Ref<UpgradePad>& pad : Upgrades::s->pads) EXPECT_TRUE(pad->GetObject().ActiveInHierarchy());
}

}  // namespace
