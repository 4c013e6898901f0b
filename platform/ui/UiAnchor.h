#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace sunbed {

class UiCanvas;

/// Pins a child of a screen canvas to a point of the screen's safe area, so a corner's HUD stays
/// in its corner on every screen shape: `anchor` is that point as a fraction of the safe area from
/// its bottom-left corner, `offset` the object's distance from it in layout units. Its canvas places
/// it every frame.
class UiAnchor : public Component {
    SUNBED_COMPONENT(UiAnchor)

public:
    glm::vec2 anchor{0.5f};
    glm::vec2 offset{0.0f};

    void Reflect(Reflector& r) override;
    /// Moves the object to its point of the canvas's safe area.
    void Place(const UiCanvas& canvas);
};

}  // namespace sunbed
