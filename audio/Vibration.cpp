/*
 * Turns a cause into a buzz length and sends it on a static signal, so askers need no instance and
 * listeners no reference to one. The `on` switch gates every request; a tap on it goes through
 * Toggle, which stores the choice, while SetOn alone writes nothing.
 */
#include "audio/Vibration.h"

#include "audio/AudioManager.h"

namespace sunbed {

void Vibration::Reflect(Reflector& r) {
    r.Field("purchaseMilliseconds", purchaseMilliseconds);
    r.Field("fullStackMilliseconds", fullStackMilliseconds);
    r.Field("switchButton", switchButton);
    r.Field("switchText", switchText);
    r.State("on", on);
    r.State("buzzes", buzzes);
}

void Vibration::Create() {
    if (!ClaimSlot(s, *this)) return;
    if (switchButton) switchButton->onPress.Listen(*this, [this](const PointerEvent&) { Toggle(); });
    ShowSwitch();
}

void Vibration::Buzz(Cause cause) {
    Vibration* self = s.get();
    if (!self || !self->on) return;
    // Counts requests sent, whether or not anything listens on `buzzed`.
    ++self->buzzes;
    buzzed.Send(cause == Cause::kPurchase ? self->purchaseMilliseconds : self->fullStackMilliseconds);
}

void Vibration::Toggle() {
    SetOn(!on);
    if (AudioManager::s) AudioManager::s->StoreVolumeSettings();  // it keeps the file of the sound levels
}

void Vibration::SetOn(bool isOn) {
    on = isOn;
    ShowSwitch();
}

void Vibration::ShowSwitch() {
    if (switchText) switchText->SetText(on ? "Vibration: on" : "Vibration: off");
}

}  // namespace sunbed
