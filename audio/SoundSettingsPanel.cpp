/*
 * Forwards the panel's opening and closing to the single audio manager, and does nothing while
 * there is none.
 */
#include "audio/SoundSettingsPanel.h"

#include "audio/AudioManager.h"

namespace sunbed {

void SoundSettingsPanel::WhenEnabled() {
    if (AudioManager::s) AudioManager::s->UpdateMasterVolume();
}

void SoundSettingsPanel::WhenDisabled() {
    if (!AudioManager::s) return;
    AudioManager::s->SetSfxVolumeForSave();
    AudioManager::s->SetMusicVolumeForSave();
}

}  // namespace sunbed
