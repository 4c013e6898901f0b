#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/UiElement.h"

namespace sunbed {

/// A sprite in the UI, tinted by the element's colour; `fillAmount` shows its left part only.
class UiImage : public UiElement {
    SUNBED_COMPONENT(UiImage)

public:
    Sprite sprite = Sprite::Square;
    float fillAmount = 1.0f;

    void Reflect(Reflector& r) override;
    void SetSprite(Sprite s) { sprite = s; }
    Sprite GetSprite() const { return sprite; }
};

}  // namespace sunbed
