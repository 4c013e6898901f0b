#pragma once

#include <cstdint>

#include "catalogue/ItemHolder.h"
#include "platform/core/Bounds.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {

/// An item that can lie in a pick zone and be carried: its type and its measured size.
class Item : public Behaviour {
    SUNBED_COMPONENT(Item)
public:
    int32_t type = 0;          ///< item type: index into the catalogue's arrays
    float width = 0.0f;        ///< world x extent, measured at creation
    float height = 0.0f;       ///< world y extent, measured at creation
    float depth = 0.0f;        ///< world z extent, measured at creation
    Ref<ItemHolder> pickZone;  ///< the pick zone whose holder the item was created in, or empty

    void Reflect(Reflector& r) override;
    void Create() override;

    /// Measures width, height and depth from the collision box or the mesh, as the pick zone says.
    void SetDimentions();
    /// The item's height as it would be standing upright; its rotation is left as it was.
    float GetHight();
    /// The current x extent of the mesh bounds.
    float GetWidth() const;
    /// The current z extent of the mesh bounds.
    float GetDepth() const;

private:
    Bounds MeshBounds() const;
    Bounds BoxBounds() const;
};

}  // namespace sunbed
