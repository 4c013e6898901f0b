/*
 * Moves items from a pick zone onto a carrier's stack and from there into a place zone. Two
 * endless tasks poll for work, one picking and one placing, and an item that moves gets a flight
 * task of its own. Both sides share the item list and a slot cursor, currentItemHight and
 * currentRowDepth, which says where the next item lands. The cursor has to be right before a
 * flight onto the stack starts and is advanced after that, since the flight reads its target from
 * it at the start.
 */
#include "stations/CarryStack.h"

#include "audio/AudioManager.h"
#include "catalogue/Constants.h"
#include "catalogue/Item.h"
#include "platform/core/Maths.h"
#include "platform/core/Motion.h"
#include "stations/PickZone.h"
#include "stations/PlaceZone.h"

namespace sunbed {

namespace {

constexpr int32_t kRowLength = 10;
constexpr float kFlightSeconds = 0.4f;
constexpr double kPlaceSeconds = 0.1;

int32_t TypeOf(const Ref<Object>& item) { return item->Get<Item>()->type; }

}  // namespace

void CarryStack::ReflectStack(Reflector& r) {
    r.Field("pickedObjectsParent", pickedObjectsParent);
    r.State("items", items);
    r.State("currentItemHight", currentItemHight);
    r.State("currentRowDepth", currentRowDepth);
    r.State("currentPickZone", currentPickZone);
    r.State("currentPlaceZone", currentPlaceZone);
    r.State("pickingItemsCOR", pickingItemsCOR);
    r.State("placingItemsCOR", placingItemsCOR);
    r.Field("maxItemsNumber", maxItemsNumber);
    r.State("currentItemsNumber", currentItemsNumber);
    r.State("allPossibleItemsPlaced", allPossibleItemsPlaced);
    r.State("itemToPlaceNumber", itemToPlaceNumber);
}

void CarryStack::ClearStack() {
    DropItems();
    allPossibleItemsPlaced = false;
}

void CarryStack::Add(const Ref<Object>& item) {
    items.push_back(item);
    currentItemsNumber = static_cast<int32_t>(items.size());
}

Ref<Object> CarryStack::RemoveItem(size_t index) {
    Ref<Object> item = items.at(index);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    currentItemsNumber = static_cast<int32_t>(items.size());
    return item;
}

void CarryStack::DropItems() {
    items.clear();
    currentItemsNumber = 0;
}

// ----- picking up ----------------------------------------------------------------------------------

Task CarryStack::PickingItemsCOR() {
    for (;;) {
        PickZone* zone = currentPickZone.get();
        // The task keeps polling with an empty zone or a full stack, so picking resumes by itself
        // once there is stock or room.
        if (zone && !zone->items.empty() && currentItemsNumber < maxItemsNumber) TakeFromZone();
        co_await WaitSeconds(PickSeconds());
    }
}

void CarryStack::PickOneItem() {
    // Relies on the caller having checked that a zone is set and holds an item.
    Ref<Object> item = currentPickZone->TakeLastItem();
    item->SetParent(pickedObjectsParent.get(), true);
    Add(item);
    CalculateHightAndDepth(currentItemsNumber - 1);
    StartTask(MoveOneItemCOR(item, Flight::kOntoStack, currentPlaceZone, FlightSounds()));
    currentItemHight += item->Get<Item>()->GetHight();
}

// Takes the index of the slot about to be filled. Index 10 starts a row, with height 0 and depth
// -firstItemDepth; index 13 returns early and keeps the height summed so far, so indices have to
// be visited in ascending order.
void CarryStack::CalculateHightAndDepth(int32_t count) {
    if (count % kRowLength != 0) return;
    currentItemHight = 0.0f;
    currentRowDepth = -(Constants::s->firstItemDepth * static_cast<float>(count / kRowLength));
}

Task CarryStack::MoveOneItemCOR(Ref<Object> itemToMove, Flight flight, Ref<PlaceZone> currentPlaceZoneLoc, bool sound) {
    if (flight == Flight::kIntoZone && currentPlaceZoneLoc && currentPlaceZoneLoc->underAnimations)
        currentPlaceZoneLoc->underAnimations->SetActive(false);
    // An item handed over from elsewhere (a visitor's surf board) joins the holder first.
    if (flight == Flight::kOntoStack && itemToMove->Parent() != pickedObjectsParent.get())
        itemToMove->SetParent(pickedObjectsParent.get(), true);
    const glm::vec3 startPosition = itemToMove->LocalPosition();
    const glm::vec3 startAngles = itemToMove->LocalEulerAngles();
    // Fixed at take-off, so later cursor changes do not divert this flight.
    const glm::vec3 endPosition =
        flight == Flight::kOntoStack ? glm::vec3(0.0f, currentItemHight, currentRowDepth) : glm::vec3(0.0f);
    for (Motion m(kFlightSeconds, TimeBase::kGame); m.Advance(Time());) {
        const float p = m.Progress();
        itemToMove->SetLocalPosition(Lerp(startPosition, endPosition, p));
        // Each angle on its own, unwrapped: 350 degrees turns back through 175 to 0.
        itemToMove->SetLocalEulerAngles(Lerp(startAngles, glm::vec3(0.0f), p));
        co_await NextFrame();
        if (!itemToMove) co_return;  // thrown away with its stack
    }
    Clip clip = Clip::MatFromTable;
    if (flight == Flight::kIntoZone) {
        // The object is not used after this; the last line touches it just for flights onto the
        // stack.
        GetScene().Destroy(*itemToMove);
        if (currentPlaceZoneLoc) currentPlaceZoneLoc->PlayReceiveAnimation();
        clip = Clip::MatOnMatrass;
    }
    if (sound && AudioManager::s) AudioManager::s->PlaySound(clip);
    if (flight == Flight::kOntoStack) ItemLanded(*itemToMove);
}

// ----- delivering ----------------------------------------------------------------------------------

void CarryStack::StartPlacingItems(PlaceZone& placeZone) {
    // Two placing tasks at once would hand items over at twice the pace.
    StopTask(placingItemsCOR);
    currentPlaceZone = &placeZone;
    allPossibleItemsPlaced = false;
    placingItemsCOR = StartTask(PlacingItemsCOR());
}

// Flights already begun are separate tasks and are not stopped here.
void CarryStack::StopPlacingItems() { StopTask(placingItemsCOR); }

Task CarryStack::PlacingItemsCOR() {
    for (;;) {
        PlaceZone* zone = currentPlaceZone.get();
        if (zone && !items.empty() && !allPossibleItemsPlaced) PlaceOneItem(*zone);
        co_await WaitSeconds(kPlaceSeconds);
    }
}

// The zone's accepted-type order decides between types; within a type the lowest item goes first.
bool CarryStack::FindAndGiveAvailableToPlaceItem() {
    itemToPlaceNumber = -1;
    PlaceZone& zone = *currentPlaceZone;
    for (size_t i = 0; i < zone.acceptedItemTypes.size(); ++i) {
        // With accepted types {2, 5}, quantities {0, 1} and a stack of types {2, 5, 5}, type 2 is
        // skipped and stack index 1 is chosen.
        if (zone.acceptedItemQuantity.at(i) == 0) continue;
        for (size_t n = 0; n < items.size(); ++n) {
            if (TypeOf(items[n]) != zone.acceptedItemTypes[i]) continue;
            itemToPlaceNumber = static_cast<int32_t>(n);
            // Booked now rather than on landing: a flight lasts 0.4 s but the next hand-over comes
            // after 0.1 s, so waiting could send more items than the zone needs.
            zone.ItemPlaced(static_cast<int32_t>(i));
            return true;
        }
    }
    return false;
}

void CarryStack::PlaceOneItem(PlaceZone& currentPlaceZoneLoc) {
    if (!FindAndGiveAvailableToPlaceItem()) return;
    const Ref<Object> item = RemoveItem(static_cast<size_t>(itemToPlaceNumber));
    MoveAllItemsToTheirPlace();
    // The flight ends at local zero, so the item has to hang under the delivery point first.
    item->SetParent(currentPlaceZoneLoc.deliveryPoint.get(), true);
    StartTask(MoveOneItemCOR(item, Flight::kIntoZone, &currentPlaceZoneLoc, FlightSounds()));
}

// Every remaining item gets a new flight, even one whose slot did not change.
void CarryStack::MoveAllItemsToTheirPlace() {
    // Starting at index 0 resets the cursor, and the loop leaves it just past the last item. An
    // emptied stack skips the loop, but the next pick has index 0 and resets the cursor then.
    for (size_t n = 0; n < items.size(); ++n) {
        CalculateHightAndDepth(static_cast<int32_t>(n));
        StartTask(MoveOneItemCOR(items[n], Flight::kOntoStack, currentPlaceZone, false));
        currentItemHight += items[n]->Get<Item>()->GetHight();
    }
}

}  // namespace sunbed
