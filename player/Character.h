#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/Animator.h"
#include "stations/CarryStack.h"

namespace sunbed {

class PickZone;
class UI;

/// The player: its carry stack (capacity 3 mats or 1 surf board, picking after the first mattress
/// purchase), its money and its animation flags.
class Character : public CarryStack {
    SUNBED_COMPONENT(Character)
public:
    static inline Ref<Character> s;  ///< the player

    Ref<Animator> characterAnimator;
    int32_t isWalkingAnimation = 0;  ///< flag hashes, taken at creation
    int32_t isRunningAnimation = 0;
    int32_t victoryAnimation = 0;
    bool premiumActive = false;      ///< moving shows "IsRunning" instead of "IsWalking"
    float baseLoadingTime = 0.0f;    ///< copied by each visitor as its delay before picking
    TaskHandle startPickingItemCOR;  ///< a delayed pick; the player never starts one
    int64_t money = 0;               ///< never below 0 through play, never wraps
    int32_t matsCapacity = 3;        ///< mats carried at once; a board is always carried alone
    Ref<UI> ui;                      ///< the money display

    void Reflect(Reflector& r) override;
    void Create() override;

    // ----- money
    /// Adds `change` (negative to spend), held within the 64-bit range, and updates the counter.
    void Money(int64_t change);
    int64_t Money() const { return money; }
    /// Sets the money; the counter jumps to it.
    void MoneySet(int64_t set);

    // ----- animation
    void Victory();
    /// Sets the moving flag ("IsWalking", or "IsRunning" while premium).
    void StartMovingAnimation();
    void EndMovingAnimation();

    // ----- picking up
    /// Begins picking from `pickZone` (after the first mattress purchase).
    void StartPickingItems(PickZone& pickZone) override;
    void StopPickingItems() override;
    /// Delivers into `placeZone` while standing in it.
    void EnterPlaceZone(PlaceZone& placeZone) override;
    /// Standing in two zones, the player serves the one entered last: leaving the other must not stop it.
    void LeavePlaceZone(PlaceZone& placeZone) override;
    /// Sets the capacity from the zone's next item and discards a stack of the other kind.
    void CheckItemType();
    void StopPickingItem();

private:
    double PickSeconds() const override { return 0.3; }
    bool FlightSounds() const override { return true; }
    /// Picks one item; the pick that fills the stack buzzes.
    void TakeFromZone() override;
    int32_t MovingFlag() const { return premiumActive ? isRunningAnimation : isWalkingAnimation; }
    void DiscardStack();
};

}  // namespace sunbed
