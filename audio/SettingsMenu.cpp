/*
 * Runs the settings menu from touches: taps open it, close it and flip the goal arrow's switch.
 * Open, Close and Toggle all end in Show, which keeps `open`, the menu group and the scene's
 * standstill in step. A tap on the switch both changes and stores the choice, while
 * SetGoalPointerOn only changes and displays it, so restoring a remembered choice writes no file.
 */
#include "audio/SettingsMenu.h"

#include "audio/AudioManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sunbed {

void SettingsMenu::Reflect(Reflector& r) {
    r.Field("menu", menu);
    r.Field("closeButton", closeButton);
    r.Field("outsideTouch", outsideTouch);
    r.Field("storageNote", storageNote);
    r.Field("pointerSwitch", pointerSwitch);
    r.Field("pointerSwitchText", pointerSwitchText);
    r.State("open", open);
    r.State("goalPointerOn", goalPointerOn);
}

void SettingsMenu::Create() {
    // An instance that does not get the slot leaves before it listens to anything.
    if (!ClaimSlot(s, *this)) return;
    // The button is a touch area on this object; presses act at once, releases do nothing.
    if (UiPanel* button = GetObject().Get<UiPanel>())
        button->onPress.Listen(*this, [this](const PointerEvent&) { Open(); });
    // Either closer may be unset in the scene; the loop then wires up just the other.
    for (UiPanel* closer : {closeButton.get(), outsideTouch.get()})
        if (closer) closer->onPress.Listen(*this, [this](const PointerEvent&) { Close(); });
    if (pointerSwitch) pointerSwitch->onPress.Listen(*this, [this](const PointerEvent&) { ToggleGoalPointer(); });
    ShowPointerSwitch();
}

void SettingsMenu::Open() { Show(true); }

void SettingsMenu::Close() { Show(false); }

void SettingsMenu::Toggle() { Show(!open); }

void SettingsMenu::ShowStorageNote() {
    if (Object* note = storageNote.get()) note->SetActive(true);
}

void SettingsMenu::ToggleGoalPointer() {
    SetGoalPointerOn(!goalPointerOn);
    if (AudioManager::s) AudioManager::s->StoreVolumeSettings();  // it keeps the file of the settings
}

void SettingsMenu::SetGoalPointerOn(bool on) {
    goalPointerOn = on;
    ShowPointerSwitch();
}

bool SettingsMenu::GoalPointerOn() { return !s || s->goalPointerOn; }

void SettingsMenu::ShowPointerSwitch() {
    if (pointerSwitchText) pointerSwitchText->SetText(goalPointerOn ? "Goal arrow: on" : "Goal arrow: off");
}

// The standstill is assigned, not counted, so Show(false) ends it whoever began it. Repeating a
// state does no harm.
void SettingsMenu::Show(bool shown) {
    open = shown;
    if (Object* group = menu.get()) group->SetActive(shown);
    GetScene().standStill = shown;
}

}  // namespace sunbed
