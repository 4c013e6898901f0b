/*
 * Writes one log line at creation with the world extents of the mesh on its own object, and
 * nothing if that object has no MeshRenderer.
 */
#include "catalogue/Size.h"

#include <sstream>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"

namespace sunbed {

void Size::Create() {
    const MeshRenderer* renderer = GetObject().Get<MeshRenderer>();
    if (!renderer) return;
    const glm::vec3 size = renderer->WorldBounds().Size();
    std::ostringstream line;
    line << "x: " << size.x << ". y: " << size.y << ". z: " << size.z << ".";
    Log().Write(line.str());
}

}  // namespace sunbed
