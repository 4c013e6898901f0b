/*
 * Hands the surf stations' shared lists and counters to the reflector, and claims the slot s on
 * creation.
 */
#include "surfing/Serfs.h"

#include "surfing/SerfBuyCollider.h"
#include "surfing/SerfsZone.h"

namespace sunbed {

void Serfs::Reflect(Reflector& r) {
    r.State("allSerfs", allSerfs);
    r.State("serfsOpened", serfsOpened);
    r.State("serfBuyColliders", serfBuyColliders);
    r.State("serfZones", serfZones);
    r.State("serfsReady", serfsReady);
}

// Until this has run, s does not refer to this object.
void Serfs::Create() { ClaimSlot(s, *this); }

void Serfs::SerfBought() {}
void Serfs::MakeSerfsVisible() {}
void Serfs::ShowNewArea() {}
void Serfs::ShowAreasForLoad() {}

}  // namespace sunbed
