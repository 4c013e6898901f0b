/*
 * Turns a sign towards a point with the camera's height and depth but the sign's own starting x,
 * so a camera moving sideways does not turn it.
 */
#include "catalogue/LookAtCamera.h"

#include <glm/geometric.hpp>

#include "platform/core/Maths.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace sunbed {

void LookAtCamera::Reflect(Reflector& r) {
    r.State("cam", cam);
    r.State("initialXPosition", initialXPosition);
}

void LookAtCamera::Create() {
    Camera* main = Camera::Main(GetScene());
    cam = main ? &main->GetObject() : nullptr;
    initialXPosition = GetObject().Position().x;
}

void LookAtCamera::PhysicsStep() {
    if (!cam) return;
    const glm::vec3 eye = cam->Position();
    // A sign at (4, 0, 0) and a camera at (9, 3, -4) give (0, 3, -4).
    const glm::vec3 towards = glm::vec3(initialXPosition, eye.y, eye.z) - GetObject().Position();
    if (glm::length(towards) > 0.0f) GetObject().SetRotation(LookRotation(glm::normalize(towards)));
}

}  // namespace sunbed
