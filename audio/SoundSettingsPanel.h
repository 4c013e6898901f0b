#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Sits on the settings panel: opening it shows the remembered levels on the sliders, closing it
/// keeps the levels the player set (the sliders themselves drive the mixer while it is open).
class SoundSettingsPanel : public Behaviour {
    SUNBED_COMPONENT(SoundSettingsPanel)
public:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace sunbed
