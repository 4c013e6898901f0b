/*
 * Starts item picking when a visitor enters the trigger and stops it when the visitor leaves. Both
 * handlers use one filter, so whatever is ignored on entry is ignored on leaving.
 */
#include "managers/PickZoneAdditionalManagerCollider.h"

#include "platform/scene/PartLookup.h"
#include "stations/PickZone.h"
#include "visitors/Bot.h"

namespace sunbed {

namespace {

// The name is tested first, so the component lookup runs only for objects with the visitor clone's
// name.
Bot* Visitor(Object& other) { return other.Name() == "BotNew(Clone)" ? other.Get<Bot>() : nullptr; }

}  // namespace

void PickZoneAdditionalManagerCollider::Reflect(Reflector& r) { r.State("pickZone", pickZone); }

static const PartLookup& kPickZone =
    DeclarePart(PartLookup::Of<PickZoneAdditionalManagerCollider>().Parent().With<PickZone>());

void PickZoneAdditionalManagerCollider::Create() { pickZone = kPickZone.Get<PickZone>(*this); }

void PickZoneAdditionalManagerCollider::TriggerEnter(Object& other) {
    if (Bot* visitor = Visitor(other)) visitor->StartPickingItems(*pickZone);
}

void PickZoneAdditionalManagerCollider::TriggerLeave(Object& other) {
    if (Bot* visitor = Visitor(other)) visitor->StopPickingItems();
}

}  // namespace sunbed
