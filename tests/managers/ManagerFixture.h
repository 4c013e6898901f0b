#pragma once

// Hired managers on a small beach built in code: a row of mattress stations (waiting for a mat when
// asked), a mat table with a pick zone, the mattress managers' pool with its pick points and pad,
// and the visitors' speed of 2 units a second.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../beach/MattressFixture.h"
#include "beach/Visitors.h"
#include "catalogue/Constants.h"
#include "catalogue/Item.h"
#include "managers/AdditionalManager.h"
#include "managers/AdditionalManagerCollider.h"
#include "managers/AdditionalManagers.h"
#include "platform/render/Rendering.h"
#include "purchases/Analytics.h"
#include "stations/PickZone.h"

namespace sunbed::test {

struct ManagerScene : MattressScene {
    /// `stations` mattress roots along +x from (10, 0, 10), `spacing` apart; the pool's pick points
    /// at the origin, (0, 0, 1) and (0, 0, 2).
    /// `more` adds more to the scene file (a save store and `Save`).
    explicit ManagerScene(int stations = 2, float spacing = 4.0f, const std::function<void(ManagerScene&)>& more = {}) {
        InstallRendering(scene, registry);
        scene.BeginLoad();
        matPrefab = &scene.CreateTemplate("Item Mat");
        matPrefab->Add<Item>().type = 0;
        matPrefab->Add<MeshHolder>().mesh = Mesh::Make(MeshShape::Box, {1.6f, 0.1f, 0.8f});
        matPrefab->Add<MeshRenderer>();
        scene.CreateObject("Constants").Add<Constants>().itemPrefabs = {matPrefab};
        player = &Player(1000);
        scene.CreateObject("Analytics").Add<Analytics>();
        Object& spawner = scene.CreateObject("Visitors");
        spawner.Add<Visitors>().visitorSpeed = 2.0f;
        Object& all = AllMatrasses();
        for (int i = 0; i < stations; ++i) {
            Object& root = Mattress(all, "Matrass " + std::to_string(i), 10, i == 0);
            root.SetPosition({10.0f + spacing * static_cast<float>(i), 0.0f, 10.0f});
            roots.push_back(&root);
        }
        // The table's items only: the tests hand the zone to the manager themselves.
        Object& table = scene.CreateObject("Mat Table");
        table.SetActive(false);
        pickZone = &table.Add<PickZone>();
        BuildPool();
        if (more) more(*this);
        scene.EndLoad();
        for (Object* root : roots) {
            root->SetActive(true);
            root->Find("Place Zone")->SetActive(true);
        }
        Frames(1);
    }

    void BuildPool() {
        Object& group = scene.CreateObject("Managers");
        pool = &group.Add<AdditionalManagers>();
        scene.CreateObject("Managers Parent", &group);
        for (int i = 0; i < 3; ++i) {
            Object& point = scene.CreateObject("Pick Point " + std::to_string(i));
            point.SetPosition({0.0f, 0.0f, static_cast<float>(i)});
            pool->pickPoints.emplace_back(&point);
        }
        pool->managerPrices = {40, 80, 120};
        Object& prefab = scene.CreateTemplate("AdditionalManager");
        AddAnimator(prefab, R"({"flags": [{"name": "IsWalking"}], "states": [{"name": "Idle"}]})");
        prefab.Add<AdditionalManager>().pickedObjectsParent = &scene.CreateObject("Back", &prefab);
        scene.CreateObject("Confetti3DBlastShapes", &prefab);
        pool->managerPrefab = &prefab;

        Object& pad = scene.CreateObject("Collider Additional Manager", &group);
        padCollider = &pad.Add<AdditionalManagerCollider>();
        padCollider->price = 40;
        Object& cosmetics = scene.CreateObject("Bottom Cosmetics", &group);
        scene.CreateObject("Bottom Round", &cosmetics).Add<SpriteRenderer>().SetColor({1, 1, 0, 1});
        Object& priceDisplay = scene.CreateObject("Bottom Buy Price", &group);
        scene.CreateObject("Money Number Text", &priceDisplay).Add<UiText>();
        scene.CreateObject("AdditionalBotDull", &group);
        pool->objectsToTurnOffIfAllBought = {&pad, &cosmetics, &priceDisplay};
    }

    /// The station of mattress `i` waits for a mat, as after `BotLeft`, without waking anyone.
    MatrassPlaceZone& Waiting(int i) {
        MatrassPlaceZone& station = Station(*roots[static_cast<size_t>(i)]);
        station.acceptedItemQuantity = {1};
        station.waitingForMat = true;
        return station;
    }

    /// Hires a manager as the pad does; it starts at the pool's "Managers Parent".
    AdditionalManager& Hire() {
        ++pool->bought;
        pool->ManagerBought(true);
        return *pool->GetObject().Find("Managers Parent")->Children().back()->Get<AdditionalManager>();
    }

    /// A mat lying in the table's pick zone.
    void LayMat() {
        pickZone->items.emplace_back(&scene.Clone(*matPrefab, &pickZone->GetObject()));
        ++pickZone->currentNumberOfItems;
    }

    static glm::vec3 At(const AdditionalManager& m) { return m.GetObject().Position(); }
    bool OnStandBy(const AdditionalManager& m) const {
        for (const Ref<AdditionalManager>& s : pool->managersOnStandBy)
            if (s.get() == &m) return true;
        return false;
    }

    Object* matPrefab = nullptr;
    Character* player = nullptr;
    std::vector<Object*> roots;
    PickZone* pickZone = nullptr;
    AdditionalManagers* pool = nullptr;
    AdditionalManagerCollider* padCollider = nullptr;
};

}  // namespace sunbed::test
