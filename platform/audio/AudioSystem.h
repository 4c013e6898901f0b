#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"

namespace sunbed {

/// What an output needs to sound one voice this frame.
struct SoundingVoice {
    uint64_t id = 0;
    ClipRef clip;
    bool loop = false;
    double position = 0.0;  ///< seconds into the clip now
    float gain = 1.0f;      ///< source volume times its groups' attenuation
    float pitch = 1.0f;
    float pan = 0.0f;
};

/// The headless mixer: keeps the audio clock and the scene's sources, and tells an output which
/// voices sound now and how. It sends nothing to a device itself.
class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(const Scene& scene) : scene_(scene) {}

    /// Audio time in seconds: the sum of the frame steps, not scaled by the time scale.
    double Now() const;
    void Add(AudioSource& source) { sources_.emplace_back(&source); }
    /// Every voice that sounds now, source by source in creation order.
    std::vector<SoundingVoice> Voices() const;

    void LateFrame(float delta) override;

private:
    const Scene& scene_;
    std::vector<Ref<AudioSource>> sources_;
    double time_ = 0.0;  // audio time at the frame lastFrame_
    int64_t lastFrame_ = -1;
};

}  // namespace sunbed
