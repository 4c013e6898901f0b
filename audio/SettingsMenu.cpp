#include "audio/SettingsMenu.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sunbed {

void SettingsMenu::Reflect(Reflector& r) {
    r.Field("menu", menu);
    r.Field("closeButton", closeButton);
    r.Field("outsideTouch", outsideTouch);
    r.Field("storageNote", storageNote);
    r.State("open", open);
}

void SettingsMenu::Create() {
    if (!ClaimSlot(s, *this)) return;
    // The button is a touch area on this object; presses act at once, releases do nothing.
    if (UiPanel* button = GetObject().Get<UiPanel>())
        button->onPress.Listen(*this, [this](const PointerEvent&) { Open(); });
    for (UiPanel* closer : {closeButton.get(), outsideTouch.get()})
        if (closer) closer->onPress.Listen(*this, [this](const PointerEvent&) { Close(); });
}

void SettingsMenu::Open() { Show(true); }

void SettingsMenu::Close() { Show(false); }

void SettingsMenu::Toggle() { Show(!open); }

void SettingsMenu::ShowStorageNote() {
    if (Object* note = storageNote.get()) note->SetActive(true);
}

void SettingsMenu::Show(bool shown) {
    open = shown;
    if (Object* group = menu.get()) group->SetActive(shown);
    GetScene().standStill = shown;
}

}  // namespace sunbed
