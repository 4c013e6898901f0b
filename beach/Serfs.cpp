/*
 * Keeps the purchase count of the surf row and a first-come queue of stations that have a board
 * but no visitor. A purchase must raise the count first, because the event name, the visible
 * groups and the camera flight are all derived from it. A load goes through ShowAreasForLoad
 * instead, which shows the same areas without flights.
 */
#include "beach/Serfs.h"

#include <algorithm>
#include <string>

#include "beach/SerfBuyCollider.h"
#include "beach/SerfsZone.h"
#include "platform/scene/PartLookup.h"
#include "player/JoyStick.h"

namespace sunbed {

namespace {

constexpr size_t kMostGroups = 8;  // groups past these are the scene's own business

void Activate(const Ref<Object>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

void Serfs::Reflect(Reflector& r) {
    r.State("allSerfs", allSerfs);
    r.State("serfsOpened", serfsOpened);
    r.State("serfBuyColliders", serfBuyColliders);
    r.State("serfZones", serfZones);
    r.State("serfsReady", serfsReady);
}

// Every group of the row: its pad and its station.
static const PartLookup& kPads =
    DeclarePart(PartLookup::Of<Serfs>().EachChild().Child("Bottom Buy").With<SerfBuyCollider>().Optional());
static const PartLookup& kStations =
    DeclarePart(PartLookup::Of<Serfs>().EachChild().Child("Place Zone").With<SerfsZone>().Optional());

void Serfs::Create() {
    ClaimSlot(s, *this);
    ReadGroups(*this, kPads, kStations, allSerfs, serfBuyColliders, serfZones);
    serfsOpened = 0;
}

void Serfs::SerfBought() { ++serfsOpened; }

void Serfs::StationReady(SerfsZone& station) {
    if (std::find(serfsReady.begin(), serfsReady.end(), Ref<SerfsZone>(&station)) == serfsReady.end())
        serfsReady.emplace_back(&station);
}

void Serfs::StationTaken(const SerfsZone& station) {
    std::erase_if(serfsReady, [&station](const Ref<SerfsZone>& s) { return s.get() == &station; });
}

SerfsZone* Serfs::FirstReady() {
    // Stations that have left the scene are dropped first, so the front entry is a live one. The
    // station stays queued until StationTaken removes it.
    std::erase_if(serfsReady, [](const Ref<SerfsZone>& serf) { return !serf; });
    return serfsReady.empty() ? nullptr : serfsReady.front().get();
}

// Read after the count has risen: the first purchase gives "location_2_point_1".
std::string Serfs::BoughtEvent() const { return "location_2_point_" + std::to_string(serfsOpened); }

void Serfs::RevealNext() {
    MakeSerfsVisible();
    ShowNewArea();
}

void Serfs::MakeSerfsVisible() {
    const size_t groups = std::min(allSerfs.size(), kMostGroups);
    // The comparison includes the count itself: with 2 bought, groups 0 and 1 are the bought ones
    // and group 2 is for sale.
    for (size_t i = 0; i < groups; ++i)
        if (allSerfs[i]) allSerfs[i]->SetActive(static_cast<int64_t>(i) <= serfsOpened);
}

void Serfs::ShowNewArea() {
    JoyStick* joyStick = JoyStick::s.get();
    if (!joyStick) return;
    // Matches exact counts, so each flight belongs to the one purchase that reaches its number.
    switch (serfsOpened) {
        case 3:
            // The callback holds a Ref and tests it, since the row may be gone by the time it
            // runs.
            joyStick->BuyCircleAppearSefring([row = Ref<Serfs>(this)] {
                if (row) managersPadShown.Send(*row, true);
            });
            break;
        case 5:
            joyStick->BuffAppear();
            break;
        case 7:
            joyStick->ThirdZoneAppear();
            break;
        default:
            break;
    }
}

// Thresholds add up here, unlike in ShowNewArea: a count of 6 brings back the managers' pad and
// the buff, but not the third zone.
void Serfs::ShowAreasForLoad() {
    if (serfsOpened < 3) return;
    managersPadShown.Send(*this, false);
    JoyStick* joyStick = JoyStick::s.get();
    if (serfsOpened < 5 || !joyStick) return;
    Activate(joyStick->buffObject);
    if (serfsOpened >= 7) Activate(joyStick->thirdZoneObject);
}

}  // namespace sunbed
