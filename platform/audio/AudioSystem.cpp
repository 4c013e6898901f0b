#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace sunbed {

double AudioSystem::Now() const {
    // Inside a frame that has not reached this system's late step yet, the frame's step has
    // already passed for the listener.
    const Clock& c = scene_.clock;
    return c.frame > lastFrame_ && c.frame > 0 ? time_ + c.delta : time_;
}

std::vector<SoundingVoice> AudioSystem::Voices() const {
    std::vector<SoundingVoice> out;
    const double now = Now();
    for (const Ref<AudioSource>& ref : sources_) {
        const AudioSource* source = ref.get();
        if (!source || !source->IsActiveAndEnabled()) continue;
        for (const AudioVoice& v : source->VoicesAt(now))
            out.push_back(
                {v.id, v.clip, v.main && source->loop, v.position, source->Gain(), source->Pitch(), source->panStereo});
    }
    return out;
}

void AudioSystem::LateFrame(float) {
    time_ = Now();
    lastFrame_ = scene_.clock.frame;
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<AudioSource>& s : sources_) s->Refresh(time_);
}

}  // namespace sunbed
