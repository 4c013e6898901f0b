#pragma once

#include <glm/vec2.hpp>

namespace sunbed {

/// How finely a screen is drawn: device pixels per CSS pixel, and whether with multisampling. A
/// dense phone screen drawn at its full ratio has more pixels than a frame can fill in time, so the
/// game draws within a pixel budget and the browser scales the picture up to the screen.
struct RenderScale {
    /// Pixels one frame may fill: 2 device pixels per CSS pixel on a 390 x 844 phone.
    static constexpr float kPixelBudget = 1.4e6f;
    /// Samples one frame may fill: multisampling only where pixels are coarse enough for its steps
    /// to show, and few enough to pay for it.
    static constexpr float kSampleBudget = 4 * 0.8e6f;
    static constexpr int kSamples = 4;

    float ratio = 1.0f;
    bool multisample = true;

    /// The scale for a screen of `cssSize` CSS pixels at `deviceRatio` device pixels each: the
    /// device's ratio when it fits the budget, else the largest quarter step that does (so that CSS
    /// pixels fall on whole device pixels where they can), but never below one device pixel per
    /// CSS pixel, nor above what the device has.
    static RenderScale For(const glm::vec2& cssSize, float deviceRatio);
};

}  // namespace sunbed
