#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace sunbed {

/// Draws one part of an animated figure (body, shorts, hair, glasses): each mesh part rides on
/// its bone, a child object that the animation moves, so the figure bends without deforming.
class SkinnedRenderer : public Renderer {
    SUNBED_COMPONENT(SkinnedRenderer)

public:
    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<Object>> bones;  // a part's `bone` indexes this list

    void Reflect(Reflector& r) override;
    Mesh* GetMesh() const override { return mesh.get(); }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }
    /// The bone's world transform; the renderer's own object for no bone, a missing or destroyed one.
    glm::mat4 SubMeshToWorld(const SubMesh& sub) const override;
};

}  // namespace sunbed
