/*
 * Gathers the HUD elements once, then uses that list twice: for their rectangles, and to test
 * projected world points against them. The size, safe area and rectangles need no camera, while
 * the player, pad and overlap parts project positions through the main one. Each key is set up at
 * the start, so a part that finds nothing keeps its null or empty value. No state is kept between
 * calls.
 */
#include "app/run/ScreenReport.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/RenderingSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"
#include "player/Character.h"
#include "purchases/NextGoal.h"
#include "purchases/PurchasePad.h"
#include "stations/PickZone.h"
#include "stations/PlaceZone.h"

namespace sunbed {

namespace {

Json RectJson(const UiRect& r) { return Json::array({r.min.x, r.min.y, r.max.x, r.max.y}); }

std::vector<const UiElement*> HudElements(const Scene& scene) {
    std::vector<const UiElement*> hud;
    const auto* rendering = scene.System<RenderingSystem>();
    if (!rendering) return hud;
    rendering->canvases.ForEach([&](const UiCanvas& canvas) {
        if (!canvas.screenSpace) return;
        // Looks at the direct children of a canvas only; an element nested deeper is not listed.
        for (const auto& child : canvas.GetObject().Children()) {
            const auto* element = child->Get<UiElement>();
            // Casting a null element gives null, so a child without a UiElement gets as far as the
            // test below and fails there.
            const auto* panel = dynamic_cast<const UiPanel*>(element);
            if (child->Get<UiAnchor>() && element && element->IsActiveAndEnabled() && !(panel && panel->fullScreen))
                hud.push_back(element);
        }
    });
    return hud;
}

}  // namespace

Json ScreenReport(const Scene& scene) {
    const std::vector<const UiElement*> hud = HudElements(scene);
    Json report = {{"size", {scene.screenSize.x, scene.screenSize.y}},
                   {"safeArea", {scene.safeArea.x, scene.safeArea.y, scene.safeArea.z, scene.safeArea.w}},
                   {"hud", Json::object()},
                   {"player", nullptr},
                   {"nextPad", nullptr},
                   {"underHud", Json::array()}};
    for (const UiElement* e : hud) report["hud"][e->GetObject().Path()] = RectJson(e->ScreenRect());
    const Camera* camera = Camera::Main(scene);
    if (!camera) return report;
    const auto seen = [&](const Object& o) {
        const glm::vec3 s = camera->WorldToScreen(o.Position());
        return Json::array({s.x, s.y, s.z});
    };
    if (Character* player = Character::s.get()) report["player"] = seen(player->GetObject());
    scene.ForEachObject([&](Object& o) {
        if (!o.ActiveInHierarchy()) return;
        // With several goals in the scene, the last active one that chooses a pad sets nextPad.
        if (const auto* goal = o.Get<NextGoal>())
            if (const PurchasePad* pad = goal->ChooseGoal())
                report["nextPad"] = {{"path", pad->GetObject().Path()}, {"at", seen(pad->GetObject())}};
        if (!o.Get<PurchasePad>() && !o.Get<PickZone>() && !o.Get<PlaceZone>()) return;
        const glm::vec3 s = camera->WorldToScreen(o.Position());
        // Tests the object's position alone, not its extent. An object under two overlapping
        // elements is listed once for each.
        for (const UiElement* e : hud)
            if (s.z > 0 && e->ScreenRect().Contains(glm::vec2(s))) report["underHud"].push_back(o.Path());
    });
    return report;
}

}  // namespace sunbed
