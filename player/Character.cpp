/*
 * Adds the player's own rules to the carry stack: what it may carry, its money and its animation
 * flags. On entering a pick zone the type of the zone's next item sets the capacity and may throw
 * away the present stack, and only then does the picking task start. Each change of money goes
 * through Money or MoneySet, which also refresh the display if there is one.
 */
#include "player/Character.h"

#include "audio/Vibration.h"
#include "catalogue/Item.h"
#include "catalogue/ItemType.h"
#include "platform/core/Maths.h"
#include "player/MatrassProgress.h"
#include "player/UI.h"
#include "stations/PickZone.h"
#include "stations/PlaceZone.h"

namespace sunbed {

namespace {

// The object and its Item must both exist, as neither is tested.
int32_t TypeOf(const Ref<Object>& item) { return item->Get<Item>()->type; }

// The money a scene may start the player with: nothing owed, and far below the top of the wallet's range.
constexpr int32_t kMostStartingMoney = 1'000'000'000;

}  // namespace

void Character::Reflect(Reflector& r) {
    ReflectStack(r);
    r.State("characterAnimator", characterAnimator);
    r.State("isWalkingAnimation", isWalkingAnimation);
    r.State("isRunningAnimation", isRunningAnimation);
    r.State("victoryAnimation", victoryAnimation);
    r.State("premiumActive", premiumActive);
    r.Field("baseLoadingTime", baseLoadingTime);
    r.State("startPickingItemCOR", startPickingItemCOR);
    r.Field("money", money, 0, kMostStartingMoney);
    r.Field("ui", ui);
    r.State("matsCapacity", matsCapacity);
}

void Character::Create() {
    s = this;
    player = this;
    ClearStack();
    characterAnimator = GetObject().GetInChildren<Animator>();
    premiumActive = false;
    isWalkingAnimation = FlagHash("IsWalking");
    isRunningAnimation = FlagHash("IsRunning");
    victoryAnimation = FlagHash("Victory");
    // Adds nothing, but makes the display show the money the player starts with.
    Money(0);
}

// ----- money ---------------------------------------------------------------------------------------

void Character::Money(int64_t change) {
    money = SaturatingAdd(money, change);
    // Gains count up; spending and the first showing jump.
    if (ui) ui->MoneyTextChange(change <= 0);
}

void Character::MoneySet(int64_t set) {
    money = set;
    if (ui) ui->MoneyTextChange(true);
}

// ----- animation -----------------------------------------------------------------------------------

void Character::Victory() {
    if (characterAnimator) characterAnimator->SetFlag(victoryAnimation, true);
}

// The flag is chosen from premiumActive at the moment of the call, so a start and its end address
// the same flag only if premiumActive has not changed between them.
void Character::StartMovingAnimation() {
    if (characterAnimator) characterAnimator->SetFlag(MovingFlag(), true);
}

void Character::EndMovingAnimation() {
    if (characterAnimator) characterAnimator->SetFlag(MovingFlag(), false);
}

// ----- picking up ----------------------------------------------------------------------------------

void Character::StartPickingItems(PickZone& pickZone) {
    currentPickZone = &pickZone;
    // An empty zone has no next item to look at, so the capacity and the stack stay as they are.
    // The check does not wait for the first mattress purchase; only the picking task does.
    if (!pickZone.items.empty()) CheckItemType();
    if (MatrassProgress::FirstMatrassBought()) pickingItemsCOR = StartTask(PickingItemsCOR());
}

void Character::TakeFromZone() {
    PickOneItem();
    if (currentItemsNumber == maxItemsNumber) Vibration::Buzz(Vibration::Cause::kFullStack);
}

void Character::StopPickingItems() {
    // Both handles are stopped: the picking loop and the delayed pick.
    StopTask(pickingItemsCOR);
    StopPickingItem();
}

void Character::StopPickingItem() { StopTask(startPickingItemCOR); }

void Character::EnterPlaceZone(PlaceZone& placeZone) { StartPlacingItems(placeZone); }

void Character::LeavePlaceZone(PlaceZone& placeZone) {
    if (currentPlaceZone == &placeZone) StopPlacingItems();
}

// The zone must hold an item, since back() of an empty list is undefined. A player with two mats
// who enters a zone whose last item is a kSerf gets a capacity of 1, and as the bottom item is a
// mat, both mats are discarded. With matsCapacity at 3, any other type sets the capacity to 3 and
// expects a mat at the bottom.
void Character::CheckItemType() {
    const int32_t next = TypeOf(currentPickZone->items.back());
    maxItemsNumber = next == ItemType::kSerf ? 1 : matsCapacity;
    // Looking at the bottom item alone is enough, as it decides the kind of the whole stack.
    const int32_t wantedBottom = next == ItemType::kSerf ? ItemType::kSerf : ItemType::kMat;
    if (!items.empty() && TypeOf(items.front()) != wantedBottom) DiscardStack();
}

// A stack of the other kind is thrown away, not returned to any zone.
void Character::DiscardStack() {
    // The objects are destroyed while the stack still lists them; an entry whose object is already
    // gone is skipped.
    for (const Ref<Object>& item : items)
        if (item) GetScene().Destroy(*item);
    DropItems();
}

}  // namespace sunbed
