#include "beach/NewZoneBuyCollider.h"

#include <string>

#include "beach/NewZonesManager.h"

namespace sunbed {

namespace {

// Hiding the group ends the pay task at its next wait; the purchase's steps still run to their end.
constexpr PurchasePad::Step kSteps[] = {PurchasePad::Step::kSound, PurchasePad::Step::kUnlock,
                                        PurchasePad::Step::kAnnounce};

}  // namespace

void NewZoneBuyCollider::Reflect(Reflector& r) {
    PurchasePad::Reflect(r);
    r.State("buySquare", buySquare);
    r.State("areaToHide", areaToHide);
}

void NewZoneBuyCollider::Create() {
    PurchasePad::Create();
    areaToHide = GetObject().Parent();
}

void NewZoneBuyCollider::ZoneUnlocked() {
    if (areaToHide) areaToHide->SetActive(false);
}

void NewZoneBuyCollider::Bought() {
    ZoneUnlocked();
    if (NewZonesManager::s) NewZonesManager::s->OpenNewZone();
}

void NewZoneBuyCollider::ShowBought() {
    ZoneUnlocked();
    if (NewZonesManager::s) NewZonesManager::s->ReopenZone();
}

std::span<const PurchasePad::Step> NewZoneBuyCollider::CompletionSteps() const { return kSteps; }

// Read after the zone opened: the count already includes it.
std::string NewZoneBuyCollider::PurchaseEvent() const {
    return NewZonesManager::s ? "location_open_" + std::to_string(NewZonesManager::s->zonesOpened + 1) : "";
}

}  // namespace sunbed
