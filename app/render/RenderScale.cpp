/*
 * Picks a screen's drawing ratio and multisampling from its CSS area and device ratio.
 */
#include "app/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace sunbed {

RenderScale RenderScale::For(const glm::vec2& cssSize, float deviceRatio) {
    const float device = deviceRatio > 0.0f ? deviceRatio : 1.0f;  // a browser that reports none means 1
    const float area = std::max(cssSize.x, 1.0f) * std::max(cssSize.y, 1.0f);
    // A 390 x 844 screen gives a root of about 2.06, cut down to 2.0.
    const float fitting = std::floor(std::sqrt(kPixelBudget / area) * 4.0f) / 4.0f;
    RenderScale scale;
    scale.ratio = std::min(device, std::max(fitting, 1.0f));
    scale.multisample = area * scale.ratio * scale.ratio * kSamples <= kSampleBudget;
    return scale;
}

}  // namespace sunbed
