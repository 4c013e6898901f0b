#include "player/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace sunbed {

namespace {

constexpr float kDesignAspect = 9.0f / 16.0f;  // width over height
// The scene's pose shows the shore's umbrellas and loungers under the top bar whenever the player
// walks up the beach; this much further back they stay below it.
constexpr float kLeastBackOff = 1.15f;

}  // namespace

glm::vec3 FramedOffset(const Camera& camera, const glm::vec3& designOffset) {
    const float aspect = camera.Aspect();
    if (aspect <= 0.0f) return designOffset;
    // The ray through the bottom of the screen says how much ground lies below the player: the
    // camera moves forward to keep it, which brings the player nearer, so it backs off by as much
    // more as keeps the strip at the player's depth as wide as it asked for.
    const glm::quat turn = camera.GetObject().Rotation();
    const glm::vec3 bottomRay = turn * glm::vec3(0.0f, -std::tan(glm::radians(camera.fieldOfView) / 2.0f), 1.0f);
    const float backOff = std::max(kLeastBackOff, kDesignAspect / aspect);
    if (bottomRay.y >= 0.0f || designOffset.y <= 0.0f) return designOffset * backOff;
    glm::vec3 below = designOffset + bottomRay * (-designOffset.y / bottomRay.y);  // from the player's feet
    below.y = 0.0f;
    const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
    const float depth = glm::dot(-designOffset, forward), belowDepth = glm::dot(below, forward);
    const float distance = depth + belowDepth > 0.0f ? (depth * backOff + belowDepth) / (depth + belowDepth) : backOff;
    return designOffset * distance + below * (1.0f - distance);
}

}  // namespace sunbed
