/*
 * Enrols enabled cameras in the rendering system's list, whose first entry is the main camera, and
 * derives view, projection and screen points. Nothing is cached: each call reads the object's
 * pose, the fields and the scene's screen size afresh.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderingSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sunbed {

void Camera::Reflect(Reflector& r) {
    r.Field("fieldOfView", fieldOfView);
    r.Field("nearClip", nearClip);
    r.Field("farClip", farClip);
    r.Field("backgroundColor", backgroundColor);
}

void Camera::WhenEnabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->cameras.Add(*this);
}

void Camera::WhenDisabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->cameras.Remove(*this);
}

Camera* Camera::Main(const Scene& scene) {
    auto* system = scene.System<RenderingSystem>();
    return system ? system->cameras.First() : nullptr;
}

float Camera::Aspect() const {
    const glm::vec2 s = GetScene().screenSize;
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::PixelWidth() const { return GetScene().screenSize.x; }
float Camera::PixelHeight() const { return GetScene().screenSize.y; }

glm::mat4 Camera::ViewMatrix() const {
    const Object& o = GetObject();
    // Built from position and rotation alone, so the object's scale never stretches the view.
    const glm::mat4 worldToCamera =
        glm::inverse(glm::translate(glm::mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation()));
    // The flip comes after the inverse, in camera space: a point 5 units ahead moves from z = 5 to
    // z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // Keeps the division finite for points in the camera's own plane. Behind the camera w is
    // negative and mirrors x and y, so check the returned z first.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec2 s = GetScene().screenSize;
    return {(ndc.x * 0.5f + 0.5f) * s.x, (ndc.y * 0.5f + 0.5f) * s.y, -view.z};
}

}  // namespace sunbed
