#pragma once

#include <cstdint>

namespace sunbed {

/// Game time. Frame 0 runs at time 0; each later frame advances the time by delta times scale.
struct Clock {
    double time = 0.0;   ///< game seconds at this frame
    float delta = 0.0f;  ///< this frame's time step, in seconds
    float scale = 1.0f;  ///< the time scale
    int64_t frame = -1;  ///< index of the frame now running (-1 before the first)

    static constexpr double kFixedStep = 0.02;  ///< physics steps, in game seconds
    /// Comparisons of game times use this tolerance, far below one frame, so sums of steps never drift.
    static constexpr double kTolerance = 1e-6;

    /// Starts the next frame. While the step and the scale stay the same, the time is computed from
    /// the frame count rather than summed, so fixed-step runs are exact.
    void Advance(double step) {
        delta = static_cast<float>(step);
        ++frame;
        if (frame == 0) return;
        if (step != epochStep_ || scale != epochScale_) {
            epochTime_ = time;
            epochFrame_ = frame - 1;
            epochStep_ = step;
            epochScale_ = scale;
        }
        time = epochTime_ + static_cast<double>(frame - epochFrame_) * step * scale;
    }

private:
    double epochTime_ = 0.0;
    int64_t epochFrame_ = 0;
    double epochStep_ = 0.0;
    float epochScale_ = 1.0f;
};

}  // namespace sunbed
