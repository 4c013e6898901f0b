#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Maths.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// A perspective camera looking along its object's forward (+z) axis; the screen is the scene's
/// screen size, in pixels from the bottom-left corner.
class Camera : public Component {
    SUNBED_COMPONENT(Camera)

public:
    float fieldOfView = 40.0f;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 400.0f;
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1.0f};

    void Reflect(Reflector& r) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// The first live camera of the scene, or null.
    static Camera* Main(const Scene& scene);

    /// Width divided by height of the screen.
    float Aspect() const;
    float PixelWidth() const;
    float PixelHeight() const;
    /// World to GL's right-handed view frame (looking down -z): the one place where the world's
    /// left-handed axes turn into GL's.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    /// The screen point of a world point: x and y in pixels from the bottom-left corner, z its
    /// distance in front of the camera in world units (negative behind it).
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
};

}  // namespace sunbed
