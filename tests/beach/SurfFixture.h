#pragma once

// A surf beach built in code on top of the station world (catalogue, player, sounds): the registry
// "Serfs" with its groups 4 apart along +x, each laid out as the resort lays one out; the visitors'
// spawner (bare: it spawns nobody); the surf managers' pool with its pick points at z -10, its pad
// and its template; and the joystick with its camera flights. Visitors are stand-ins named as clones
// are, made outside the spawner, so they take no route of their own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../player/FlightFixture.h"
#include "../purchases/PadFixture.h"
#include "../stations/StationFixture.h"
#include "beach/Bot.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "beach/Visitors.h"
#include "managers/AdditionalManagerCollider.h"
#include "managers/AdditionalManagerSerfing.h"
#include "managers/AdditionalManagersSerfing.h"
#include "money/MoneyCollector.h"
#include "money/MoneyCollider.h"
#include "platform/services/AnalyticsSdk.h"
#include "purchases/Analytics.h"

namespace sunbed::test {

inline constexpr const char* kSurferAnimator =
    R"({"states": [{"name": "Idle"}, {"name": "SerfingForward"}, {"name": "SerfingBackwards"}]})";
inline constexpr const char* kFigureParts[] = {"skin", "shorts", "hair", "glasses"};

struct SurfScene : ::testing::Test, StationWorld {
    SurfScene() { analytics = &scene.AddSystem<AnalyticsSdk>(scene, ""); }

    /// `groups` surf groups, the pool and the joystick; ends the load and runs the first frame.
    void Build(int groups = 3) {
        player = &Player();
        scene.CreateObject("Analytics").Add<Analytics>();
        joyStick = &JoyStickWithFlights(scene, *player);
        visitors = &scene.CreateObject("Visitors").Add<Visitors>();
        visitors->visitorSpeed = 2.0f;
        Object& beach = scene.CreateObject("Serfs");
        for (int i = 0; i < groups; ++i) Group(beach, i);
        serfs = &beach.Add<Serfs>();
        Pool();
        brick = &scene.CreateTemplate("Money Brick");
        brick->Add<MoneyCollider>();
        Start();
        Frames(1);
    }

    void Group(Object& beach, int i) {
        Object& g = scene.CreateObject("Serf " + std::to_string(i), &beach);
        g.SetPosition({4.0f * static_cast<float>(i), 0.0f, 0.0f});
        for (const char* companion : {"Bottom Round", "Confetti3DBlastShapes"})
            scene.CreateObject(companion, &g).SetActive(false);
        Object& priceDisplay = scene.CreateObject("Bottom Buy Price", &g);
        scene.CreateObject("Money Number Text", &priceDisplay).Add<UiText>();
        Object& pad = scene.CreateObject("Bottom Buy", &g);
        pad.Add<SpriteRenderer>();
        pad.Add<SerfBuyCollider>().price = 100 * (i + 1);
        Object& station = scene.CreateObject("Place Zone", &g);
        station.SetActive(false);
        station.Add<SerfsZone>();
        station.Add<MoneyCollector>();
        Object& where = scene.CreateObject("WhereToPlace", &g);
        where.SetLocalPosition({0.0f, 0.1f, 0.5f});
        where.SetLocalEulerAngles({0, 30, 0});
        scene.CreateObject("Walk Point", &g).SetLocalPosition({0, 0, 1});
        scene.CreateObject("Walk Point Near Ocean", &g).SetLocalPosition({0, 0, 4});
        scene.CreateObject("BotAnimationOceanEnd", &g).SetLocalPosition({0, 0, 24});
        Object& figure = scene.CreateObject("Bot", &g);
        figure.SetLocalPosition({0, 0, 4});
        figure.SetActive(false);
        PadScene::AddAnimator(figure, kSurferAnimator);
        for (const char* part : kFigureParts)
            scene.CreateObject(part, &figure).Add<SkinnedRenderer>().materials = {std::make_shared<Material>()};
        scene.CreateObject("scp_sb_surfboard_03 (1)", &figure).Add<MeshHolder>().mesh = Box(kSerfSize, "figure board");
    }

