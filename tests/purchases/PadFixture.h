#pragma once

// Small scenes for purchase pads: the player and pad groups built in code, run at a fixed step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/Character.h"

namespace sunbed::test {

struct PadScene : ::testing::Test {
    static constexpr double kStep = 1.0 / 60.0;

    PadScene() {
        InstallAnimation(scene, registry);
        analytics = &scene.AddSystem<AnalyticsSdk>(scene, "");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kStep);
    }

    /// The player, with `money` in the wallet.
    Character& Player(int32_t money) {
        Object& o = scene.CreateObject("Character");
        Character& c = o.Add<Character>();
        c.money = money;
        return c;
    }

    /// A pad group: "Bottom Buy" with a sprite and the pad behaviour T, "Bottom Buy Price" with its
    /// text, and the companions that a bought pad shows (inactive until then).
    template <class T>
    T& PadGroup(const std::string& group, int32_t price, Object* parent = nullptr) {
        Object& g = scene.CreateObject(group, parent);
        for (const char* companion : {"Bottom Round", "Place Zone", "Confetti3DBlastShapes"})
            scene.CreateObject(companion, &g).SetActive(false);
        PriceDisplay(g);
        Object& pad = scene.CreateObject("Bottom Buy", &g);
        pad.Add<SpriteRenderer>();
        T& behaviour = pad.Add<T>();
        behaviour.price = price;
        return behaviour;
    }

    /// "Bottom Buy Price" in `group`: the price still open and the bar of what is paid.
    Object& PriceDisplay(Object& group) {
        Object& display = scene.CreateObject("Bottom Buy Price", &group);
        scene.CreateObject("Money Number Text", &display).Add<UiText>();
        scene.CreateObject("Paid Fill", &scene.CreateObject("Paid Bar", &display)).Add<UiImage>();
        return display;
    }

    /// The pad group of a special attraction: the pad T beside the attraction (inactive, with an
    /// "Appear" state), its icon and its pick zone (inactive).
    template <class T>
    T& AttractionGroup(int32_t price, const char* attraction, const char* icon) {
        T& pad = PadGroup<T>("Attraction", price);
        Object& group = *pad.GetObject().Parent();
        Object& building = scene.CreateObject(attraction, &group);
        building.SetActive(false);
        AddAnimator(building, R"({"states": [{"name": "Idle"}, {"name": "Appear"}]})");
        scene.CreateObject("PickZone", &group).SetActive(false);
        scene.CreateObject(icon, &group);
        return pad;
    }

    static bool Active(const Component& pad, const char* sibling) {
        return pad.GetObject().Parent()->Find(sibling)->ActiveSelf();
    }

    static std::string PriceText(const Object& pad) {
        return pad.Parent()->Find("Bottom Buy Price")->Find("Money Number Text")->Get<UiText>()->text;
    }

    static float PaidFill(const Object& pad) {
        return pad.Parent()->Find("Bottom Buy Price")->Find("Paid Bar")->Find("Paid Fill")->Get<UiImage>()->fillAmount;
    }

    /// An animator on `o` loaded from JSON (states, flags and clips).
    static Animator& AddAnimator(Object& o, const std::string& json) {
        struct NoReferences : LoadContext {
            void ResolveLater(std::string, std::string, std::function<std::string(Object*)>) override {}
        } none;
        auto animator = std::make_shared<Animator>();
        LoadFields([&](Reflector& r) { animator->Reflect(r); }, Json::parse(json), none, "/animator");
        o.Attach(animator);
        return *animator;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->Events()) names.push_back(e.name);
        return names;
    }

    Scene scene;
    ComponentRegistry registry;
    AnalyticsSdk* analytics = nullptr;
};

}  // namespace sunbed::test
