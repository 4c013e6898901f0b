/*
 * Turns an object once towards a target through FaceTowards, which other components can call too.
 */
#include "beach/LookAtExit.h"

#include <glm/geometric.hpp>

#include "platform/core/Maths.h"
#include "platform/scene/Object.h"

namespace sunbed {

bool FaceTowards(Object& object, const Object& target) {
    const glm::vec3 towards = target.Position() - object.Position();
    // Normalising a zero vector would give NaN, so coinciding positions leave the rotation as it
    // was.
    if (glm::length(towards) <= 0.0f) return false;
    object.SetRotation(LookRotation(glm::normalize(towards)));
    return true;
}

void LookAtExit::Reflect(Reflector& r) { r.Field("exit", exit); }

void LookAtExit::Create() {
    if (exit) FaceTowards(GetObject(), *exit);
}

}  // namespace sunbed
