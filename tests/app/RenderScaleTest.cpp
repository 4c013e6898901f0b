/*
 * Pins down how RenderScale::For turns a canvas size in CSS pixels and the device's pixel ratio
 * into a drawing ratio and a choice of multisampling. A table gives exact results for typical
 * screens, and a sweep over sizes and ratios checks the limits that hold between them.
 */
#include <gtest/gtest.h>

#include "app/render/RenderScale.h"

namespace sunbed {
namespace {

struct ScaleCase {
    const char* screen;
    glm::vec2 css;
    float deviceRatio;
    float ratio;
    bool multisample;
};

// Phones, a tablet and desktop windows, as they arrive from the browser.
const ScaleCase kScales[] = {
    {"a dense phone draws at 2, not 3, without multisampling", {390, 844}, 3.0f, 2.0f, false},
    {"the same phone at a ratio of 2 keeps it", {390, 844}, 2.0f, 2.0f, false},
    {"a small phone keeps its full ratio and its multisampling", {320, 568}, 2.0f, 2.0f, true},
    {"a tablet draws in a quarter step below its ratio", {768, 1024}, 2.0f, 1.25f, false},
    {"a big window never draws below one pixel per CSS pixel", {1080, 2400}, 1.0f, 1.0f, false},
    {"a phone-sized window at ratio 1 is multisampled", {390, 844}, 1.0f, 1.0f, true},
    {"a zoomed-out page keeps the device's smaller ratio", {390, 844}, 0.5f, 0.5f, true},
    {"a browser reporting no ratio means 1", {390, 844}, 0.0f, 1.0f, true},
    {"an empty canvas gives the device's ratio", {0, 0}, 3.0f, 3.0f, true},
};

TEST(RenderScale, DrawsDenseScreensWithinTheBudgetAndMultisamplesOnlyCoarsePixels) {
    for (const ScaleCase& c : kScales) {
        // Multisampling depends on the pixels filled, not on the ratio alone: 320 x 568 at ratio 2
        // fills 727,040 and gets it, while 390 x 844 at ratio 2 fills 1,316,640 and does not.
        const RenderScale scale = RenderScale::For(c.css, c.deviceRatio);
        EXPECT_FLOAT_EQ(scale.ratio, c.ratio) << c.screen;
        EXPECT_EQ(scale.multisample, c.multisample) << c.screen;
    }
}

TEST(RenderScale, NeverFillsMorePixelsThanTheBudgetAboveOnePixelPerCssPixel) {
    for (float width = 300; width <= 1400; width += 37) {
        for (float device : {1.0f, 1.5f, 2.0f, 2.625f, 3.0f, 4.0f}) {
            const glm::vec2 css{width, width * 2.1f};
            const RenderScale scale = RenderScale::For(css, device);
            const float pixels = css.x * css.y * scale.ratio * scale.ratio;
            // At a ratio of 1 or less the pixel budget is not checked, since a big window keeps
            // one pixel per CSS pixel whatever its area.
            if (scale.ratio > 1.0f) {
                EXPECT_LE(pixels, RenderScale::kPixelBudget) << width << " at " << device;
            }
            EXPECT_LE(scale.ratio, device);
            // Multisampling stores several samples for each pixel, so it has a budget of its own.
            if (scale.multisample) {
                EXPECT_LE(pixels * RenderScale::kSamples, RenderScale::kSampleBudget) << width << " at " << device;
            }
        }
    }
}

}  // namespace
}  // namespace sunbed
