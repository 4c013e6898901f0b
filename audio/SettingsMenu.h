#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiPanel.h"

namespace sunbed {

/// The settings button in a corner of the screen and the settings menu it opens. While the menu is
/// open the game stands still (only the menu lives); its close button, a tap outside it and the
/// settings key close it again. Where the saved game may be lost (a browser that may clear the site's
/// storage) the menu says so in a line of its own.
class SettingsMenu : public Behaviour {
    SUNBED_COMPONENT(SettingsMenu)

public:
    static inline Ref<SettingsMenu> s;  ///< the single instance

    Ref<Object> menu;           // the menu group: a full-screen backdrop and the panel above it
    Ref<UiPanel> closeButton;   // on the panel
    Ref<UiPanel> outsideTouch;  // the backdrop: a tap that misses the panel lands here
    Ref<Object> storageNote;    // hidden until ShowStorageNote
    bool open = false;

    void Reflect(Reflector& r) override;
    void Create() override;

    void Open();
    void Close();
    /// The settings key of a keyboard.
    void Toggle();
    /// The saved game may be cleared by someone else (a browser short of space): the menu says so.
    void ShowStorageNote();

private:
    void Show(bool shown);
};

}  // namespace sunbed
