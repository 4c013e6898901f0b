#pragma once

// The sound manager as the game's behaviours find it: "AudioManager" with its pool of sources and one
// long silent clip for each sound a test listens for.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"

namespace sunbed::test {

/// Adds the sound manager with a 1000 s clip named `name(clip)` for each of `clips`; the ambience is
/// music, the others effects. Returns the sources' parent, whose voices show what plays.
inline Object& AddSoundManager(Scene& scene, std::initializer_list<Clip> clips,
                               const std::function<std::string(Clip)>& name) {
    Object& managerObject = scene.CreateObject("AudioManager");
    Object& sources = scene.CreateObject("Sources", &managerObject);
    for (size_t i = 0; i < AudioManager::kPoolSize; ++i)
        scene.CreateObject("Source " + std::to_string(i), &sources).Add<AudioSource>();
    AudioManager& manager = managerObject.Add<AudioManager>();
    manager.audioSourcesParent = &sources;
    for (Clip clip : clips) {
        Sound sound;
        sound.sound = clip;
        sound.clip = {std::make_shared<const AudioClip>(name(clip), 10, 1, std::vector<float>(10000))};
        sound.music = clip == Clip::AmbienceMusic;
        sound.randomSound = !sound.music;
        manager.sounds.push_back(sound);
    }
    return sources;
}

}  // namespace sunbed::test
