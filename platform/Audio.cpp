/*
 * Gives a scene its audio system, registers the source and mixer components, and points the shared
 * clip library, which is not tied to the scene, at a folder.
 */
#include "platform/Audio.h"

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"

namespace sunbed {

void InstallAudio(Scene& scene, ComponentRegistry& registry, const std::string& soundFolder) {
    scene.AddSystem<AudioSystem>(scene);
    registry.Add<AudioSource>();
    registry.Add<AudioMixer>();
    registry.Add<AudioMixerGroup>();
    AudioClipLibrary::Shared().SetRecipeFolder(soundFolder);
}

}  // namespace sunbed
