/*
 * Reflects the text with its size, alignment and outline after the base element's fields.
 */
#include "platform/ui/UiText.h"

namespace sunbed {

void UiText::Reflect(Reflector& r) {
    UiElement::Reflect(r);
    r.Field("text", text);
    r.Field("fontSize", fontSize);
    r.Field("alignment", alignment);
    r.Field("outline", outline);
}

}  // namespace sunbed
