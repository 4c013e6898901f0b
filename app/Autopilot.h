#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "platform/scene/Scene.h"

namespace sunbed {

/// Plays the game as a player would, only through touches on the joystick panel: each frame it
/// reads the scene to choose where to go (an affordable pad, a mattress that waits for a mat, the
/// mat table, money on the floor) and drags the knob that way, or lets go when it is there.
class Autopilot {
public:
    explicit Autopilot(Scene& scene) : scene_(scene) {}
    /// Queues this frame's touch events; call it before the frame runs.
    void Steer();

private:
    std::optional<glm::vec3> ChooseTarget() const;
    void Press(const glm::vec2& at);
    void Release();

    Scene& scene_;
    bool pressed_ = false;
};

}  // namespace sunbed
