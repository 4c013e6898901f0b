/*
 * Takes a renderer's mesh from the MeshHolder on the same object, looked up on each call; null
 * without a holder.
 */
#include "platform/MeshRenderer.h"

#include "platform/MeshHolder.h"
#include "platform/Object.h"

namespace sunbed {

Mesh* MeshRenderer::GetMesh() const {
    const MeshHolder* holder = GetObject().Get<MeshHolder>();
    return holder ? holder->GetMesh() : nullptr;
}

}  // namespace sunbed
