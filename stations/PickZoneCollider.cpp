/*
 * Turns trigger events into start and stop calls on the carrier that caused them. A body without a
 * CarryStack is ignored, and PicksHere and StopsHere filter the rest by figure, separately for
 * entering and leaving.
 */
#include "stations/PickZoneCollider.h"

#include "platform/scene/PartLookup.h"
#include "stations/CarryStack.h"
#include "stations/PickZone.h"

namespace sunbed {

void PickZoneCollider::Reflect(Reflector& r) { r.State("pickZone", pickZone); }

static const PartLookup& kPickZone = DeclarePart(PartLookup::Of<PickZoneCollider>().Parent().With<PickZone>());

void PickZoneCollider::Create() { pickZone = kPickZone.Get<PickZone>(*this); }

void PickZoneCollider::TriggerEnter(Object& other) {
    const Figure figure = FigureOf(other);
    CarryStack* carrier = CarryStack::Of(other);
    if (!carrier || !PicksHere(figure)) return;
    // The two player hooks bracket the start, so this one gets the stack before picking begins.
    if (figure == Figure::kPlayer) PlayerArrives(*carrier);
    carrier->StartPickingItems(*pickZone);
    if (figure == Figure::kPlayer) PlayerStarted();
}

void PickZoneCollider::TriggerLeave(Object& other) {
    CarryStack* carrier = CarryStack::Of(other);
    if (carrier && StopsHere(FigureOf(other))) carrier->StopPickingItems();
}

}  // namespace sunbed
