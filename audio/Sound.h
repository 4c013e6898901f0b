#pragma once

#include <vector>

#include "audio/Clip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/ReflectRef.h"

namespace sunbed {

/// One entry of the sound table: how the game plays one clip.
struct Sound {
    Clip sound = Clip::AmbienceMusic;  ///< which clip this entry serves
    std::vector<ClipRef> clip;         ///< the variants; one is chosen at random per play
    Ref<AudioMixerGroup> mixer;        ///< output group of the source that plays it
    float volume = 1.0f;               ///< source volume, 0 to 1
    bool randomSound = true;           ///< randomise pitch, volume and pan, and play as a one-shot
    bool music = false;                ///< play on the music source

    void Reflect(Reflector& r) {
        r.Field("sound", sound);
        r.Field("clip", clip);
        r.Field("mixer", mixer);
        r.Field("volume", volume);
        r.Field("randomSound", randomSound);
        r.Field("music", music);
    }
};

}  // namespace sunbed
