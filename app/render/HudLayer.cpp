/*
 * Paints UI elements through ImGui's background draw list. Paint first draws the elements that
 * stand in the world, sorted from far to near, then walks each screen-space canvas as a tree, so
 * that the canvases lie on top. Both ways end in PaintElement, which asks Place for the four
 * screen corners and picks the drawing by the element's type. Positions come in as pixels with y
 * upwards from the play area's origin, and ToImGui turns them into ImGui's coordinates.
 */
#include "app/render/HudLayer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/render/DrawList.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderingSystem.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace sunbed {

namespace {

ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

ImVec2 Lerp(const ImVec2& a, const ImVec2& b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

// Shifts from the play area to the window, flips y and divides by the pixel scale: in a window 960
// high with scale 2 and the area at the origin, y = 100 becomes (960 - 100) / 2 = 430.
ImVec2 HudLayer::ToImGui(const glm::vec2& p) const {
    const glm::vec2 window = p + glm::vec2(area_.origin);
    return {window.x / pixelScale_.x, (windowHeight_ - window.y) / pixelScale_.y};
}

bool HudLayer::Place(const UiElement& element, const Camera* camera, Placement& out) const {
    const Object& o = element.GetObject();
    const glm::vec2 lo = -element.pivot * element.size, hi = (glm::vec2(1.0f) - element.pivot) * element.size;
    // Bottom left, bottom right, top right, top left, with y upwards. PaintElement relies on this
    // order.
    const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    if (element.ScreenCanvas()) {
        for (int i = 0; i < 4; ++i) out.corners[i] = ToImGui(glm::vec2(o.TransformPoint(glm::vec3(local[i], 0.0f))));
        out.pixelsPerUnit = o.LossyScale().y;
        return true;
    }
    if (!camera) return false;
    // In the world: a flat card facing the screen, as large as the camera sees it at that distance.
    const glm::vec3 centre = camera->WorldToScreen(o.Position());
    // The division by depth below needs a point in front of the camera; at or behind the near
    // plane nothing is placed.
    if (centre.z <= camera->nearClip) return false;
    // The number of pixels one unit covers at distance 1. With 960 pixels and a 60 degree field of
    // view that is about 831, so at distance 10 a unit covers about 83.
    const float focal = camera->PixelHeight() / (2.0f * std::tan(glm::radians(camera->fieldOfView) / 2.0f));
    out.pixelsPerUnit = focal / centre.z * o.LossyScale().y;
    for (int i = 0; i < 4; ++i) out.corners[i] = ToImGui(glm::vec2(centre) + local[i] * out.pixelsPerUnit);
    return true;
}

void HudLayer::PaintElement(const UiElement& element, const Camera* camera) {
    Placement at;
    if (!Place(element, camera, at)) return;
    const ImVec2* c = at.corners;
    if (const auto* image = dynamic_cast<const UiImage*>(&element)) {
        if (image->sprite == Sprite::None || image->color.a <= 0.0f) return;
        const glm::vec4 uv = SpriteUv(image->sprite);
        const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        // The texture is cut at the same fraction as the quad, so a fill of 0.25 shows the left
        // quarter of the picture instead of squeezing it.
        const float u1 = uv.x + (uv.z - uv.x) * fill;
        // ImGui's quad runs from the top-left corner clockwise on the screen.
        draw_->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlas_)), c[3], Lerp(c[3], c[2], fill),
                            Lerp(c[0], c[1], fill), c[0], ImVec2(uv.x, uv.y), ImVec2(u1, uv.y), ImVec2(u1, uv.w),
                            ImVec2(uv.x, uv.w), ToImColor(image->color));
    } else if (const auto* text = dynamic_cast<const UiText*>(&element)) {
        if (text->text.empty() || !font_ || text->color.a <= 0.0f) return;
        const float size = text->fontSize * at.pixelsPerUnit / pixelScale_.y;
        const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, text->text.c_str());
        const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                    right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        const float middle = (c[0].y + c[2].y) / 2;
        float x = (left + right - extent.x) / 2;
        if (text->alignment == UiText::Alignment::Left) x = left;
        if (text->alignment == UiText::Alignment::Right) x = right - extent.x;
        const ImVec2 pos{std::round(x), std::round(middle - extent.y / 2)};
        if (text->outline) {
            // The rim is a 36-unit text's size / 18 = 2 wide and at least 1 for small text.
            const float d = std::max(1.0f, size / 18.0f);
            const ImU32 rim = ToImColor({0.05f, 0.1f, 0.2f, 0.75f * text->color.a});
            for (int k = 0; k < 8; ++k) {
                // Eight copies, an eighth of a turn apart, go under the real text, which must be
                // added after them.
                const float a = k * 0.785398f;
                draw_->AddText(font_, size, ImVec2(pos.x + std::cos(a) * d, pos.y + std::sin(a) * d), rim,
                               text->text.c_str());
            }
        }
        draw_->AddText(font_, size, pos, ToImColor(text->color), text->text.c_str());
    } else if (const auto* slider = dynamic_cast<const UiSlider*>(&element)) {
        // Flipping y swaps top and bottom, so the box is rebuilt from two opposite corners with
        // min and max.
        const ImVec2 lo{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
            hi{std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
        const float mid = (lo.y + hi.y) / 2, half = (hi.y - lo.y) * 0.18f;
        const float x = lo.x + (hi.x - lo.x) * std::clamp(slider->Fraction(), 0.0f, 1.0f);
        draw_->AddRectFilled({lo.x, mid - half}, {hi.x, mid + half}, ToImColor(slider->backgroundColor), half);
        draw_->AddRectFilled({lo.x, mid - half}, {x, mid + half}, ToImColor(slider->fillColor), half);
        draw_->AddCircleFilled({x, mid}, (hi.y - lo.y) * 0.4f, ToImColor(slider->color), 24);
    } else if (element.color.a > 0.0f) {
        draw_->AddQuadFilled(c[3], c[2], c[1], c[0], ToImColor(element.color));
    }
}

// Paints an object's own elements before its children, so children cover their parent and later
// siblings cover earlier ones. An inactive child takes its whole subtree with it.
void HudLayer::PaintTree(const Object& object, const Camera* camera) {
    for (const auto& component : object.Components())
        if (auto* e = dynamic_cast<const UiElement*>(component.get()); e && e->IsActiveAndEnabled())
            PaintElement(*e, camera);
    for (const auto& child : object.Children())
        if (child->ActiveSelf()) PaintTree(*child, camera);
}

// The live list's order changes as elements come and go, so it says nothing about what lies on top.
void HudLayer::PaintWorld(const RenderingSystem& rendering, const Camera* camera) {
    worldCards_.clear();
    rendering.uiElements.ForEach([&](const UiElement& e) {
        // Elements on a screen canvas are reached through PaintTree instead and would otherwise be
        // painted twice.
        if (e.ScreenCanvas()) return;
        int depth = 0;
        for (const Object* o = e.GetObject().Parent(); o; o = o->Parent()) ++depth;
        const float distance = camera ? camera->WorldToScreen(e.GetObject().Position()).z : 0.0f;
        worldCards_.push_back({&e, distance, depth});
    });
    // Farther cards come first, so nearer ones cover them. At equal distance the element with
    // fewer ancestors comes first, which puts a parent beneath a child at the same place.
    std::sort(worldCards_.begin(), worldCards_.end(), [](const WorldCard& a, const WorldCard& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.depth < b.depth;
    });
    for (const WorldCard& card : worldCards_) PaintElement(*card.element, camera);
}

void HudLayer::Paint(const Scene& scene, const Camera* camera) {
    const RenderingSystem* rendering = scene.System<RenderingSystem>();
    if (!rendering) return;
    // Fetched anew on each call, as ImGui refills this list every frame; an ImGui frame must have
    // been started.
    draw_ = ImGui::GetBackgroundDrawList();
    PaintWorld(*rendering, camera);
    rendering->canvases.ForEach([&](const UiCanvas& canvas) {
        if (canvas.screenSpace) PaintTree(canvas.GetObject(), camera);
    });
}

}  // namespace sunbed
