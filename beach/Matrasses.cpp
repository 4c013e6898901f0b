/*
 * Keeps the purchase count of the mattress row and derives from it what the player sees. After a
 * purchase the count goes up first, then RevealNext shows the next mattress and starts the flight
 * for that count; after a load, ShowAreasForLoad opens the same areas at once. Separately,
 * stations enter and leave `matrassesReady` as they are made up and taken.
 */
#include "beach/Matrasses.h"

#include <algorithm>
#include <string>

#include "beach/MatrassBuyCollider.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Serfs.h"
#include "platform/scene/PartLookup.h"
#include "player/JoyStick.h"
#include "purchases/Upgrades.h"

namespace sunbed {

namespace {

void Activate(const Ref<Object>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

void Matrasses::Reflect(Reflector& r) {
    r.State("matrassesReady", matrassesReady);
    r.State("firstMatrassBought", firstMatrassBought);
    r.State("matrassesBought", matrassesBought);
    r.State("allMatrasses", allMatrasses);
    r.State("allPlaceZones", allPlaceZones);
    r.State("matrassBuyColliders", matrassBuyColliders);
}

// Every group of the row: its pad and its station.
static const PartLookup& kPads =
    DeclarePart(PartLookup::Of<Matrasses>().EachChild().Child("Bottom Buy").With<MatrassBuyCollider>().Optional());
static const PartLookup& kStations =
    DeclarePart(PartLookup::Of<Matrasses>().EachChild().Child("Place Zone").With<MatrassPlaceZone>().Optional());

void Matrasses::Create() {
    ClaimSlot(s, *this);
    MatrassProgress::s = this;
    matrassesReady.clear();
    firstMatrassBought = false;
    matrassesBought = 0;
    ReadGroups(*this, kPads, kStations, allMatrasses, matrassBuyColliders, allPlaceZones);
    // Everything is hidden first; with a count of zero, MakeMatrassesVisible then shows just the
    // first mattress.
    for (const Ref<Object>& root : allMatrasses) root->SetActive(false);
    MakeMatrassesVisible();
}

void Matrasses::MatrassBought() { ++matrassesBought; }

void Matrasses::StationReady(MatrassPlaceZone& station) { matrassesReady.emplace_back(&station); }

void Matrasses::StationTaken(const MatrassPlaceZone* station) {
    std::erase_if(matrassesReady, [station](const Ref<MatrassPlaceZone>& m) { return m.get() == station; });
}

// The number is the current count, so the third purchase gives "location_1_point_3" once it has
// been counted.
std::string Matrasses::BoughtEvent() const { return "location_1_point_" + std::to_string(matrassesBought); }

void Matrasses::RevealNext() {
    MakeMatrassesVisible();
    ShowNewArea();
}

void Matrasses::MakeMatrassesVisible() {
    // One more than the bought ones is shown, up to the row's length: of 10 mattresses, 3 bought
    // show 4, and 10 bought show 10, not 11.
    const size_t shown = std::min(allMatrasses.size(), static_cast<size_t>(matrassesBought) + 1);
    for (size_t i = 0; i < shown; ++i) Activate(allMatrasses[i]);
}

void Matrasses::ShowNewArea() {
    // The upgrade corner does not depend on the joystick, so it is handled before the early
    // return.
    if (FirstZoneComplete() && Upgrades::s) Upgrades::s->Appear(true);
    JoyStick* joyStick = JoyStick::s.get();
    if (!joyStick) return;
    // Exact counts, not thresholds, keep a flight from starting again at later purchases.
    switch (matrassesBought) {
        case 2:
            // The callback runs later, so it holds a reference and checks it in case the row has
            // gone by then.
            joyStick->BuyCircleAppear([row = Ref<Matrasses>(this)] {
                if (row) managersPadShown.Send(*row, true);
            });
            break;
        case 4:
            joyStick->IceCreamAppear();
            break;
        case 6:
            joyStick->SecondZoneAppear([] {
                if (Serfs::s) Serfs::s->MakeSerfsVisible();
            });
            break;
        default:
            break;
    }
}

bool Matrasses::FirstZoneComplete() const {
    // Without the empty check, a row with no mattresses would count as complete, since 0 >= 0.
    return !allMatrasses.empty() && static_cast<size_t>(matrassesBought) >= allMatrasses.size();
}

void Matrasses::ShowAreasForLoad() {
    if (FirstZoneComplete() && Upgrades::s) Upgrades::s->Appear(false);
    // Thresholds build on each other here: a count of 5 shows the managers' pad and the ice cream
    // area but stops before the second zone.
    if (matrassesBought < 2) return;
    managersPadShown.Send(*this, false);
    JoyStick* joyStick = JoyStick::s.get();
    if (matrassesBought < 4 || !joyStick) return;
    Activate(joyStick->iceCreamObject);
    if (matrassesBought < 6) return;
    Activate(joyStick->secondZoneObject);
    Activate(joyStick->serfGivePoint);
    if (Serfs::s) Serfs::s->MakeSerfsVisible();
}

}  // namespace sunbed
