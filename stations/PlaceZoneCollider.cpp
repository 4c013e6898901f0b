#include "stations/PlaceZoneCollider.h"

#include "managers/AdditionalManager.h"
#include "mattresses/MatrassPlaceZone.h"
#include "platform/scene/PartLookup.h"
#include "player/Character.h"
#include "purchases/Tutorial.h"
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
    if (other.Name() == "Character") {
        StartPlacing();
        charInside = true;
    }
    // A manager hands over only at the station it claimed.
    if (AdditionalManager* manager = ManagerOf(other); manager && ClaimedBy(*manager)) StartPlacingManager(*manager);
    // Any body reaching a place zone means the player has found where items go.
    if (Tutorial* tutorial = Tutorial::s.get(); tutorial && tutorial->matrassTutorialArrowActive) {
        if (tutorial->matrassTutorialArrow) tutorial->matrassTutorialArrow->SetActive(false);
        tutorial->matrassTutorialArrowActive = false;
    }
}

void PlaceZoneCollider::TriggerLeave(Object& other) {
    if (AdditionalManager* manager = ManagerOf(other)) StopPlacingManager(*manager);
    if (other.Name() != "Character") return;
    // Standing in two zones, the player serves the one entered last: leaving the other must not stop it.
    if (Character::s->currentPlaceZone == placeZone) Character::s->StopPlacingItems();
    charInside = false;
}

void PlaceZoneCollider::StartPlacing() { Character::s->StartPlacingItems(*placeZone); }

void PlaceZoneCollider::StartPlacingManager(AdditionalManager& manager) { manager.StartPlacingItems(*placeZone); }

void PlaceZoneCollider::StopPlacingManager(AdditionalManager& manager) { manager.StopPlacingItems(); }

bool PlaceZoneCollider::ClaimedBy(const AdditionalManager& manager) const {
    const PlaceZone* claimed = manager.putOnlyHereMatrass.get();
    return claimed && claimed == placeZone.get();
}

AdditionalManager* PlaceZoneCollider::ManagerOf(Object& other) {
    return other.Name() == "AdditionalManager(Clone)" ? other.Get<AdditionalManager>() : nullptr;
}

}  // namespace sunbed
