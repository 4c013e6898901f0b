/*
 * Turns bodies entering and leaving the trigger into start and stop calls on the carrier, handing
 * over the zone found on the parent. Bodies are told apart by object name, so renaming the player
 * or a manager prefab cuts it off from picking.
 */
#include "stations/PickZoneCollider.h"

#include "managers/AdditionalManager.h"
#include "platform/scene/PartLookup.h"
#include "player/Character.h"
#include "purchases/Tutorial.h"
#include "stations/PickZone.h"

namespace sunbed {

void PickZoneCollider::Reflect(Reflector& r) { r.State("pickZone", pickZone); }

static const PartLookup& kPickZone = DeclarePart(PartLookup::Of<PickZoneCollider>().Parent().With<PickZone>());

void PickZoneCollider::Create() { pickZone = kPickZone.Get<PickZone>(*this); }

void PickZoneCollider::TriggerEnter(Object& other) {
    if (other.Name() == "AdditionalManager(Clone)") {
        // A manager returns before the tutorial check, so only the player can advance the arrows.
        if (auto* manager = other.Get<AdditionalManager>()) manager->StartPickingItems(*pickZone);
        return;
    }
    if (other.Name() != "Character") return;
    Character::s->StartPickingItems(*pickZone);
    // The flag is on only between the first mattress purchase and this visit, so later visits
    // leave the arrows alone.
    if (Tutorial* tutorial = Tutorial::s.get(); tutorial && tutorial->pickZoneTutorialArrowActive)
        tutorial->PickZoneFirstTimeUsed();
}

void PickZoneCollider::TriggerLeave(Object& other) {
    if (other.Name() == "Character") Character::s->StopPickingItems();
    // A surf manager is a kind of manager: it stops picking wherever it leaves.
    if (other.Name() == "AdditionalManager(Clone)" || other.Name() == "AdditionalManagerSerfing(Clone)")
        if (auto* manager = other.Get<AdditionalManager>()) manager->StopPickingItems();
}

}  // namespace sunbed