    void Pool() {
        Object& group = scene.CreateObject("Serf Managers");
        group.SetPosition({-20, 0, 0});
        pool = &group.Add<AdditionalManagersSerfing>();
        scene.CreateObject("Managers Parent", &group);
        for (int i = 0; i < 3; ++i) {
            Object& point = scene.CreateObject("Pick Point " + std::to_string(i));
            point.SetPosition({static_cast<float>(i), 0.0f, -10.0f});
            pool->pickPoints.emplace_back(&point);
        }
        pool->managerPrices = {800, 1600, 2400};
        Object& prefab = scene.CreateTemplate("AdditionalManagerSerfing");
        PadScene::AddAnimator(prefab, R"({"flags": [{"name": "IsWalking"}], "states": [{"name": "Idle"}]})");
        prefab.Add<AdditionalManagerSerfing>().pickedObjectsParent = &scene.CreateObject("Back", &prefab);
        scene.CreateObject("Confetti3DBlastShapes", &prefab);
        pool->managerPrefab = &prefab;
        Object& pad = scene.CreateObject("Collider Additional Manager", &group);
        pad.SetActive(false);
        pad.Add<AdditionalManagerCollider>().price = 800;
        Object& figure = scene.CreateObject("AdditionalBotDull", &group);
        figure.SetActive(false);
        PadScene::AddAnimator(figure, R"({"flags": [{"name": "Victory"}], "states": [{"name": "Idle"}]})");
        pool->objectsToTurnOffIfAllBought = {&pad, &figure};
    }

    // ----- the stations

    Object& GroupAt(int i) const { return *serfs->allSerfs.at(static_cast<size_t>(i)); }
    SerfsZone& Station(int i) const { return *serfs->serfZones.at(static_cast<size_t>(i)); }
    SerfBuyCollider& PadOf(int i) const { return *serfs->serfBuyColliders.at(static_cast<size_t>(i)); }
    /// Station `i` bought as its pad leaves it: shown and waiting for a board.
    SerfsZone& Bought(int i) {
        PadOf(i).Restore(PadOf(i).price);
        return Station(i);
    }
    bool CircleShown(int i) const { return Station(i).serfWaitingCircle->ActiveSelf(); }

    // ----- boards and visitors

    /// A new surf board, lying loose at the origin.
    Object& Board() {
        Object& board = scene.Clone(*constants->itemPrefabs.at(kSerf));
        board.Get<Item>()->type = kSerf;
        board.Get<MeshHolder>()->mesh = Box(kSerfSize, "delivered board");
        return board;
    }
    /// Puts `item` on the player's back, at the top of its stack.
    void Carry(Object& item) {
        item.SetParent(player->pickedObjectsParent.get(), false);
        player->items.emplace_back(&item);
        player->currentItemsNumber = static_cast<int32_t>(player->items.size());
    }

    /// A visitor stand-in with its own looks, standing at `at`.
    Bot& Surfer(const glm::vec3& at = {0, 0, 1}) {
        Object& o = scene.CreateObject("BotNew(Clone)");
        o.SetPosition(at);
        for (const char* part : kFigureParts) {
            SkinnedRenderer& r = scene.CreateObject(part, &o).Add<SkinnedRenderer>();
            r.mesh = Box(glm::vec3(1.0f), std::string("visitor ") + part);
            r.materials = {std::make_shared<Material>()};
        }
        PadScene::AddAnimator(o, R"({"flags": [{"name": "IsWalking"}], "states": [{"name": "Idle"}]})");
        Bot& bot = o.Add<Bot>();
        bot.moneyBrickPrefab = brick;
        return bot;
    }

    /// Bricks on station `i`'s cash pile, and the money they hold.
    int32_t PileMoney(int i) const {
        int32_t sum = 0;
        for (const auto& c : Station(i).moneyCollector->cashPiles)
            if (c) sum += c->amount;
        return sum;
    }

    // ----- the surf managers

    /// Hires a surf manager as its pad does; it starts at the pool's "Managers Parent".
    AdditionalManagerSerfing& Hire() {
        ++pool->bought;
        pool->ManagerBought(true);
        return *pool->GetObject().Find("Managers Parent")->Children().back()->Get<AdditionalManagerSerfing>();
    }
    bool OnStandBy(const AdditionalManager& m) const {
        for (const Ref<AdditionalManager>& s : pool->managersOnStandBy)
            if (s.get() == &m) return true;
        return false;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->Events()) names.push_back(e.name);
        return names;
    }

    AnalyticsSdk* analytics = nullptr;
    Character* player = nullptr;
    JoyStick* joyStick = nullptr;
    Visitors* visitors = nullptr;
    Serfs* serfs = nullptr;
    AdditionalManagersSerfing* pool = nullptr;
    Object* brick = nullptr;
};

}  // namespace sunbed::test
