#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// A named material that renderers and game fields share by the path of its object.
class MaterialAsset : public Component {
    SUNBED_COMPONENT(MaterialAsset)

public:
    std::shared_ptr<Material> material = std::make_shared<Material>();

    void Reflect(Reflector& r) override { material->Reflect(r); }
};

}  // namespace sunbed
