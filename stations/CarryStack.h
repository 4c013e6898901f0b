#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed {

class PickZone;
class PlaceZone;

/// The stack of items that a carrier (the player, a hired manager, a visitor) has on its back, index 0
/// at the bottom, in rows of ten: taking the top item of a pick zone onto it, and handing over to a
/// place zone the items it still needs, each in a 0.4 s flight. Carriers differ in their pick
/// interval, capacity, sounds, the rules for starting to pick and delivering, and what a landed item
/// does. A zone calls the carrier it met through this protocol; each carrier answers by its own rules.
class CarryStack : public Behaviour {
public:
    static inline Ref<CarryStack> player;  ///< the player's stack, for zones that serve the player unasked

    /// The carrier on `object`, or null.
    static CarryStack* Of(Object& object) { return object.Get<CarryStack>(); }

    /// Where an item's flight goes.
    enum class Flight { kOntoStack, kIntoZone };

    Ref<Object> pickedObjectsParent;  ///< holder on the carrier's back; stack positions are local to it
    std::vector<Ref<Object>> items;   ///< the carry stack, index 0 at the bottom
    float currentItemHight = 0.0f;    ///< height of the next item's slot in the current row
    float currentRowDepth = 0.0f;     ///< local z of the current row
    Ref<PickZone> currentPickZone;    ///< the zone last entered
    Ref<PlaceZone> currentPlaceZone;  ///< the place zone last entered
    TaskHandle pickingItemsCOR;
    TaskHandle placingItemsCOR;
    int32_t maxItemsNumber = 0;      ///< capacity
    int32_t currentItemsNumber = 0;  ///< length of items
    int32_t itemToPlaceNumber = -1;  ///< stack index chosen for the next hand-over, or -1

    // ----- the carriers' protocol
    /// Entered a pick zone that serves this carrier: it starts picking there by its own rules.
    virtual void StartPickingItems(PickZone& pickZone) = 0;
    /// Left a pick zone that serves it.
    virtual void StopPickingItems() = 0;
    /// Entered a place zone's volume; most carriers deliver nothing there.
    virtual void EnterPlaceZone(PlaceZone& /*placeZone*/) {}
    /// Left a place zone's volume.
    virtual void LeavePlaceZone(PlaceZone& /*placeZone*/) {}
    /// Entered the volume of a station that takes what this carrier brings (a surf station); most
    /// carriers hand nothing over there.
    virtual void EnterStation(Behaviour& /*station*/) {}

    // ----- picking up
    Task PickingItemsCOR();
    void PickOneItem();
    /// Starts a new row every ten items.
    void CalculateHightAndDepth(int32_t count);
    /// The 0.4 s item flight: onto the stack, or into `currentPlaceZoneLoc`.
    Task MoveOneItemCOR(Ref<Object> itemToMove, Flight flight, Ref<PlaceZone> currentPlaceZoneLoc, bool sound);

    // ----- delivering
    /// Begins delivering into `placeZone`, replacing any delivering task.
    void StartPlacingItems(PlaceZone& placeZone);
    void StopPlacingItems();
    Task PlacingItemsCOR();
    void PlaceOneItem(PlaceZone& currentPlaceZoneLoc);
    /// Chooses the stack item that the zone needs first; tells the zone.
    bool FindAndGiveAvailableToPlaceItem();
    /// Flies every remaining item to its slot after one has left.
    void MoveAllItemsToTheirPlace();

    // ----- the stack itself: every change keeps `currentItemsNumber` the length of `items`
    /// Hands over the bottom item (a surf board laid out at a station).
    Ref<Object> GiveBottomItem() { return RemoveItem(0); }
    /// Takes item `index` off the stack; the items above it stay where they are until they fly.
    Ref<Object> RemoveItem(size_t index);
    /// Forgets every item; what happens to them is the caller's business.
    void DropItems();

protected:
    /// The stack's fields, for the carrier's own field list.
    void ReflectStack(Reflector& r);
    /// Empties the stack at creation.
    void ClearStack();
    /// Puts `item` on top of the stack.
    void Add(const Ref<Object>& item);
    /// Seconds between two picks.
    virtual double PickSeconds() const = 0;
    /// Whether item flights onto the stack and into a zone play their sounds.
    virtual bool FlightSounds() const = 0;
    /// One pick of the picking task, once the zone holds an item and the stack has room.
    virtual void TakeFromZone() { PickOneItem(); }
    /// An item's flight onto the stack has ended.
    virtual void ItemLanded(Object& /*item*/) {}

private:
    bool allPossibleItemsPlaced = false;  ///< delivering hands over only while this is false
};

}  // namespace sunbed
