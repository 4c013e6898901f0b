#pragma once

// A row of mattress stations built in code, laid out as the resort lays them out: the registry
// "All Matrasses", one root per station with its animations, place zone, chair, lying figure and pad.

#include <string>

#include "../purchases/PadFixture.h"
#include "beach/MatrassAnimationController.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "platform/core/Maths.h"
#include "platform/render/SkinnedRenderer.h"
#include "stations/PlaceZoneCollider.h"

namespace sunbed::test {

// "MatrassAppear" reveals the station in 1 s and then lets it wait for a mat; "MatrassPlace" makes
// the bed up in 0.5 s.
inline constexpr const char* kMatrassAnimator = R"({
  "states": [{"name": "For Sale"}, {"name": "MatrassAppear", "clip": "Appear"},
             {"name": "MatrassPlace", "clip": "Place"}],
  "clips": [
    {"name": "Appear", "length": 1,
     "tracks": [{"path": "Place Zone", "property": "active", "keys": [{"time": 0, "active": true}]},
                {"path": "Bottom Round", "property": "active", "keys": [{"time": 0, "active": true}]},
                {"path": "Beach Chair", "property": "active", "keys": [{"time": 0, "active": true}]},
                {"path": "Bottom Buy", "property": "active", "keys": [{"time": 1, "active": false}]},
                {"path": "Bottom Buy Price", "property": "active", "keys": [{"time": 1, "active": false}]}],
     "events": [{"time": 1, "method": "TryPlaceMat"}]},
    {"name": "Place", "length": 0.5, "events": [{"time": 0.5, "method": "MatrasAnimationFinished"}]}
  ]})";

inline constexpr Color kFigureSkin{0.9f, 0.7f, 0.6f, 1.0f};

struct MattressScene : PadScene {
    /// The registry object; fill it with Mattress() between BeginLoad and EndLoad.
    Object& AllMatrasses() {
        Object& all = scene.CreateObject("All Matrasses");
        all.Add<Matrasses>();
        return all;
    }

    /// One mattress root under `all`; its pad costs `price`.
    Object& Mattress(Object& all, const std::string& name, int32_t price, bool firstMatrass = false) {
        MatrassBuyCollider& pad = PadGroup<MatrassBuyCollider>(name, price, &all);
        pad.firstMatrass = firstMatrass;
        Object& root = *pad.GetObject().Parent();
        AddAnimator(root, kMatrassAnimator);
        root.Add<MatrassAnimationController>();

        Object& zone = *root.Find("Place Zone");  // inactive until bought
        auto& station = zone.Add<MatrassPlaceZone>();
        station.acceptedItemTypes = {0};
        station.acceptedItemQuantity = {1};
        scene.CreateObject("PlaceZone Collider", &zone).Add<PlaceZoneCollider>();
        scene.CreateObject("Where to place", &zone);

        Object& chair = scene.CreateObject("Beach Chair", &root);
        chair.SetActive(false);
        scene.CreateObject("Blanket", &chair).SetActive(false);
        scene.CreateObject("Blanket Angeled", &chair).SetActive(false);
        scene.CreateObject("Walk Point In", &root).SetLocalPosition({0, 0, 2});
        scene.CreateObject("Walk Point Out", &root).SetLocalEulerAngles({0, 90, 0});
        Object& figure = scene.CreateObject("Bot", &root);
        figure.SetActive(false);
        for (const char* part : {"skin", "shorts", "hair", "glasses"})
            scene.CreateObject(part, &figure).Add<SkinnedRenderer>().materials = {std::make_shared<Material>()};
        figure.Find("skin")->Get<SkinnedRenderer>()->GetMaterial()->color = kFigureSkin;
        return root;
    }

    static MatrassPlaceZone& Station(Object& root) { return *root.Find("Place Zone")->Get<MatrassPlaceZone>(); }
    static MatrassBuyCollider& Pad(Object& root) { return *root.Find("Bottom Buy")->Get<MatrassBuyCollider>(); }
    static Animator& RootAnimator(Object& root) { return *root.Get<Animator>(); }
};

}  // namespace sunbed::test
