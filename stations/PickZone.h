#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "catalogue/ItemHolder.h"

namespace sunbed {

class Item;

/// A patch of floor on which items of one type lie ready in a grid, refilled one per second.
class PickZone : public ItemHolder {
    SUNBED_COMPONENT(PickZone)
public:
    int32_t zoneType = 0;            ///< item type of the zone
    Ref<Item> item;                  ///< the catalogue template's Item
    std::vector<Ref<Object>> items;  ///< items lying in the zone, in spawn order; carriers take the last
    float width = 0.0f;              ///< x extent of the zone's floor
    float depth = 0.0f;              ///< z extent of the zone's floor
    float itemWidth = 0.0f;          ///< size of one item of the zone's type
    float itemHeight = 0.0f;
    float itemDepth = 0.0f;
    Ref<Object> pickZoneItemsParent;  ///< "PickZone Objects": the holder; grid positions are local to it
    int32_t maxPerRow = 0;            ///< items side by side along x
    int32_t maxPerColumn = 0;         ///< items one behind the other along z
    int32_t maxPerFloor = 0;          ///< items in one layer
    float bufferAreaWidth = 0.0f;     ///< free margin on each side along x
    float bufferAreaDepth = 0.0f;     ///< free margin on each side along z
    float startLocationWidth = 0.0f;  ///< local centre of the first grid cell
    float startLocationHeight = 0.0f;
    float startLocationDepth = 0.0f;
    int32_t maxNumberOfItems = 0;      ///< how many items the zone holds when full
    int32_t currentNumberOfItems = 0;  ///< spawned and not yet taken; carriers decrement it
    TaskHandle placingItems;           ///< the spawning task
    bool initialized = false;          ///< the first-frame set-up has run

    glm::vec3 matTilt{77.0f, 0.0f, 0.0f};  ///< a mat's local Euler angles; the default lays one modelled standing

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    /// Items of the types measured by mesh (the mat, the surf board, ...) by their mesh, the rest by their box.
    bool MeasuresByBox() const override;

    /// Spawns one item into the next grid cell.
    void PlaceItem();
    /// Hands the last item spawned to a carrier: the zone's next spawn refills the cell it frees.
    Ref<Object> TakeLastItem();
    /// Spawns an item each second while the zone holds fewer than its maximum.
    Task ItemPlaceTest();

private:
    Item* ItemTemplate() const;
    void LayOutGrid(const Item& measured);
    [[noreturn]] void Fail(const std::string& reason) const;
};

}  // namespace sunbed
