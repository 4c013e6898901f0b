/*
 * Fits a screen canvas to the screen and passes touches on to its elements. The fit is redone
 * every frame, so a turned or resized screen needs no event. A press looks for the topmost element
 * and remembers it in pressed_; drags and the release go to that element, wherever the finger has
 * moved since.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <functional>
#include <glm/common.hpp>

#include "platform/render/RenderingSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/ReflectRef.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiElement.h"

namespace sunbed {

void UiCanvas::Reflect(Reflector& r) {
    r.Field("screenSpace", screenSpace);
    r.Field("referenceSize", referenceSize);
}

void UiCanvas::Create() { FitScreen(); }
void UiCanvas::EachFrame() { FitScreen(); }

void UiCanvas::WhenEnabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->canvases.Add(*this);
}

void UiCanvas::WhenDisabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->canvases.Remove(*this);
    pressed_ = nullptr;
}

float UiCanvas::ScaleFactor() const {
    const glm::vec2 screen = GetScene().screenSize;
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1.0f;
    // A 540x960 layout on a 1920x1080 screen is turned: the screen counts as 1080x1920 and the
    // scale is 2. Unturned it would be min(3.56, 1.125) = 1.125.
    const bool turned = (screen.x > screen.y) != (referenceSize.x > referenceSize.y);
    const glm::vec2 upright = turned ? glm::vec2(screen.y, screen.x) : screen;
    return std::min(upright.x / referenceSize.x, upright.y / referenceSize.y);
}

UiRect UiCanvas::SafeRect() const {
    const Scene& scene = GetScene();
    const glm::vec4 inset = glm::max(scene.safeArea, glm::vec4(0.0f));  // top, right, bottom, left
    const glm::vec2 min{inset.w, inset.z};
    // Insets larger than the screen give an empty rectangle, never one with max below min.
    return {min, glm::max(min, scene.screenSize - glm::vec2(inset.y, inset.x))};
}

void UiCanvas::FitScreen() {
    if (!screenSpace) return;
    Object& o = GetObject();
    o.SetPosition(glm::vec3(0.0f));
    o.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The canvas's own pose is set before the anchors run: they place children in world pixels,
    // and a later change of the parent would shift them.
    o.SetLocalScale(glm::vec3(ScaleFactor()));
    for (const auto& child : o.Children())
        if (auto* anchor = child->Get<UiAnchor>()) anchor->Place(*this);
}

UiElement* UiCanvas::Hit(const glm::vec2& screenPoint) const {
    UiElement* top = nullptr;
    // Parents are visited before their children and siblings in order, and each match overwrites
    // the last, so the element found last wins. An inactive child hides its whole subtree from the
    // search.
    std::function<void(const Object&)> visit = [&](const Object& o) {
        for (const auto& c : o.Components())
            if (auto* e = dynamic_cast<UiElement*>(c.get());
                e && e->raycastTarget && e->IsActiveAndEnabled() && e->ScreenRect().Contains(screenPoint))
                top = e;
        for (const auto& child : o.Children())
            if (child->ActiveSelf()) visit(*child);
    };
    if (screenSpace) visit(GetObject());
    return top;
}

void UiCanvas::PointerPress(const PointerEvent& e) {
    UiElement* hit = Hit(e.position);
    pressed_ = hit;
    if (hit) hit->HandlePress(e);
}

void UiCanvas::PointerDrag(const PointerEvent& e) {
    if (UiElement* p = pressed_.get(); p && p->IsActiveAndEnabled()) p->HandleDrag(e);
}

void UiCanvas::PointerRelease(const PointerEvent& e) {
    // Unlike a drag, the release also reaches an element disabled during the touch, so it can end
    // what its press began.
    UiElement* p = pressed_.get();
    pressed_ = nullptr;
    if (p) p->HandleRelease(e);
}

}  // namespace sunbed
