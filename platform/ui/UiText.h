#pragma once

#include <string>

#include "platform/ui/UiElement.h"

namespace sunbed {

/// A line of text; on the screen its font size is in pixels, in the world in world units.
class UiText : public UiElement {
    SUNBED_COMPONENT(UiText)

public:
    enum class Alignment { Left, Centre, Right };

    std::string text;
    float fontSize = 32.0f;
    Alignment alignment = Alignment::Centre;
    bool outline = true;  // a dark rim that keeps the text readable on sand and sea

    void Reflect(Reflector& r) override;
    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }
};

}  // namespace sunbed
