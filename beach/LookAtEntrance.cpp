/*
 * Faces the object towards the entrance, then adds half a turn of yaw, so a heading of 30 degrees
 * becomes 210.
 */
#include "beach/LookAtEntrance.h"

#include "beach/LookAtExit.h"
#include "platform/scene/Object.h"

namespace sunbed {

void LookAtEntrance::Reflect(Reflector& r) { r.Field("entrance", entrance); }

void LookAtEntrance::Create() {
    if (!entrance) return;
    FaceTowards(GetObject(), *entrance);
    glm::vec3 euler = GetObject().LocalEulerAngles();
    euler.y += 180.0f;
    GetObject().SetLocalEulerAngles(euler);
}

}  // namespace sunbed
