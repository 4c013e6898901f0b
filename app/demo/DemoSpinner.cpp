/*
 * Turns the object about y each frame by a step that follows the time scale.
 */
#include "app/demo/DemoSpinner.h"

namespace sunbed {

void DemoSpinner::EachFrame() {
    glm::vec3 euler = GetObject().LocalEulerAngles();
    euler.y += degreesPerSecond * Time().delta * Time().scale;
    GetObject().SetLocalEulerAngles(euler);
}

}  // namespace sunbed
