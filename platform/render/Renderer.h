#pragma once

#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// What draws a mesh with one or several materials (sub-mesh i uses material i, the last one past the end).
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadow = true;  // a soft shadow on the ground below it

    void Reflect(Reflector& r) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// The first material, or null.
    Material* GetMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    /// Replaces the first material (or sets it when there is none).
    void SetMaterial(std::shared_ptr<Material> material);
    /// The material that sub-mesh `index` is drawn with, or null.
    Material* MaterialFor(int32_t index) const;
    /// The mesh drawn, or null.
    virtual Mesh* GetMesh() const = 0;
    /// Where a sub-mesh is drawn: the renderer's object, or the sub-mesh's bone.
    virtual glm::mat4 SubMeshToWorld(const SubMesh& sub) const;
    /// The axis-aligned world box around everything drawn; an empty box at the object without a mesh.
    Bounds WorldBounds() const;
};

}  // namespace sunbed
