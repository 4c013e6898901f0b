#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"

namespace sunbed {

/// The settings button in a corner of the screen and the settings menu it opens. While the menu is
/// open the game stands still (only the menu lives); its close button, a tap outside it and the
/// settings key close it again. Where the saved game may be lost (a browser that may clear the site's
/// storage) the menu says so in a line of its own. Its switch for the next goal's arrow is kept with the
/// sound levels; the arrow asks `GoalPointerOn`.
class SettingsMenu : public Behaviour {
    SUNBED_COMPONENT(SettingsMenu)

public:
    static inline Ref<SettingsMenu> s;  ///< the single instance

    Ref<Object> menu;            // the menu group: a full-screen backdrop and the panel above it
    Ref<UiPanel> closeButton;    // on the panel
    Ref<UiPanel> outsideTouch;   // the backdrop: a tap that misses the panel lands here
    Ref<Object> storageNote;     // hidden until ShowStorageNote
    Ref<UiPanel> pointerSwitch;  // a tap turns the next goal's arrow on or off
    Ref<UiText> pointerSwitchText;
    bool open = false;
    bool goalPointerOn = true;

    void Reflect(Reflector& r) override;
    void Create() override;

    void Open();
    void Close();
    /// The settings key of a keyboard.
    void Toggle();
    /// The saved game may be cleared by someone else (a browser short of space): the menu says so.
    void ShowStorageNote();
    /// The arrow's switch; the choice is written at once.
    void ToggleGoalPointer();
    /// Sets the switch and shows it (the remembered choice at launch).
    void SetGoalPointerOn(bool on);
    /// Whether the player wants the next goal's arrow: on where there is no menu.
    static bool GoalPointerOn();

private:
    void Show(bool shown);
    void ShowPointerSwitch();
};

}  // namespace sunbed
