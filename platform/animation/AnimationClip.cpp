#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Maths.h"
#include "platform/scene/Object.h"

namespace sunbed {

namespace {
// Indexed by the numeric value of AnimatedProperty, so both lists must keep the same order, and
// the loop in FromJson must cover every entry.
constexpr const char* kPropertyNames[] = {"position", "rotation", "scale", "active"};

// The index of the first key after `time`, as std::upper_bound finds it. `hint` is last frame's answer: one
// key before `time` and the next after it settle it, since the keys are in time order.
size_t KeyAfter(const std::vector<AnimationKey>& keys, float time, size_t hint) {
    const bool fits = hint <= keys.size() && (hint == 0 || keys[hint - 1].time <= time) &&
                      (hint == keys.size() || time < keys[hint].time);
    if (fits) return hint;
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    return static_cast<size_t>(after - keys.begin());
}

// The interpolated vector at `time`, given the first key after it; keys are in time order and not empty.
glm::vec3 Sample(const std::vector<AnimationKey>& keys, float time, size_t after) {
    if (after == 0) return keys.front().value;
    if (after == keys.size()) return keys.back().value;
    const AnimationKey& a = keys[after - 1];
    const AnimationKey& b = keys[after];
    return glm::mix(a.value, b.value, (time - a.time) / (b.time - a.time));  // a.time <= time < b.time
}

// Bit for bit, so that -0 and +0 (which turn into different quaternions) stay apart.
template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool IsPlusZero(float v) { return SameBits(v, 0.0f); }

// With y and z at +0 their turns are the identity, and multiplying by it changes nothing but the sign of a
// zero: the product's y and z are +0, and so is its x where the sine is a zero of either sign. This matches
// EulerToQuat bit for bit on every finite x (checked on all of them), at a third of its cost.
glm::quat TurnAboutX(float degrees) {
    const float half = glm::radians(degrees) * 0.5f;
    const float sine = std::sin(half);
    return {std::cos(half), sine == 0.0f ? 0.0f : sine, 0.0f, 0.0f};
}

bool Held(const std::vector<AnimationKey>& keys, float time) {
    // With the tolerance, a key at 0.5 already holds at 0.49995.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time + static_cast<float>(kAnimationTolerance),
                                        [](float t, const AnimationKey& k) { return t < k.time; });
    return after == keys.begin() ? keys.front().active : (after - 1)->active;
}
}  // namespace

glm::quat TurnFromDegrees(const glm::vec3& degrees) {
    const bool aboutX = IsPlusZero(degrees.y) && IsPlusZero(degrees.z) && std::isfinite(degrees.x);
    return aboutX ? TurnAboutX(degrees.x) : EulerToQuat(degrees);
}

void AnimationTrack::Apply(Object& target, float time, TrackMemo& memo) const {
    if (keys.empty()) return;
    const bool sameValue = memo.known && (keys.size() == 1 || SameBits(time, memo.time));
    if (!sameValue) WorkOut(time, memo);
    Show(target, memo);
}

void AnimationTrack::WorkOut(float time, TrackMemo& memo) const {
    memo.known = true;
    memo.time = time;
    if (property == AnimatedProperty::Active) {
        memo.active = Held(keys, time);
        return;
    }
    memo.after = KeyAfter(keys, time, memo.after);
    const glm::vec3 value = Sample(keys, time, memo.after);
    // Many rotations hold still between two equal keys, or before the first and after the last.
    if (property == AnimatedProperty::Rotation && !SameBits(value, memo.value)) memo.turn = TurnFromDegrees(value);
    memo.value = value;
}

void AnimationTrack::Show(Object& target, const TrackMemo& memo) const {
    switch (property) {
        case AnimatedProperty::Position:
            target.SetLocalPosition(memo.value);
            break;
        case AnimatedProperty::Rotation:
            target.SetLocalRotation(memo.turn);
            break;
        case AnimatedProperty::Scale:
            target.SetLocalScale(memo.value);
            break;
        case AnimatedProperty::Active:
            if (target.ActiveSelf() != memo.active) target.SetActive(memo.active);
            break;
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
