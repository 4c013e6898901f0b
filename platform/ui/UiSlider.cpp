/*
 * Turns a touch's horizontal screen position into a value in the slider's range; touches and
 * direct calls both go through SetValue, which sends the change event.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>

namespace sunbed {

void UiSlider::Reflect(Reflector& r) {
    UiElement::Reflect(r);
    r.Field("minValue", minValue);
    r.Field("maxValue", maxValue);
    r.Field("value", value);
    r.Field("backgroundColor", backgroundColor);
    r.Field("fillColor", fillColor);
}

void UiSlider::SetValue(float v) {
    // Sorting the bounds keeps std::clamp valid for a reversed range, where minValue is the
    // larger.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (v == value) return;
    value = v;
    onValueChanged.Send(value);
}

float UiSlider::Fraction() const { return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue); }

void UiSlider::SetFromScreen(const glm::vec2& p) {
    const UiRect rect = ScreenRect();
    const float width = rect.Size().x;
    // A rectangle without width counts as the left end, avoiding a division by zero.
    const float t = width > 0 ? std::clamp((p.x - rect.min.x) / width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace sunbed
