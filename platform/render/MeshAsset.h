#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// A named mesh that renderers and game tables refer to by the path of its object.
class MeshAsset : public Component {
    SUNBED_COMPONENT(MeshAsset)

public:
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

    void Reflect(Reflector& r) override { mesh->Reflect(r); }
};

}  // namespace sunbed
