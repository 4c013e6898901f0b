/*
 * Measures an item in world space, from its box or its mesh. Create finds the pick zone first,
 * because SetDimentions asks it which of the two to use, and stores the result.
 */
#include "catalogue/Item.h"

#include "platform/physics/BoxVolume.h"
#include "platform/render/MeshRenderer.h"

namespace sunbed {

void Item::Reflect(Reflector& r) {
    r.Field("type", type);
    r.State("width", width);
    r.State("height", height);
    r.State("depth", depth);
    r.State("pickZone", pickZone);
}

void Item::Create() {
    // Pick zones clone their items into a holder child, so the zone sits two levels up.
    Object* holder = GetObject().Parent();
    Object* zone = holder ? holder->Parent() : nullptr;
    pickZone = zone ? zone->Get<ItemHolder>() : nullptr;
    SetDimentions();
}

void Item::SetDimentions() {
    // With no pick zone above it, an item is measured by its mesh.
    const bool byBox = pickZone && pickZone->MeasuresByBox();
    const glm::vec3 size = (byBox ? BoxBounds() : MeshBounds()).Size();
    width = size.x;
    height = size.y;
    depth = size.z;
}

// World bounds change with rotation, so the item is turned upright for the measurement and then
// given its old rotation back.
float Item::GetHight() {
    Object& o = GetObject();
    const glm::quat remembered = o.Rotation();
    o.SetEulerAngles(glm::vec3(0.0f));
    const float upright = MeshBounds().Size().y;
    o.SetRotation(remembered);
    return upright;
}

// Measured afresh at the current rotation, and from the mesh even where `width` came from the box.
float Item::GetWidth() const { return MeshBounds().Size().x; }

float Item::GetDepth() const { return MeshBounds().Size().z; }

Bounds Item::MeshBounds() const {
    const MeshRenderer* renderer = GetObject().GetInChildren<MeshRenderer>();
    // Without a renderer the bounds collapse to this point, and every size is 0.
    const glm::vec3 p = GetObject().Position();
    return renderer ? renderer->WorldBounds() : Bounds{p, p};
}

Bounds Item::BoxBounds() const {
    const BoxVolume* box = GetObject().GetInChildren<BoxVolume>();
    const glm::vec3 p = GetObject().Position();
    return box ? box->WorldBounds() : Bounds{p, p};
}

}  // namespace sunbed
