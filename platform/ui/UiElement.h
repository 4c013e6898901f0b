#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Maths.h"
#include "platform/scene/Component.h"

namespace sunbed {

class UiCanvas;

/// A rectangle on the screen, in pixels from the bottom-left corner.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    glm::vec2 Size() const { return max - min; }
};

/// A UI element. Under a screen canvas its object's world x and y are its pixel position and its
/// size is in pixels times the object's scale; anywhere else it stands in the world, its size in
/// world units times the object's scale (price labels above pads).
class UiElement : public Component {
public:
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};  // the point of the rectangle at the object's position, 0..1 from the bottom-left
    Color color{1.0f};
    bool raycastTarget = false;  // takes the touches that land on it, hiding what lies below

    void Reflect(Reflector& r) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// The screen canvas above it, or null for an element in the world.
    UiCanvas* ScreenCanvas() const;
    /// Its rectangle in screen pixels (for an element under a screen canvas).
    virtual UiRect ScreenRect() const;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    // Touches routed to it by its canvas: the press that hit it, then that touch's drags and release.
    virtual void HandlePress(const PointerEvent&) {}
    virtual void HandleDrag(const PointerEvent&) {}
    virtual void HandleRelease(const PointerEvent&) {}
};

}  // namespace sunbed
