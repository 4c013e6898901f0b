/*
 * Adds the sprite and its fill amount to the fields reflected by the base element.
 */
#include "platform/ui/UiImage.h"

namespace sunbed {

void UiImage::Reflect(Reflector& r) {
    UiElement::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("fillAmount", fillAmount);
}

}  // namespace sunbed
