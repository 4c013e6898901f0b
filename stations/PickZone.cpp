/*
 * Stocks a floor area with clones of one catalogue item, laid out as a grid in layers. Create
 * measures the floor, FirstFrame measures a throwaway clone and derives the grid from it, and a
 * task then spawns one item per second until the zone is full. The items list works as a last-in,
 * first-out stack: its length gives the next cell and carriers take from its end, so the filled
 * cells stay without gaps.
 */
#include "stations/PickZone.h"

#include <cmath>
#include <sstream>

#include "catalogue/Constants.h"
#include "catalogue/Item.h"
#include "catalogue/ItemType.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/PartLookup.h"

namespace sunbed {

void PickZone::Reflect(Reflector& r) {
    r.Field("zoneType", zoneType);
    r.Field("matTilt", matTilt);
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

static const PartLookup& kFloor = DeclarePart(PartLookup::Of<PickZone>().Child("PickUpZone Size").With<MeshRenderer>());
static const PartLookup& kItemsParent = DeclarePart(PartLookup::Of<PickZone>().Child("PickZone Objects"));

void PickZone::Create() {
    items.clear();
    const MeshRenderer& floor = *kFloor.Get<MeshRenderer>(*this);
    const glm::vec3 floorSize = floor.WorldBounds().Size();
    width = floorSize.x;
    depth = floorSize.z;
    pickZoneItemsParent = kItemsParent.Find(*this);
    currentNumberOfItems = 0;
    initialized = false;
}

void PickZone::FirstFrame() {
    item = ItemTemplate();
    // Cloned into this zone's holder, the clone is measured the way this zone type is.
    Object& measuring = GetScene().Clone(item->GetObject(), pickZoneItemsParent.get());
    LayOutGrid(*measuring.Get<Item>());
    GetScene().Destroy(measuring);
    placingItems = StartTask(ItemPlaceTest());
    initialized = true;
}

Item* PickZone::ItemTemplate() const {
    const Constants* catalogue = Constants::s.get();
    // A missing catalogue acts as an empty list, so it ends in the same failure as an unknown
    // zoneType.
    const auto& prefabs = catalogue ? catalogue->itemPrefabs : std::vector<Ref<Object>>{};
    const Object* prefab = zoneType >= 0 && static_cast<size_t>(zoneType) < prefabs.size()
                               ? prefabs[static_cast<size_t>(zoneType)].get()
                               : nullptr;
    Item* found = prefab ? prefab->Get<Item>() : nullptr;
    if (!found) Fail("the catalogue has no item template for zoneType " + std::to_string(zoneType));
    // PlaceItem draws its mesh index from Range(0, 4), so a shorter list is refused here, before
    // spawning begins.
    if (zoneType == 2 && catalogue->serfMeshes.size() < 4) Fail("the catalogue needs 4 surf board meshes");
    return found;
}

void PickZone::Fail(const std::string& reason) const { throw DataError(GetObject().Path(), kTypeName, reason); }

namespace {
std::string Size(float width, float depth) {
    std::ostringstream text;
    text << width << " x " << depth;
    return text.str();
}
}  // namespace

// A cell of zero size, or one larger than the floor, would leave the grid with no row or column to divide by.
void PickZone::LayOutGrid(const Item& measured) {
    // Written as a negation so that a NaN size fails too, since comparisons with NaN are false.
    // Zero height is allowed.
    if (!(measured.width > 0.0f && measured.depth > 0.0f && measured.height >= 0.0f))
        Fail("an item of zoneType " + std::to_string(zoneType) + " measures " + Size(measured.width, measured.depth) +
             "; it needs a width and a depth above zero");
    if (measured.width > width || measured.depth > depth)
        Fail("the floor (" + Size(width, depth) + ") holds no item of " + Size(measured.width, measured.depth));
    // A floor of 5 x 3.2 and items of 1.5 x 1 give 3 per column, 3 per row and 9 per layer, with
    // margins of 0.25 along x and 0.1 along z. The first cell is then centred at x 1.5 and z 1.0,
    // which centres the whole grid on the holder's origin.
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
    // Before the first frame there is no grid, and PlaceItem would divide by a maxPerFloor of 0;
    // FirstFrame starts the task itself.
    if (initialized) placingItems = StartTask(ItemPlaceTest());
}

// The items and their count stay, so spawning continues from the same cell when the zone is
// enabled again.
void PickZone::WhenDisabled() { StopTask(placingItems); }

bool PickZone::MeasuresByBox() const { return !ItemType::MeasuredByMesh(zoneType); }

void PickZone::PlaceItem() {
    Object& clone = GetScene().Clone(item->GetObject(), pickZoneItemsParent.get());
    // Carriers compare this type with the types a place zone accepts.
    clone.Get<Item>()->type = zoneType;
    if (zoneType == ItemType::kSerf) {
        const auto& meshes = Constants::s->serfMeshes;
        clone.GetInChildren<MeshHolder>()->SetMesh(meshes.at(static_cast<size_t>(Rand().Range(0, 4))));
    }
    items.emplace_back(&clone);
    // Cells fill along z first, then column by column, then upwards. With 3 per column and 9 per
    // layer, n = 14 gives layer 1, k 5, column 1 and slot 2.
    const int32_t n = static_cast<int32_t>(items.size()) - 1;
    const int32_t layer = n / maxPerFloor;
    const int32_t k = n % maxPerFloor;
    const int32_t column = k / maxPerColumn;
    const int32_t slot = k % maxPerColumn;
    clone.SetLocalPosition({startLocationWidth - itemWidth * static_cast<float>(column),
                            startLocationHeight + itemHeight * static_cast<float>(layer),
                            startLocationDepth - itemDepth * static_cast<float>(slot)});
    if (zoneType == ItemType::kMat) clone.SetLocalEulerAngles(matTilt);
}

Ref<Object> PickZone::TakeLastItem() {
    // The list must not be empty, as back() on an empty vector is undefined; the picking task in
    // CarryStack checks this first.
    Ref<Object> item = items.back();
    items.pop_back();
    --currentNumberOfItems;
    return item;
}

Task PickZone::ItemPlaceTest() {
    for (;;) {
        if (currentNumberOfItems < maxNumberOfItems) {
            PlaceItem();
            ++currentNumberOfItems;
        }
        // The wait also runs while the zone is full, so a taken item is replaced at the next
        // check.
        co_await WaitSeconds(1);
    }
}

}  // namespace sunbed
