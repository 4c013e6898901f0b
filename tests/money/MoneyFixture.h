#pragma once
// A floor, the player, a cash pile and the money display, built in code and run at a fixed step.

#include <algorithm>
#include <string>

#include "money/MoneyCollector.h"
#include "money/MoneyCollider.h"
#include "platform/physics/BoxVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereVolume.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/UI.h"
#include "tests/stations/StationFixture.h"

namespace sunbed::test {

struct MoneyWorld : StationWorld {
    MoneyWorld() {
        Object& floor = scene.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.Add<BoxVolume>().size = {200, 1, 200};
        brickTemplate = &BrickTemplate();
        collector = &scene.CreateObject("Cash Pile").Add<MoneyCollector>();
    }

    /// A dynamic brick that lies once at rest, with a pickup sphere and a visible child with a solid box.
    Object& BrickTemplate() {
        Object& o = scene.CreateTemplate("Money Brick");
        PhysicsBody& body = o.Add<PhysicsBody>();
        body.mass = 0.2f;
        body.liesAtRest = true;
        o.Add<MoneyCollider>();
        SphereVolume& pickup = o.Add<SphereVolume>();
        pickup.isTrigger = true;
        pickup.radius = 0.6f;
        Object& visible = scene.CreateObject("Money Visual", &o);
        visible.Add<BoxVolume>().size = {0.5f, 0.2f, 0.3f};
        return o;
    }

    /// The money display on a screen canvas, with its counter and icon, for `player`.
    UI& Display(Character& player) {
        Object& camera = scene.CreateObject("Main Camera");
        camera.SetPosition({0, 10, -8});
        camera.SetEulerAngles({45, 0, 0});
        camera.Add<Camera>();
        Object& canvas = scene.CreateObject("Canvas");
        canvas.Add<UiCanvas>().referenceSize = scene.screenSize;
        moneyBar = &scene.CreateObject("Money Bar", &canvas);
        moneyBar->SetLocalPosition({400, 900, 0});
        Object& pic = scene.CreateObject("MoneyPic", moneyBar);
        pic.SetLocalPosition({-60, 0, 0});
        pic.Add<UiImage>();
        Object& counter = scene.CreateObject("Money Text", moneyBar);
        gainText = &scene.CreateObject("Gain Text", &canvas);
        gainText->Add<UiText>();
        gainText->SetActive(false);
        UI& ui = scene.CreateObject("UI").Add<UI>();
        ui.gainTextPrefab = gainText;
        ui.money = &counter.Add<UiText>();
        ui.moneyParent = moneyBar;
        ui.characterTrans = &player.GetObject();
        player.ui = &ui;
        return ui;
    }

    /// Throws one brick of `value` onto the pile the way a paying visitor does.
    MoneyCollider& Throw(int32_t value, const glm::vec3& at) {
        Object& o = scene.Clone(*brickTemplate);
        MoneyCollider& brick = *o.Get<MoneyCollider>();
        collector->cashPiles.emplace_back(&brick);
        brick.moneyCollector = collector;
        brick.amount = value;
        brick.stackMinSize = value;
        o.SetPosition(at);
        brick.initialPos = at;
        return brick;
    }

    int LogCount(const std::string& line) const {
        const auto& lines = scene.log.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    Object* brickTemplate = nullptr;
    MoneyCollector* collector = nullptr;
    Object* moneyBar = nullptr;
    Object* gainText = nullptr;  // the "+N" that clones rise from
};

}  // namespace sunbed::test
