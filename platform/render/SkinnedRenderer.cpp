/*
 * Places each sub-mesh by its bone's transform, so bounds computed in Renderer follow the animated
 * pose.
 */
#include "platform/render/SkinnedRenderer.h"

#include "platform/scene/Object.h"
#include "platform/scene/ReflectRef.h"

namespace sunbed {

void SkinnedRenderer::Reflect(Reflector& r) {
    // The base call keeps materials and castShadow among the reflected fields.
    Renderer::Reflect(r);
    r.Field("mesh", mesh);
    r.Field("bones", bones);
}

glm::mat4 SkinnedRenderer::SubMeshToWorld(const SubMesh& sub) const {
    if (sub.bone >= 0 && static_cast<size_t>(sub.bone) < bones.size())
        if (const Object* bone = bones[sub.bone].get()) return bone->LocalToWorld();
    return GetObject().LocalToWorld();
}

}  // namespace sunbed
