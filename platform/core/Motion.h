#pragma once

#include <cstdint>

#include "platform/core/Clock.h"

namespace sunbed {

/// The time a motion follows: game time slows and speeds with the time scale, real time does not.
enum class TimeBase : uint8_t { kGame, kReal };

/// The elapsed time and progress of a timed motion, stepped once a frame by a frame task:
///
///   for (Motion m(seconds, TimeBase::kReal); m.Advance(Time());) {
///       GetObject().SetPosition(Lerp(start, end, m.Progress()));
///       co_await NextFrame();
///   }
///   // the end action, one frame after the end value
class Motion {
public:
    Motion(float duration, TimeBase base) : duration_(duration), base_(base) {}

    /// Adds this frame's time; false, adding nothing, once an earlier step has reached the duration.
    bool Advance(const Clock& clock) {
        if (Reached()) return false;
        elapsed_ += base_ == TimeBase::kGame ? clock.delta * clock.scale : clock.delta;
        return true;
    }

    /// From 0 to 1; exactly 1 from the step that reaches the duration on.
    float Progress() const { return Reached() ? 1.0f : elapsed_ / duration_; }

private:
    static constexpr float kTolerance = 1e-4f;  // float sums of 1/60 s steps drift far less than this

    // A duration within the tolerance of 0 is reached before the first step: no division by 0.
    bool Reached() const { return elapsed_ >= duration_ - kTolerance; }

    float duration_;
    TimeBase base_;
    float elapsed_ = 0.0f;
};

}  // namespace sunbed
