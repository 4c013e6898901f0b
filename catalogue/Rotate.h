#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// A spinning sign: turns about the world vertical at 100 degrees a second, keeping its tilt.
class Rotate : public Behaviour {
    SUNBED_COMPONENT(Rotate)

public:
    glm::vec3 angle{0.0f};  // the world Euler angles, in degrees; y grows without wrapping

    void Reflect(Reflector& r) override;
    void FirstFrame() override;
    void EachFrame() override;
};

}  // namespace sunbed
