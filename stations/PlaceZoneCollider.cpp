#include "stations/PlaceZoneCollider.h"

#include "player/Character.h"
#include "purchases/Tutorial.h"
#include "stations/PlaceZone.h"

namespace sunbed {

void PlaceZoneCollider::Reflect(Reflector& r) {
    r.State("placeZone", placeZone);
    r.State("charInside", charInside);
}

void PlaceZoneCollider::Create() {
    placeZone = GetObject().Parent()->Get<PlaceZone>();
    charInside = false;
}

void PlaceZoneCollider::TriggerEnter(Object& other) {
    if (other.Name() == "Character") {
        StartPlacing();
        charInside = true;
    }
    // Any body reaching a place zone means the player has found where items go.
    if (Tutorial* tutorial = Tutorial::s.get(); tutorial && tutorial->matrassTutorialArrowActive) {
        if (tutorial->matrassTutorialArrow) tutorial->matrassTutorialArrow->SetActive(false);
        tutorial->matrassTutorialArrowActive = false;
    }
}

void PlaceZoneCollider::TriggerLeave(Object& other) {
    if (other.Name() != "Character") return;
    // Standing in two zones, the player serves the one entered last: leaving the other must not stop it.
    if (Character::s->currentPlaceZone == placeZone) Character::s->StopPlacingItems();
    charInside = false;
}

void PlaceZoneCollider::StartPlacing() { Character::s->StartPlacingItems(*placeZone); }

}  // namespace sunbed
