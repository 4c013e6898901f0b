#pragma once

#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace sunbed {

/// A touch area (the joystick's full-screen panel): it reports the press that lands on it, then
/// that touch's drags and its release, each with the touch's screen position.
class UiPanel : public UiElement {
    SUNBED_COMPONENT(UiPanel)

public:
    bool fullScreen = true;  // covers the whole screen whatever its size

    UiEvent<const PointerEvent&> onPress;
    UiEvent<const PointerEvent&> onDrag;
    UiEvent<const PointerEvent&> onRelease;

    UiPanel() {
        raycastTarget = true;
        color.a = 0.0f;  // a touch area shows nothing unless a scene gives it a colour
    }
    void Reflect(Reflector& r) override;
    UiRect ScreenRect() const override;
    void HandlePress(const PointerEvent& e) override { onPress.Send(e); }
    void HandleDrag(const PointerEvent& e) override { onDrag.Send(e); }
    void HandleRelease(const PointerEvent& e) override { onRelease.Send(e); }
};

}  // namespace sunbed
