/*
 * Opens the zones in list order, with zonesOpened as both the count and the index of the next gate
 * and wall.
 */
#include "purchases/NewZonesManager.h"

#include "visitors/Visitors.h"

namespace sunbed {

namespace {

// An index past the end or an empty entry is passed over, so the two lists may differ in length.
void Hide(const std::vector<Ref<Object>>& list, int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size() || !list[static_cast<size_t>(i)]) return;
    list[static_cast<size_t>(i)]->SetActive(false);
}

}  // namespace

void NewZonesManager::Reflect(Reflector& r) {
    r.Field("gates", gates);
    r.Field("invisibleWalls", invisibleWalls);
    r.Field("serfsManager", serfsManager);
    r.State("zonesOpened", zonesOpened);
}

void NewZonesManager::Create() {
    ClaimSlot(s, *this);
    zonesOpened = 0;
}

void NewZonesManager::OpenNewZone() {
    OpenGate(zonesOpened);
    // Tested before the count goes up, so surfing starts with the first opening only.
    if (zonesOpened == 0) {
        if (serfsManager) serfsManager->SetActive(true);
        if (Visitors::s) Visitors::s->serfingOpened = true;
    }
    ++zonesOpened;
}

// The surf stations that gate 0 brings out arrive with the surf beach's own behaviours.
void NewZonesManager::OpenGate(int32_t i) {
    Hide(gates, i);
    Hide(invisibleWalls, i);
}

}  // namespace sunbed
