#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectRef.h"

namespace sunbed {

/// One sound that a source plays: its clip and the play head, which moves at the source's pitch.
struct AudioVoice {
    uint64_t id = 0;  ///< unique in the process, so an output can follow the voice
    ClipRef clip;
    bool main = false;      ///< the source's own clip (it may loop), not a one-shot
    double position = 0.0;  ///< seconds into the clip at audio time `since`
    double since = 0.0;

    void Reflect(Reflector& r) {
        r.State("clip", clip);
        r.State("main", main);
        r.State("position", position);
    }
};

/// A sound emitter: plays its clip (replacing what it plays) or one-shots on top of it, at its
/// volume, pitch and stereo pan, through an output mixer group. Headless runs mix nothing, but the
/// play heads follow each clip's length and the pitch, so is-playing is exact.
class AudioSource : public Component {
    SUNBED_COMPONENT(AudioSource)
public:
    ClipRef clip;                 ///< what Play starts
    float volume = 1.0f;          ///< 0 to 1
    float panStereo = 0.0f;       ///< -1 left to 1 right
    Ref<AudioMixerGroup> output;  ///< none: straight to the output at 0 dB
    bool loop = false;            ///< the clip started by Play repeats

    void Reflect(Reflector& r) override;
    void Create() override;
    void WhenDisabled() override { Stop(); }

    float Pitch() const { return pitch_; }
    /// Changes the playback rate; play heads keep their place.
    void SetPitch(float pitch);

    /// Starts `clip` from its beginning, replacing everything the source plays.
    void Play();
    /// Plays `once` to its end on top of whatever the source plays.
    void PlayOneShot(ClipRef once);
    void Stop() { voices_.clear(); }
    /// Some clip of this source is still sounding.
    bool IsPlaying() const;

    /// The sounding voices with their play heads at the audio time `now`.
    std::vector<AudioVoice> VoicesAt(double now) const;
    /// Moves the play heads to `now` and forgets the voices that ended.
    void Refresh(double now);
    /// The output gain: volume times the attenuation of the output group and the groups above it.
    float Gain() const;

private:
    double Now() const;
    void Advance(AudioVoice& v, double now) const;  // its play head to `now`
    double PositionAt(const AudioVoice& v, double now) const { return v.position + (now - v.since) * pitch_; }
    bool Sounding(const AudioVoice& v, double now) const;
    void Start(ClipRef what, bool main);

    float pitch_ = 1.0f;
    std::vector<AudioVoice> voices_;
};

}  // namespace sunbed
