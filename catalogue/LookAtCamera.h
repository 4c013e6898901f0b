#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// A billboard that tilts to face the camera but never swings sideways after it.
class LookAtCamera : public Behaviour {
    SUNBED_COMPONENT(LookAtCamera)

public:
    Ref<Object> cam;             // the main camera's object
    float initialXPosition = 0;  // the sign's own world x at creation

    void Reflect(Reflector& r) override;
    void Create() override;
    void PhysicsStep() override;
};

}  // namespace sunbed
