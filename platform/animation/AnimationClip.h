#pragma once

// Animation clips are data: keyframed tracks on child paths of the animated object, and events
// at given times. Clips load from scene or asset JSON through reflection.

#include <cmath>
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace sunbed {

class Object;

/// The local property of an object that a track drives; written in files as "position",
/// "rotation" (Euler degrees), "scale" or "active".
enum class AnimatedProperty { Position, Rotation, Scale, Active };

/// Properties are written by name.
template <>
struct FieldTraits<AnimatedProperty> {
    static constexpr bool holdsRefs = false;
    static void ToJson(const AnimatedProperty& p, Json& out);
    static void FromJson(AnimatedProperty& p, const Json& j, LoadContext&, const std::string& pointer);
    static void Remap(AnimatedProperty&, const RefRemap&) {}
};

/// One key of a track: vector tracks read `value`, active tracks read `active`.
struct AnimationKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
    bool active = true;

    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("value", value);
        r.Field("active", active);
    }
};

/// What a track last worked out, kept per track by its animator: sampling is a pure function of the clip
/// time, so a track with one key, or a clip time the same as last frame's (a clip that has ended), shows the
/// same value again; searching the keys and turning degrees into a quaternion are the dearest parts of a frame.
struct TrackMemo {
    bool known = false;  // nothing worked out yet
    float time = 0.0f;   // the clip time that gave the value
    size_t after = 0;    // the first key after `time`: most frames fall between the same two keys again
    glm::vec3 value{std::numeric_limits<float>::quiet_NaN()};  // position, scale, or rotation in degrees
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};                    // a rotation's `value` as a quaternion
    bool active = true;
};

/// EulerToQuat(degrees), bit for bit, sooner for the commonest animated turn: one about x alone.
glm::quat TurnFromDegrees(const glm::vec3& degrees);

/// The keys of one property of one object, in time order.
struct AnimationTrack {
    std::string path;  // child path from the animated object ("Body/Arm L"); "" is the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;

    void Reflect(Reflector& r) {
        r.Field("path", path);
        r.Field("property", property);
        r.Field("keys", keys);
    }

    /// Sets the target's property to its value at `time`: linear between keys, held before the first and after the
    /// last; the active state steps to a key's value once its time is reached. The memo is this track's, for this
    /// target; what it already holds is written again rather than worked out again.
    void Apply(Object& target, float time, TrackMemo& memo) const;
    /// Keys are in time order.
    bool Sorted() const;

private:
    void WorkOut(float time, TrackMemo& memo) const;
    void Show(Object& target, const TrackMemo& memo) const;
};

/// A call of a named method of a behaviour on the animated object, at a time of the clip.
struct ClipEvent {
    float time = 0.0f;
    std::string method;

    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("method", method);
    }
};

/// A named clip: its tracks, its events, and whether it loops.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // 0: up to the last key or event
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<ClipEvent> events;

    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("length", length);
        r.Field("loop", loop);
        r.Field("tracks", tracks);
        r.Field("events", events);
    }

    /// The clip's length in seconds: `length` if set, else the time of its last key or event.
    float Duration() const;
    /// The clip time shown at `elapsed` seconds since the clip started: wrapped when looping,
    /// held at the end otherwise.
    float LocalTime(double elapsed) const;
    /// Events are listed in time order.
    bool EventsSorted() const;
    /// Calls fire(event) for each event whose time is reached after `before` and by `now` (seconds
    /// since the clip started, `before` < 0 on the first evaluation), pass after pass when looping
    /// and in list order within a pass. Stops early when fire returns false.
    template <class F>
    void ForEachEventReached(double before, double now, F&& fire) const;
};

/// Game times within this tolerance count as reached, so sums of frame steps never drift past a key.
inline constexpr double kAnimationTolerance = 1e-4;

template <class F>
void AnimationClip::ForEachEventReached(double before, double now, F&& fire) const {
    if (events.empty()) return;
    const double duration = Duration();
    const auto reached = [](double at, double clock) { return clock >= at - kAnimationTolerance; };
    if (!loop || duration <= kAnimationTolerance) {
        for (const ClipEvent& e : events)
            if (!reached(e.time, before) && reached(e.time, now) && !fire(e)) return;
        return;
    }
    // Each pass of a looping clip repeats its events one duration later.
    const double firstCycle = before < 0.0 ? 0.0 : std::floor((before + kAnimationTolerance) / duration);
    for (double cycle = firstCycle; cycle * duration <= now + kAnimationTolerance; cycle += 1.0) {
        for (const ClipEvent& e : events) {
            const double at = cycle * duration + e.time;
            if (!reached(at, before) && reached(at, now) && !fire(e)) return;
        }
    }
}

}  // namespace sunbed
