#pragma once

// A small resort for visitors, built in code: the spawner with its walk network and its line doll,
// the visitor template "BotNew" with its money brick, and the mattress registry with stations
// (each with its cash pile) to send visitors to. There is no physics: bricks stay where thrown.
//
//   walk points:      (0,0,0) -> (0,0,6) -> (3,0,6) -> (3,0,10), the first line's origin; slots run along +x
//   walk-back points: (0,0,-4) -> (8,0,-4), the exit

#include <functional>
#include <string>

#include "MattressFixture.h"
#include "beach/Bot.h"
#include "beach/Visitors.h"
#include "money/MoneyCollector.h"
#include "money/MoneyCollider.h"
#include "platform/physics/BoxVolume.h"
#include "platform/physics/PhysicsBody.h"

namespace sunbed::test {

inline constexpr const char* kVisitorAnimator = R"({
  "flags": [{"name": "IsWalking"}, {"name": "Victory"}, {"name": "EatIceCream"}, {"name": "Girl"}],
  "states": [{"name": "Idle"}, {"name": "victory"}]})";

inline constexpr Color kTemplateSkin{1.0f, 0.8f, 0.6f, 1.0f};
inline constexpr float kSpeed = 3.0f;
inline constexpr float kSlot = 1.5f;  // 1.5 x the doll's width of 1

struct VisitorsScene : MattressScene {
    VisitorsScene() {
        scene.BeginLoad();
        all = &AllMatrasses();
        spawner = &Spawner();
    }

    /// Ends the load; the first frame spawns the first visitor.
    void Start() { scene.EndLoad(); }

    Visitors& Spawner() {
        Object& o = scene.CreateObject("Visitors");
        Visitors& v = o.Add<Visitors>();
        scene.CreateObject("Bots", &o);
        Points(o, "Walk Points", {{0, 0, 0}, {0, 0, 6}, {3, 0, 6}, {3, 0, 10}});
        o.Find("Walk Points")->Child(0)->SetLocalEulerAngles({0, -90, 0});
        Points(o, "Walk Back Points", {{0, 0, -4}, {8, 0, -4}});
        Points(o, "Second line", {{20, 0, 0}, {20, 0, 5}});
        Object& doll = scene.CreateObject("Doll", &o);
        doll.Add<BoxVolume>().size = {1.0f, 2.0f, 0.5f};
        v.dollForLineCalculation = &doll;
        v.iceCreamLocationTrans = &scene.CreateObject("Ice Cream Location", &o);
        v.visitorSpeed = kSpeed;
        v.transparentMaterialForGlasses = std::make_shared<Material>();
        v.botPrefab = &Template();
        return v;
    }

    void Points(Object& parent, const char* group, std::initializer_list<glm::vec3> positions) {
        Object& g = scene.CreateObject(group, &parent);
        int i = 0;
        for (const glm::vec3& p : positions) scene.CreateObject("Point " + std::to_string(i++), &g).SetPosition(p);
    }

    Object& Template() {
        Object& templ = scene.CreateTemplate("BotNew");
        AddAnimator(templ, kVisitorAnimator);
        for (const char* part : {"skin", "shorts", "hair", "glasses"})
            scene.CreateObject(part, &templ).Add<SkinnedRenderer>().materials = {std::make_shared<Material>()};
        templ.Find("skin")->Get<SkinnedRenderer>()->GetMaterial()->color = kTemplateSkin;
        templ.Add<Bot>().moneyBrickPrefab = &BrickTemplate();
        return templ;
    }

    Object& BrickTemplate() {
        Object& brick = scene.CreateTemplate("Money Brick");
        brick.Add<PhysicsBody>();
        brick.Add<MoneyCollider>();
        scene.CreateObject("Money Visual", &brick);
        return brick;
    }

    /// A bought station, ready to be offered (not yet in the ready list).
    MatrassPlaceZone& BoughtStation(const std::string& name, const glm::vec3& position) {
        Object& root = Mattress(*all, name, 10);
        root.SetPosition(position);
        root.Find("Place Zone")->Add<MoneyCollector>();
        root.Find("Place Zone")->SetActive(true);
        return Station(root);
    }

    /// Runs frames until `done` holds; returns how many ran, or -1 after `limit`.
    int RunUntil(const std::function<bool()>& done, int limit = 60 * 30) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }

    Bot& Visitor(size_t index) { return *spawner->bots.at(index); }
    int LiveVisitors() const { return static_cast<int>(spawner->botsParent->ChildCount()); }
    glm::vec3 Slot(int k) const { return glm::vec3(3.0f + kSlot * static_cast<float>(k), 0.0f, 10.0f); }
    int32_t N() const { return 4; }

    Object* all = nullptr;
    Visitors* spawner = nullptr;
};

/// Frames that a turn of this many seconds takes at 60 frames per second.
inline int TurnFrames(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)); }

}  // namespace sunbed::test
