#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Signal.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"

namespace sunbed {

/// Short buzzes of the device on a purchase, a hire and a full stack, and the switch in the settings
/// menu that turns them off; the sound manager remembers the switch with the sound levels. The game only
/// asks: a runner whose device can vibrate (a phone's browser) listens on `buzzed`.
class Vibration : public Behaviour {
    SUNBED_COMPONENT(Vibration)

public:
    /// What a buzz answers.
    enum class Cause {
        kPurchase,   ///< a purchase or a hire completed
        kFullStack,  ///< the player's stack just became full
    };

    static inline Ref<Vibration> s;  ///< the single instance
    /// Each buzz the device should make, with its length in milliseconds.
    static inline Signal<int32_t> buzzed;

    int32_t purchaseMilliseconds = 40;
    int32_t fullStackMilliseconds = 20;
    Ref<UiPanel> switchButton;  // in the settings menu: a tap turns vibration on or off
    Ref<UiText> switchText;     // says which it is
    bool on = true;
    int32_t buzzes = 0;  // asked of the device in this run

    void Reflect(Reflector& r) override;
    void Create() override;

    /// A buzz for `cause`, if there is a live instance and the player left vibration on.
    static void Buzz(Cause cause);
    /// The settings menu's switch; the choice is written at once.
    void Toggle();
    /// Turns vibration on or off and shows it on the switch (the remembered choice at launch).
    void SetOn(bool isOn);

private:
    void ShowSwitch();
};

}  // namespace sunbed
