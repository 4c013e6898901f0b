/*
 * Wires audio into one scene, but the clip library belongs to the process, so a later call for
 * another scene changes the recipe folder for both.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace sunbed {

void InstallAudio(Scene& scene, ComponentRegistry& registry, const std::string& soundFolder) {
    scene.AddSystem<AudioSystem>(scene);
    registry.Add<AudioSource>();
    registry.Add<AudioMixer>();
    registry.Add<AudioMixerGroup>();
    AudioClipLibrary::Shared().SetRecipeFolder(soundFolder);
}

}  // namespace sunbed
