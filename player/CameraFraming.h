#pragma once

#include <glm/vec3.hpp>

namespace sunbed {

class Camera;

/// The camera's offset from the player for the present screen's shape. The resort is framed for a
/// 9:16 phone (`designOffset`). A narrower screen backs the camera off along its view until it sees
/// as wide a strip at the player as a 9:16 one would, then moves it forward so the ground below the
/// player stays as it was and the extra height shows what lies ahead. A wider screen, a tablet or a
/// landscape window, keeps the 9:16 view and sees more on either side: coming closer would put the
/// far stations under the HUD.
glm::vec3 FramedOffset(const Camera& camera, const glm::vec3& designOffset);

}  // namespace sunbed
