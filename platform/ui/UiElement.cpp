/*
 * Keeps an element listed with the rendering system while it is enabled, and derives its pixel
 * rectangle, which the canvas uses to find what a touch hits.
 */
#include "platform/ui/UiElement.h"

#include "platform/render/RenderingSystem.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiCanvas.h"

namespace sunbed {

void UiElement::Reflect(Reflector& r) {
    r.Field("size", size);
    r.Field("pivot", pivot);
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

void UiElement::WhenEnabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->uiElements.Add(*this);
}

void UiElement::WhenDisabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->uiElements.Remove(*this);
}

UiCanvas* UiElement::ScreenCanvas() const {
    UiCanvas* canvas = GetObject().GetInParent<UiCanvas>();
    return canvas && canvas->screenSpace ? canvas : nullptr;
}

UiRect UiElement::ScreenRect() const {
    const Object& o = GetObject();
    const glm::vec2 extent = size * glm::vec2(o.LossyScale());
    // Size 100 x 40 at scale 2 with a centred pivot at (300, 200) spans (200, 160) to (400, 240).
    const glm::vec2 min = glm::vec2(o.Position()) - pivot * extent;
    return {min, min + extent};
}

}  // namespace sunbed
