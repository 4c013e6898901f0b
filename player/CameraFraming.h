#pragma once

#include <glm/vec3.hpp>

namespace sunbed {

class Camera;

/// The camera's offset from the player for the present screen's shape. The scene's camera gives the
/// pose for a 9:16 phone (`designOffset`). The camera backs off along its view until it sees a strip
/// at the player's feet at least as wide as that pose does on a 9:16 screen, and a little further on
/// every screen, then moves forward so that the ground below the player stays as it was: the extra
/// height shows what lies ahead, and the shore's umbrellas and loungers come down from under the top
/// bar. A wider screen, a tablet or a landscape window, sees more on either side.
glm::vec3 FramedOffset(const Camera& camera, const glm::vec3& designOffset);

}  // namespace sunbed
