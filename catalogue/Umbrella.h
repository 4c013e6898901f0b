#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {

/// A beach umbrella that turns see-through while the player stands under it.
class Umbrella : public Behaviour {
    SUNBED_COMPONENT(Umbrella)

public:
    std::shared_ptr<Material> basicUmbrellaMat;
    std::shared_ptr<Material> transparentMat;
    Ref<MeshRenderer> mr;  // the umbrella's canopy

    void Reflect(Reflector& r) override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;
};

}  // namespace sunbed
