/*
 * Adds the sound subsystem's four behaviour types to a component registry, so a new one needs its
 * own line here.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "audio/SettingsMenu.h"
#include "audio/SoundSettingsPanel.h"
#include "audio/Vibration.h"

namespace sunbed {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioManager>();
    registry.Add<SoundSettingsPanel>();
    registry.Add<SettingsMenu>();
    registry.Add<Vibration>();
}

}  // namespace sunbed
