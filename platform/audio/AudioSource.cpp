/*
 * Tracks what one sound emitter is playing without producing any samples. A voice stores a
 * position and the audio time at which it held, so its place at a later time follows from the
 * elapsed time and the pitch. Play and PlayOneShot add voices through Start, Refresh moves the
 * stored heads and drops ended voices, and VoicesAt works on copies so that asking changes
 * nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sunbed {

namespace {
uint64_t NextVoiceId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Field("volume", volume);
    r.Field("pitch", pitch_);
    r.Field("panStereo", panStereo);
    r.Field("output", output);
    r.Field("loop", loop);
    r.State("voices", voices_);
}

void AudioSource::Create() {
    if (AudioSystem* system = GetScene().System<AudioSystem>()) system->Add(*this);
}

double AudioSource::Now() const {
    const AudioSystem* system = GetScene().System<AudioSystem>();
    return system ? system->Now() : GetScene().clock.time;
}

void AudioSource::SetPitch(float pitch) {
    const double now = Now();
    // The time played so far must be settled at the old pitch first: 2 s at pitch 1, then 1 s at
    // pitch 2, puts the head at 4 s.
    Refresh(now);
    pitch_ = std::max(pitch, 0.0f);
}

void AudioSource::Play() {
    voices_.clear();
    if (clip) Start(clip, true);
}

void AudioSource::PlayOneShot(ClipRef once) {
    if (once) Start(std::move(once), false);
}

void AudioSource::Start(ClipRef what, bool main) {
    if (!IsActiveAndEnabled()) return;  // a silent source cannot be started, as on any sound device
    voices_.push_back({NextVoiceId(), std::move(what), main, 0.0, Now()});
}

bool AudioSource::Sounding(const AudioVoice& v, double now) const {
    if (v.main && loop) return true;
    // The clock's tolerance keeps sums of frame steps from ending a clip a frame late.
    return PositionAt(v, now) < v.clip->Length() - Clock::kTolerance;
}

bool AudioSource::IsPlaying() const {
    const double now = Now();
    return std::any_of(voices_.begin(), voices_.end(), [&](const AudioVoice& v) { return Sounding(v, now); });
}

void AudioSource::Advance(AudioVoice& v, double now) const {
    v.position = PositionAt(v, now);
    // A looping head wraps, so 7 s into a 3 s clip becomes 1 s. For a zero length fmod would give
    // NaN, which would then stay in the position.
    if (v.main && loop && v.clip->Length() > 0.0) v.position = std::fmod(v.position, v.clip->Length());
    v.since = now;
}

std::vector<AudioVoice> AudioSource::VoicesAt(double now) const {
    std::vector<AudioVoice> out;
    for (const AudioVoice& v : voices_) {
        if (!Sounding(v, now)) continue;
        Advance(out.emplace_back(v), now);
    }
    return out;
}

// In place: every source is refreshed at every frame, and most play nothing or the same voices as before.
void AudioSource::Refresh(double now) {
    std::erase_if(voices_, [&](const AudioVoice& v) { return !Sounding(v, now); });
    for (AudioVoice& v : voices_) Advance(v, now);
}

float AudioSource::Gain() const {
    const float group = output ? DecibelsToGain(output->Attenuation()) : 1.0f;
    // A negative volume counts as silence; values above 1 pass through unclamped.
    return std::max(volume, 0.0f) * group;
}

}  // namespace sunbed
