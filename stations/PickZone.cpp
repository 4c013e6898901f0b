#include "stations/PickZone.h"

#include <cmath>

#include "catalogue/Constants.h"
#include "catalogue/Item.h"
#include "catalogue/ItemType.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"

namespace sunbed {

void PickZone::Reflect(Reflector& r) {
    r.Field("zoneType", zoneType);
    r.State("item", item);
    r.State("items", items);
    r.State("width", width);
    r.State("depth", depth);
    r.State("itemWidth", itemWidth);
    r.State("itemHeight", itemHeight);
    r.State("itemDepth", itemDepth);
    r.State("pickZoneItemsParent", pickZoneItemsParent);
    r.State("maxPerRow", maxPerRow);
    r.State("maxPerColumn", maxPerColumn);
    r.State("maxPerFloor", maxPerFloor);
    r.State("bufferAreaWidth", bufferAreaWidth);
    r.State("bufferAreaDepth", bufferAreaDepth);
    r.State("startLocationWidth", startLocationWidth);
    r.State("startLocationHeight", startLocationHeight);
    r.State("startLocationDepth", startLocationDepth);
    r.Field("maxNumberOfItems", maxNumberOfItems);
    r.State("currentNumberOfItems", currentNumberOfItems);
    r.State("placingItems", placingItems);
    r.State("initialized", initialized);
}

void PickZone::Create() {
    items.clear();
    const MeshRenderer& floor = *GetObject().Find("PickUpZone Size")->Get<MeshRenderer>();
    const glm::vec3 floorSize = floor.WorldBounds().Size();
    width = floorSize.x;
    depth = floorSize.z;
    pickZoneItemsParent = GetObject().Find("PickZone Objects");
    currentNumberOfItems = 0;
    initialized = false;
}

void PickZone::FirstFrame() {
    item = Constants::s->itemPrefabs.at(static_cast<size_t>(zoneType))->Get<Item>();
    // Cloned into this zone's holder, the clone is measured the way this zone type is.
    Object& measuring = GetScene().Clone(item->GetObject(), pickZoneItemsParent.get());
    LayOutGrid(*measuring.Get<Item>());
    GetScene().Destroy(measuring);
    placingItems = StartTask(ItemPlaceTest());
    initialized = true;
}

void PickZone::LayOutGrid(const Item& measured) {
    maxPerColumn = static_cast<int32_t>(std::floor(depth / measured.depth));
    maxPerRow = static_cast<int32_t>(std::floor(width / measured.width));
    maxPerFloor = maxPerRow * maxPerColumn;
    itemWidth = measured.width;
    itemHeight = measured.height;
    itemDepth = measured.depth;
    bufferAreaWidth = (width - itemWidth * static_cast<float>(maxPerRow)) / 2.0f;
    bufferAreaDepth = (depth - itemDepth * static_cast<float>(maxPerColumn)) / 2.0f;
    startLocationHeight = itemHeight / 2.0f;
    startLocationDepth = depth / 2.0f - bufferAreaDepth - itemDepth / 2.0f;
    startLocationWidth = width / 2.0f - bufferAreaWidth - itemWidth / 2.0f;
}

void PickZone::WhenEnabled() {
    if (initialized) placingItems = StartTask(ItemPlaceTest());
}

void PickZone::WhenDisabled() { StopTask(placingItems); }

void PickZone::PlaceItem() {
    Object& clone = GetScene().Clone(item->GetObject(), pickZoneItemsParent.get());
    clone.Get<Item>()->type = zoneType;
    if (zoneType == ItemType::kSerf) {
        const auto& meshes = Constants::s->serfMeshes;
        clone.GetInChildren<MeshHolder>()->SetMesh(meshes.at(static_cast<size_t>(Rand().Range(0, 4))));
    }
    items.emplace_back(&clone);
    const int32_t n = static_cast<int32_t>(items.size()) - 1;
    const int32_t layer = n / maxPerFloor;
    const int32_t k = n % maxPerFloor;
    const int32_t column = k / maxPerColumn;
    const int32_t slot = k % maxPerColumn;
    clone.SetLocalPosition({startLocationWidth - itemWidth * static_cast<float>(column),
                            startLocationHeight + itemHeight * static_cast<float>(layer),
                            startLocationDepth - itemDepth * static_cast<float>(slot)});
    if (zoneType == ItemType::kMat) clone.SetLocalEulerAngles({77.0f, 0.0f, 0.0f});
}

Task PickZone::ItemPlaceTest() {
    for (;;) {
        if (currentNumberOfItems < maxNumberOfItems) {
            PlaceItem();
            ++currentNumberOfItems;
        }
        co_await WaitSeconds(1);
    }
}

}  // namespace sunbed
