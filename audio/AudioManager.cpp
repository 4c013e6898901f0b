/*
 * Plays the game's clips from a pool of audio sources and keeps the effect and music levels in
 * step between sliders, mixer, icons and a settings file. PlaySound finds the table entry, picks a
 * source by rotation or search, prepares it and plays one variant. Slider moves go to the mixer as
 * decibels and then to the icons, while the remembered levels change only through the ForSave
 * methods or when the file is read. Create must run before FirstFrame, which restores the levels
 * and starts the music. An instance that finds another in s keeps an empty pool and stays silent
 * in PlaySound(Clip).
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "audio/SettingsMenu.h"
#include "audio/Vibration.h"
#include "audio/VolumeSettings.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Maths.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/services/UserData.h"

namespace sunbed {

namespace {

// Level 1 is 0 dB, 0.1 is -20 dB and 0.0001 is -80 dB. A level of 0 has no finite value, which is
// why the sliders end just above it.
float LevelToDecibels(float level) { return 20.0f * Log10(level); }
// The mixer's floor is the sliders' bottom exactly, so a muted level comes back muted.
float DecibelsToLevel(float decibels) {
    // Returns the constant itself at the floor, because IsMuted compares exactly and a computed
    // power could differ in the last digit. Above the floor, -20 dB gives 0.1.
    return decibels <= kMixerFloorDb ? AudioManager::kMutedLevel : Pow(10.0f, decibels / 20.0f);
}
// A missing slider counts as not muted.
bool IsMuted(const Ref<UiSlider>& slider) { return slider && slider->GetValue() == AudioManager::kMutedLevel; }
void Show(const Ref<UiImage>& icon, const std::vector<Sprite>& sprites, size_t which) {
    if (icon && which < sprites.size()) icon->SetSprite(sprites[which]);
}

}  // namespace

void AudioManager::Reflect(Reflector& r) {
    r.Field("sounds", sounds);
    r.State("genericAudioSources", genericAudioSources);
    r.Field("audioSourcesParent", audioSourcesParent);
    r.State("currentGenericSource", currentGenericSource);
    r.State("musicSource", musicSource);
    r.Field("masterMixer", masterMixer);
    r.State("currentMusicVolume", currentMusicVolume);
    r.State("currentSfxVolume", currentSfxVolume);
    r.Field("musicOnOff", musicOnOff);
    r.Field("soundOnOff", soundOnOff);
    r.Field("musicPic", musicPic);
    r.Field("soundPic", soundPic);
    r.Field("sfxSlider", sfxSlider);
    r.Field("musicSlider", musicSlider);
}

// ----- creation and first frame

void AudioManager::Create() {
    if (s && s.get() != this) {
        Log().Write("More than 1 instance of AudioManager found");
        return;  // the second instance stays inert
    }
    s = this;
    // The pool has its full size even where children or their sources are missing; those slots
    // stay null, so users of a slot must test it.
    genericAudioSources.assign(kPoolSize, nullptr);
    for (size_t i = 0; i < kPoolSize && audioSourcesParent; ++i)
        if (Object* child = audioSourcesParent->Child(i)) genericAudioSources[i] = child->Get<AudioSource>();
    // The rotation steps before it returns, so the first sound is offered source 1, not 0.
    currentGenericSource = 0;
    Object* musicObject = audioSourcesParent ? audioSourcesParent->Child(kPoolSize - 1) : nullptr;
    musicSource = musicObject ? musicObject->Get<AudioSource>() : nullptr;
    currentMusicVolume = 0.0001f;  // decibels: restoring before anything was remembered puts the sliders at the top
    currentSfxVolume = 0.0001f;
    ListenToSliders();
}

// The sliders' change events, as the scene editor would wire them.
void AudioManager::ListenToSliders() {
    if (sfxSlider) sfxSlider->onValueChanged.Listen(*this, [this](float) { UpdateSoundSlider(); });
    if (musicSlider) musicSlider->onValueChanged.Listen(*this, [this](float) { MusicSliderMoved(); });
}

void AudioManager::FirstFrame() {
    if (s.get() != this) return;
    // The stored levels are applied before the music begins.
    RestoreVolumeSettings();
    PlaySound(Clip::AmbienceMusic);
}

// ----- playing

int32_t AudioManager::GetSourceNumber() {
    // With 31 sources this is 27: the index runs from 0 to 27 and then returns to 0. Sources 28 to
    // 30 are never handed out, which keeps the music source, 30, out of the rotation.
    const auto lastRotated = static_cast<int32_t>(genericAudioSources.size()) - 4;
    currentGenericSource = currentGenericSource < lastRotated ? currentGenericSource + 1 : 0;
    return currentGenericSource;
}

// A clip without an entry falls back on the first one in the table; null comes back only for an
// empty table. The pointer refers into sounds, so it must not outlive a change to that vector.
const Sound* AudioManager::Entry(Clip clip) const {
    if (sounds.empty()) return nullptr;
    auto it = std::find_if(sounds.begin(), sounds.end(), [clip](const Sound& e) { return e.sound == clip; });
    return it != sounds.end() ? &*it : &sounds.front();
}

void AudioManager::PlaySound(Clip clip) {
    if (genericAudioSources.empty()) return;  // an inert second instance
    AudioSource* candidate = genericAudioSources[static_cast<size_t>(GetSourceNumber())].get();
    const Sound* data = Entry(clip);
    if (!data) return;
    // The rotated source is kept only if its volume already equals the entry's and, for a plain
    // sound, its pitch is 1. A randomised sound leaves both slightly off, so such a source usually
    // sends the next plain sound to the search.
    if (!candidate || candidate->volume != data->volume || (!data->randomSound && candidate->Pitch() != 1.0f))
        candidate = CheckIfPlayingOrSameVolume(*data);
    if (!candidate) return;
    Prepare(*candidate, *data);
    // Music takes the candidate's turn but plays on its own source, with its own volume and group.
    AudioSource* player = data->music ? musicSource.get() : candidate;
    if (!player) return;
    ClipRef variant = Variant(*data);
    // Random entries play as one-shots, while the others replace the player's clip. Asking for the
    // music again therefore restarts it on its one source instead of layering a second copy.
    if (data->randomSound) {
        player->PlayOneShot(std::move(variant));
    } else {
        player->clip = std::move(variant);
        player->Play();
    }
}

void AudioManager::PlaySound(Clip clip, AudioSource& src) {
    const Sound* data = Entry(clip);
    if (!data) return;
    Prepare(src, *data);
    src.PlayOneShot(Variant(*data));
}

// Sets the volume first, since RandomizeSound then overwrites it while DefaultSound leaves it
// alone.
void AudioManager::Prepare(AudioSource& source, const Sound& data) {
    source.volume = data.volume;
    if (data.randomSound)
        RandomizeSound(source, data);
    else
        DefaultSound(source);
    source.output = data.mixer;
}

ClipRef AudioManager::Variant(const Sound& data) {
    if (data.clip.size() < 2) return data.clip.empty() ? nullptr : data.clip.front();
    // The index must stay below the size, so this relies on the integer Range leaving out its
    // upper bound. Entries with one variant or none return above without drawing a random number.
    return data.clip[static_cast<size_t>(Rand().Range(0, static_cast<int32_t>(data.clip.size())))];
}

AudioSource* AudioManager::CheckIfPlayingOrSameVolume(const Sound& data) {
    // 27 for the full pool. The pool must hold at least 4 sources, or this unsigned subtraction
    // would wrap; PlaySound turns an empty pool away before it gets here.
    const size_t searched = genericAudioSources.size() - 4;
    for (size_t i = 0; i < searched; ++i) {
        AudioSource* source = genericAudioSources[i].get();
        if (!source) continue;
        const bool fits = source->volume == data.volume && (data.randomSound || source->Pitch() == 1.0f);
        if (!source->IsPlaying() || fits) return source;
    }
    // The last resort is taken even if it is busy, and may be null, so PlaySound tests the result
    // again.
    return genericAudioSources[searched].get();
}

void AudioManager::RandomizeSound(AudioSource& source, const Sound& data) {
    source.SetPitch(Rand().Range(0.95f, 1.05f));
    // Computed from the entry and not from the source's present volume, so repeated plays do not
    // drift: 0.8 always gives about 0.76 to 0.84.
    source.volume = Rand().Range(0.95f * data.volume, 1.05f * data.volume);
    source.panStereo = Rand().Range(-0.05f, 0.05f);
}

void AudioManager::DefaultSound(AudioSource& src) {
    src.SetPitch(1.0f);
    src.panStereo = 0.0f;
}

// ----- volumes

void AudioManager::SetSfxVolume(float sfxLevel) {
    if (masterMixer) masterMixer->SetFloat("sfx", LevelToDecibels(sfxLevel));
    // The icon follows the slider's own value, not the level passed in.
    ShowSfxIcon();
}

void AudioManager::SetMusicVolume(float musiclLevel) {
    if (masterMixer) masterMixer->SetFloat("Music", LevelToDecibels(musiclLevel));
    ShowMusicIcon();
}

void AudioManager::UpdateSoundSlider() {
    if (sfxSlider) SetSfxVolume(sfxSlider->GetValue());
}

void AudioManager::UpdateMusicSlider() {
    if (musicSlider) SetMusicVolume(musicSlider->GetValue());
}

void AudioManager::MusicSliderMoved() {
    // Read before the update, which changes musicMuted_ through the icon. Moving from 0.0001 to
    // 0.3 restarts the music; moving on from 0.3 to 0.5 does not.
    const bool wasMuted = musicMuted_;
    UpdateMusicSlider();
    if (wasMuted && !musicMuted_) PlayMusic();
}

void AudioManager::SetSfxVolumeForSave() {
    if (!sfxSlider) return;
    currentSfxVolume = LevelToDecibels(sfxSlider->GetValue());
    // Writes the whole record, with the music level as last remembered. Closing the panel thus
    // writes the file twice, and the second write carries both new levels.
    StoreVolumeSettings();
}

void AudioManager::SetMusicVolumeForSave() {
    if (!musicSlider) return;
    currentMusicVolume = LevelToDecibels(musicSlider->GetValue());
    StoreVolumeSettings();
}

// Goes the other way from the slider handlers: the remembered decibels set the mixer and the
// sliders.
void AudioManager::UpdateMasterVolume() {
    if (masterMixer) {
        masterMixer->SetFloat("sfxVolume", currentSfxVolume);
        masterMixer->SetFloat("musicVolume", currentMusicVolume);
    }
    // A slider keeps its value within its range, so 0.0001 dB puts it at its top.
    if (musicSlider) musicSlider->SetValue(DecibelsToLevel(currentMusicVolume));
    if (sfxSlider) sfxSlider->SetValue(DecibelsToLevel(currentSfxVolume));
    // Set here directly, so the icons and musicMuted_ are right even if no slider event has run.
    ShowSfxIcon();
    ShowMusicIcon();
}

void AudioManager::ShowSfxIcon() {
    if (IsMuted(sfxSlider))
        SoundMuted();
    else
        SoundUnmuted();
}

void AudioManager::ShowMusicIcon() {
    if (IsMuted(musicSlider))
        MusicMuted();
    else
        MusicUnMuted();
}

void AudioManager::SoundMuted() { Show(soundPic, soundOnOff, 1); }
void AudioManager::SoundUnmuted() { Show(soundPic, soundOnOff, 0); }

void AudioManager::MusicMuted() {
    // Kept apart from the icon, so the restart in MusicSliderMoved works even without a picture or
    // sprites.
    musicMuted_ = true;
    Show(musicPic, musicOnOff, 1);
}

void AudioManager::MusicUnMuted() {
    musicMuted_ = false;
    Show(musicPic, musicOnOff, 0);
}

// The remembered levels and the menu's switches outlive the run in a file of their own beside the save;
// it is read once, here.
void AudioManager::RestoreVolumeSettings() {
    const UserData* data = GetScene().System<UserData>();
    if (!data) return;
    const std::optional<VolumeSettings> stored = VolumeSettings::Load(*data);
    // With nothing stored, the levels from Create and the switches' own states stand.
    if (!stored) return;
    read_ = *stored;
    currentSfxVolume = stored->sfx;
    currentMusicVolume = stored->music;
    if (Vibration::s) Vibration::s->SetOn(stored->vibration);
    if (SettingsMenu::s) SettingsMenu::s->SetGoalPointerOn(stored->goalPointer);
    UpdateMasterVolume();
}

// The record is saved whole, so the switches are collected from their live owners, or from read_
// where there is none. Without UserData nothing is written or logged; a failed write is only
// logged.
void AudioManager::StoreVolumeSettings() const {
    const UserData* data = GetScene().System<UserData>();
    const bool vibration = Vibration::s ? Vibration::s->on : read_.vibration;
    const bool goalPointer = SettingsMenu::s ? SettingsMenu::s->goalPointerOn : read_.goalPointer;
    if (data && !VolumeSettings{currentSfxVolume, currentMusicVolume, vibration, goalPointer}.Save(*data))
        Log().Write("Could not write the volume settings to " + data->Folder());
}

}  // namespace sunbed
