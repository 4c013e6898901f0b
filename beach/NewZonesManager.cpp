#include "beach/NewZonesManager.h"

#include "beach/Serfs.h"
#include "beach/Visitors.h"
#include "player/JoyStick.h"

namespace sunbed {

namespace {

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

void NewZonesManager::Open(bool withFlight) {
    // The surf beach comes first: its creation step must have run when the gate shows its groups.
    if (zonesOpened == 0 && serfsManager) serfsManager->SetActive(true);
    OpenGate(zonesOpened);
    if (zonesOpened == 0 && Visitors::s) Visitors::s->serfingOpened = true;
    if (zonesOpened == 1) ShowJuiceStand(withFlight);
    ++zonesOpened;
}

// The stand waits behind the gate unseen: a pad there would show its price before the zone can be entered.
void NewZonesManager::ShowJuiceStand(bool withFlight) {
    JoyStick* joyStick = JoyStick::s.get();
    if (!joyStick || !joyStick->juiceStandObject) return;
    if (withFlight)
        joyStick->JuiceStandAppear();
    else
        joyStick->juiceStandObject->SetActive(true);
}

void NewZonesManager::OpenGate(int32_t i) {
    Hide(gates, i);
    Hide(invisibleWalls, i);
    if (i != 0 || !Serfs::s) return;
    for (const Ref<Object>& group : Serfs::s->allSerfs)
        if (group) group->SetActive(true);
    Serfs::s->MakeSerfsVisible();
}

}  // namespace sunbed
