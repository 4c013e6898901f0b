/*
 * Turns an anchor fraction and a layout offset into the object's world position, in pixels.
 */
#include "platform/ui/UiAnchor.h"

#include <glm/common.hpp>

#include "platform/scene/Object.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiElement.h"

namespace sunbed {

void UiAnchor::Reflect(Reflector& r) {
    r.Field("anchor", anchor);
    r.Field("offset", offset);
}

void UiAnchor::Place(const UiCanvas& canvas) {
    const UiRect safe = canvas.SafeRect();
    // For a safe area 0 to 1080 wide, anchor 1, offset -50 and scale 2, x is 1080 - 100 = 980.
    const glm::vec2 pixel = glm::mix(safe.min, safe.max, anchor) + offset * canvas.ScaleFactor();
    GetObject().SetPosition({pixel.x, pixel.y, GetObject().Position().z});
}

}  // namespace sunbed
