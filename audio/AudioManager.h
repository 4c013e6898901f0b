#pragma once

#include <string>
#include <vector>

#include "audio/Clip.h"
#include "audio/Sound.h"
#include "audio/VolumeSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"

namespace sunbed {

/// The one place where the game makes sound. Other parts ask for a clip of `Clip`; the manager
/// looks it up in its sound table, takes a source from a fixed pool of 31, prepares it and plays
/// one of the clip's variants. Music plays on the pool's last source. Two sliders set the effect
/// and music levels through the mixer, in decibels, and two icons show whether each is muted.
///
/// The settings panel drives it like this:
///  - opening the panel: UpdateMasterVolume (the sliders show the remembered levels);
///  - the sliders' change events, wired at creation: UpdateSoundSlider, and UpdateMusicSlider followed
///    by PlayMusic when the music comes back from muted, so that it restarts from its top;
///  - closing the panel: SetSfxVolumeForSave, then SetMusicVolumeForSave (remembered across launches).
class AudioManager : public Behaviour {
    SUNBED_COMPONENT(AudioManager)
public:
    using Clip = sunbed::Clip;

    static constexpr size_t kPoolSize = 31;        ///< sources under audioSourcesParent
    static constexpr float kMutedLevel = 0.0001f;  ///< the sliders' bottom, -80 dB

    static inline Ref<AudioManager> s;  ///< the single instance

    std::vector<Sound> sounds;                          ///< the sound table
    std::vector<Ref<AudioSource>> genericAudioSources;  ///< the pool, filled at creation
    Ref<Object> audioSourcesParent;                     ///< parent of the 31 source objects
    int32_t currentGenericSource = 0;                   ///< the last index taken by rotation
    Ref<AudioSource> musicSource;                       ///< child 30 of the sources' parent
    Ref<AudioMixer> masterMixer;                        ///< holds the exposed volume parameters
    float currentMusicVolume = 0.0001f;                 ///< remembered music level, in decibels
    float currentSfxVolume = 0.0001f;                   ///< remembered effect level, in decibels
    std::vector<Sprite> musicOnOff, soundOnOff;         ///< icon sprites: 0 on, 1 muted
    Ref<UiImage> musicPic, soundPic;                    ///< the two icons
    Ref<UiSlider> sfxSlider, musicSlider;               ///< linear levels, 0.0001 to 1

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;

    /// Plays a clip from the pool (or the music source for music); the call every other part makes.
    void PlaySound(Clip clip);
    /// Plays a clip on a given source, always as a one-shot; the rotation does not move.
    void PlaySound(Clip clip, AudioSource& src);
    void PlayMusic() { PlaySound(Clip::AmbienceMusic); }
    /// Advances the rotation over sources 0 to 27 and returns the new index.
    int32_t GetSourceNumber();
    /// The first of sources 0 to 26 that is idle or already fits the entry, else source 27.
    AudioSource* CheckIfPlayingOrSameVolume(const Sound& data);
    void RandomizeSound(AudioSource& source, const Sound& data);
    void DefaultSound(AudioSource& src);

    void SetSfxVolume(float sfxLevel);
    void SetMusicVolume(float musiclLevel);
    void UpdateSoundSlider();
    void UpdateMusicSlider();
    void SetSfxVolumeForSave();
    void SetMusicVolumeForSave();
    void UpdateMasterVolume();
    void SoundMuted();
    void SoundUnmuted();
    void MusicMuted();
    void MusicUnMuted();
    /// Writes the levels and the menu's switches into the file that the next launch reads.
    void StoreVolumeSettings() const;

private:
    const Sound* Entry(Clip clip) const;
    void Prepare(AudioSource& source, const Sound& data);
    ClipRef Variant(const Sound& data);
    void ListenToSliders();
    void MusicSliderMoved();
    void ShowSfxIcon();
    void ShowMusicIcon();
    void RestoreVolumeSettings();

    bool musicMuted_ = false;  // what the music icon shows, so raising the slider from muted restarts the music
    VolumeSettings read_;      // as the file had them: a switch with no owner in this scene keeps its value
};

}  // namespace sunbed
