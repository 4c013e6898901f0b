/*
 * Sells a closed zone through the base pad's payment loop. A purchase and a restored zone both go
 * through ZoneUnlocked, but only the purchase adds the sound, the analytics event and the save.
 */
#include "purchases/NewZoneBuyCollider.h"

#include <string>

#include "audio/AudioManager.h"
#include "persistence/Save.h"
#include "purchases/Analytics.h"
#include "purchases/NewZonesManager.h"

namespace sunbed {

void NewZoneBuyCollider::Reflect(Reflector& r) {
    PurchasePad::Reflect(r);
    r.State("buySquare", buySquare);
    r.State("areaToHide", areaToHide);
}

void NewZoneBuyCollider::Create() {
    PurchasePad::Create();
    areaToHide = GetObject().Parent();
}

void NewZoneBuyCollider::TriggerEnter(Object& other) {
    if (FirstMatrassBought()) PurchasePad::TriggerEnter(other);
}

void NewZoneBuyCollider::ZoneUnlocked() {
    if (areaToHide) areaToHide->SetActive(false);
    if (NewZonesManager::s) NewZonesManager::s->OpenNewZone();
}

// Hiding the group ends the pay task at its next wait; this step still runs to its end.
void NewZoneBuyCollider::CompletePurchase() {
    if (AudioManager::s) AudioManager::s->PlaySound(Clip::LocationBought);
    // Must come before the event below, because it raises zonesOpened, which the event's name
    // reads. With the count going from 0 to 1, the first zone reports location_open_2.
    ZoneUnlocked();
    if (Analytics::s && NewZonesManager::s)
        Analytics::s->LevelComplete("location_open_" + std::to_string(NewZonesManager::s->zonesOpened + 1));
    if (Save::s) Save::s->SaveAll();
}

}  // namespace sunbed
