/*
 * Adds the three sound behaviours to the component registry that the caller passes in.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "audio/SettingsMenu.h"
#include "audio/SoundSettingsPanel.h"

namespace sunbed {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioManager>();
    registry.Add<SoundSettingsPanel>();
    registry.Add<SettingsMenu>();
}

}  // namespace sunbed
