#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// Holds the mesh that the mesh renderer on the same object draws; the mesh can be swapped.
class MeshHolder : public Component {
    SUNBED_COMPONENT(MeshHolder)

public:
    std::shared_ptr<Mesh> mesh;

    void Reflect(Reflector& r) override { r.Field("mesh", mesh); }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }
    Mesh* GetMesh() const { return mesh.get(); }
};

}  // namespace sunbed
