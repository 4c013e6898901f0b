/*
 * Turns keyframes into property values on an object, and elapsed seconds into a position within a
 * clip. LocalTime gives the clip time that Apply takes; Apply then samples one track's keys and
 * sets one local property. Sampling is a binary search that does not check its input, so keys must
 * be in time order, which Sorted tests. The JSON functions store a property by its name.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Maths.h"
#include "platform/scene/Object.h"

namespace sunbed {

namespace {
// Indexed by the numeric value of AnimatedProperty, so both lists must keep the same order, and
// the loop in FromJson must cover every entry.
constexpr const char* kPropertyNames[] = {"position", "rotation", "scale", "active"};

// The interpolated vector at `time`; keys are in time order and not empty.
glm::vec3 Sample(const std::vector<AnimationKey>& keys, float time) {
    // The first key strictly later than the time: of several keys sharing a time, the last wins,
    // and the division below never meets a zero gap.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const AnimationKey& a = *(after - 1);
    const AnimationKey& b = *after;
    return glm::mix(a.value, b.value, (time - a.time) / (b.time - a.time));  // a.time <= time < b.time
}

// Bit for bit, so that -0 and +0 (which turn into different quaternions) stay apart.
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Held(const std::vector<AnimationKey>& keys, float time) {
    // With the tolerance, a key at 0.5 already holds at 0.49995.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time + static_cast<float>(kAnimationTolerance),
                                        [](float t, const AnimationKey& k) { return t < k.time; });
    return after == keys.begin() ? keys.front().active : (after - 1)->active;
}
}  // namespace

void AnimationTrack::Apply(Object& target, float time, TrackMemo* memo) const {
    if (keys.empty()) return;
    switch (property) {
        case AnimatedProperty::Position:
            target.SetLocalPosition(Sample(keys, time));
            break;
        case AnimatedProperty::Rotation: {
            const glm::vec3 degrees = Sample(keys, time);
            if (!memo) {
                target.SetLocalEulerAngles(degrees);
                break;
            }
            // A new memo holds NaN, whose bits match no ordinary angle, so the first call
            // converts.
            if (!SameBits(degrees, memo->degrees)) *memo = {degrees, EulerToQuat(degrees)};
            target.SetLocalRotation(memo->turn);
            break;
        }
        case AnimatedProperty::Scale:
            target.SetLocalScale(Sample(keys, time));
            break;
        case AnimatedProperty::Active: {
            const bool active = Held(keys, time);
            // Calls SetActive only on a change, not on each evaluation of a held state.
            if (target.ActiveSelf() != active) target.SetActive(active);
            break;
        }
    }
}

bool AnimationTrack::Sorted() const {
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

float AnimationClip::Duration() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    // Reads just the last key of each track, which is the latest only if the keys are in order;
    // events are all scanned.
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (const ClipEvent& e : events) last = std::max(last, e.time);
    return last;
}

float AnimationClip::LocalTime(double elapsed) const {
    const double duration = Duration();
    if (!loop) return static_cast<float>(elapsed >= duration - kAnimationTolerance ? duration : elapsed);
    // A looping clip with no length would otherwise divide by zero below.
    if (duration <= kAnimationTolerance) return 0.0f;
    // The tolerance can round up into the next pass: with a duration of 1, elapsed 1.99995 counts
    // 2 cycles and leaves -0.00005, which the clamp turns into 0, the start of the pass.
    const double cycles = std::floor((elapsed + kAnimationTolerance) / duration);
    return static_cast<float>(std::max(0.0, elapsed - cycles * duration));
}

bool AnimationClip::EventsSorted() const {
    return std::is_sorted(events.begin(), events.end(),
                          [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

void FieldTraits<AnimatedProperty>::ToJson(const AnimatedProperty& p, Json& out) {
    out = kPropertyNames[static_cast<int>(p)];
}

void FieldTraits<AnimatedProperty>::FromJson(AnimatedProperty& p, const Json& j, LoadContext&,
                                             const std::string& pointer) {
    std::string name;
    ScalarFromJson(name, j, pointer);
    for (int i = 0; i < 4; ++i) {
        if (name == kPropertyNames[i]) {
            p = static_cast<AnimatedProperty>(i);
            return;
        }
    }
    ThrowFieldError(pointer, "expected \"position\", \"rotation\", \"scale\" or \"active\"");
}

}  // namespace sunbed
