/*
 * Tells carriers when they enter or leave the place zone on the parent object, and records in
 * charInside whether the player is within. The carrier decides what to do about it.
 */
#include "stations/PlaceZoneCollider.h"

#include "catalogue/Figure.h"
#include "platform/scene/PartLookup.h"
#include "stations/CarryStack.h"
#include "stations/PlaceZone.h"

namespace sunbed {

void PlaceZoneCollider::Reflect(Reflector& r) {
    r.State("placeZone", placeZone);
    r.State("charInside", charInside);
}

static const PartLookup& kPlaceZone = DeclarePart(PartLookup::Of<PlaceZoneCollider>().Parent().With<PlaceZone>());

void PlaceZoneCollider::Create() {
    placeZone = kPlaceZone.Get<PlaceZone>(*this);
    charInside = false;
}

void PlaceZoneCollider::TriggerEnter(Object& other) {
    if (CarryStack* carrier = CarryStack::Of(other)) carrier->EnterPlaceZone(*placeZone);
    if (IsPlayer(other)) charInside = true;
    // Any body reaching a place zone means the player has found where items go.
    reached.Send(*this);
}

void PlaceZoneCollider::TriggerLeave(Object& other) {
    if (CarryStack* carrier = CarryStack::Of(other)) carrier->LeavePlaceZone(*placeZone);
    if (IsPlayer(other)) charInside = false;
}

// Gives the player's stack the same call as walking in, without a trigger event: charInside and
// the reached signal are left alone, and nothing happens when no player stack is set.
void PlaceZoneCollider::StartPlacing() {
    if (CarryStack* player = CarryStack::player.get()) player->EnterPlaceZone(*placeZone);
}

}  // namespace sunbed
