#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {

class PickZone;
class PlaceZone;
class UI;

/// The player: its carry stack (picking up and delivering), its money and its animation flags.
class Character : public Behaviour {
    SUNBED_COMPONENT(Character)
public:
    static inline Ref<Character> s;  ///< the player

    Ref<Object> pickedObjectsParent;  ///< holder on the player's back; stack positions are local to it
    std::vector<Ref<Object>> items;   ///< the carry stack, index 0 at the bottom
    float currentItemHight = 0.0f;    ///< height of the next item's slot in the current row
    float currentRowDepth = 0.0f;     ///< local z of the current row
    Ref<PickZone> currentPickZone;    ///< the zone last entered
    Ref<PlaceZone> currentPlaceZone;  ///< the place zone last entered
    TaskHandle pickingItemsCOR;
    TaskHandle placingItemsCOR;
    int32_t maxItemsNumber = 0;           ///< capacity: 3, or 1 for surf boards
    int32_t currentItemsNumber = 0;       ///< length of items
    bool allPossibleItemsPlaced = false;  ///< delivering hands over only while this is false
    int32_t itemToPlaceNumber = -1;       ///< stack index chosen for the next hand-over, or -1
    Ref<Animator> characterAnimator;
    int32_t isWalkingAnimation = 0;  ///< flag hashes, taken at creation
    int32_t isRunningAnimation = 0;
    int32_t victoryAnimation = 0;
    bool premiumActive = false;      ///< moving shows "IsRunning" instead of "IsWalking"
    float baseLoadingTime = 0.0f;    ///< copied by each visitor as its delay before picking
    TaskHandle startPickingItemCOR;  ///< a delayed pick; the player never starts one
    int32_t money = 0;
    Ref<UI> ui;  ///< the money display

    void Reflect(Reflector& r) override;
    void Create() override;

    // ----- money
    /// Adds `change` (negative to spend) and updates the counter.
    void Money(int32_t change);
    int32_t Money() const { return money; }
    /// Sets the money; the counter jumps to it.
    void MoneySet(int32_t set);

    // ----- animation
    void Victory();
    /// Sets the moving flag ("IsWalking", or "IsRunning" while premium).
    void StartMovingAnimation();
    void EndMovingAnimation();

    // ----- picking up
    /// Begins picking from `pickZone` (after the first mattress purchase).
    void StartPickingItems(PickZone& pickZone);
    void StopPickingItems();
    /// Sets the capacity from the zone's next item and discards a stack of the other kind.
    void CheckItemType();
    Task PickingItemsCOR();
    void PickOneItem();
    /// Starts a new row every ten items.
    void CalculateHightAndDepth(int32_t count);
    /// The 0.4 s item flight: kind 0 onto the stack, kind 1 into `currentPlaceZoneLoc`.
    Task MoveOneItemCOR(Ref<Object> itemToMove, int32_t itemType, Ref<PlaceZone> currentPlaceZoneLoc, bool sound);
    void StopPickingItem();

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

private:
    int32_t MovingFlag() const { return premiumActive ? isRunningAnimation : isWalkingAnimation; }
    void DiscardStack();
};

}  // namespace sunbed
