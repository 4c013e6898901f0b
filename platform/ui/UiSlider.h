#pragma once

#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace sunbed {

/// A horizontal slider; dragging it or setting its value sends a change event.
class UiSlider : public UiElement {
    SUNBED_COMPONENT(UiSlider)

public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 1.0f;
    Color backgroundColor{0.2f, 0.2f, 0.25f, 0.8f};
    Color fillColor{0.35f, 0.75f, 1.0f, 1.0f};  // the handle is drawn in the element's colour

    UiEvent<float> onValueChanged;

    UiSlider() { raycastTarget = true; }
    void Reflect(Reflector& r) override;
    /// Clamps to the range; a change sends the event with the new value.
    void SetValue(float v);
    float GetValue() const { return value; }
    /// Where the value sits in the range, 0..1.
    float Fraction() const;

    void HandlePress(const PointerEvent& e) override { SetFromScreen(e.position); }
    void HandleDrag(const PointerEvent& e) override { SetFromScreen(e.position); }

private:
    void SetFromScreen(const glm::vec2& p);
};

}  // namespace sunbed
