#pragma once

#include "platform/render/Renderer.h"

namespace sunbed {

/// Draws the mesh of the MeshHolder on its own object.
class MeshRenderer : public Renderer {
    SUNBED_COMPONENT(MeshRenderer)

public:
    Mesh* GetMesh() const override;
};

}  // namespace sunbed
