/*
 * Reflects the full-screen flag and, while it is set, replaces the element's own rectangle with
 * one spanning the scene's screen size.
 */
#include "platform/ui/UiPanel.h"

#include "platform/scene/Scene.h"

namespace sunbed {

void UiPanel::Reflect(Reflector& r) {
    UiElement::Reflect(r);
    r.Field("fullScreen", fullScreen);
}

UiRect UiPanel::ScreenRect() const {
    if (!fullScreen) return UiElement::ScreenRect();
    return {glm::vec2(0.0f), GetScene().screenSize};
}

}  // namespace sunbed
