/*
 * Finds its mesh by looking up the MeshHolder on its own object at each call.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshHolder.h"
#include "platform/scene/Object.h"

namespace sunbed {

Mesh* MeshRenderer::GetMesh() const {
    const MeshHolder* holder = GetObject().Get<MeshHolder>();
    return holder ? holder->GetMesh() : nullptr;
}

}  // namespace sunbed
