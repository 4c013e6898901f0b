#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiElement.h"

namespace sunbed {

/// The root of a UI tree. A screen canvas sits at the screen's bottom-left corner and scales its
/// children from the reference size to the screen, so layouts keep their look on every screen; its
/// children with a UiAnchor keep to their point of the screen's safe area. It routes each touch to
/// the topmost touchable element under it. A world canvas is a plain
/// object in the world (the items-needed display above a zone).
class UiCanvas : public Component {
    SUNBED_COMPONENT(UiCanvas)

public:
    bool screenSpace = true;
    glm::vec2 referenceSize{540.0f, 960.0f};  // the screen size the layout was made for

    void Reflect(Reflector& r) override;
    void Create() override;
    void EachFrame() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void PointerPress(const PointerEvent& e) override;
    void PointerDrag(const PointerEvent& e) override;
    void PointerRelease(const PointerEvent& e) override;

    /// Pixels per layout unit on the present screen: the reference size fitted to the screen turned
    /// upright, so the HUD is as large in landscape as in portrait.
    float ScaleFactor() const;
    /// The screen less its safe-area insets, in pixels.
    UiRect SafeRect() const;
    /// The topmost live element that takes touches at this screen point, or null; later siblings
    /// and children lie above earlier ones.
    UiElement* Hit(const glm::vec2& screenPoint) const;

private:
    void FitScreen();

    Ref<UiElement> pressed_;  // the element that took the touch in progress
};

}  // namespace sunbed
