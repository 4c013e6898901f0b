/*
 * Reuses the base class's work loop for surf stations by overriding which pool numbers the
 * manager, whether a station waits and where MoveToPlace goes. On arrival EnterStation compares
 * the station with the claim, and PlaceSerfCOR then either lays out the bottom item or gives the
 * claim back. The zone takes the board at once, but hears that it is ready only when
 * MoveSerfToPoint has eased it into place.
 */
#include "managers/AdditionalManagerSerfing.h"

#include <glm/geometric.hpp>
#include <limits>

#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "managers/AdditionalManagersSerfing.h"
#include "platform/core/Maths.h"
#include "platform/core/Motion.h"

namespace sunbed {

namespace {

constexpr float kBoardSettleSeconds = 0.4f;

// An active circle marks a station as calling; one without a circle never counts as waiting.
bool WaitsForBoard(const SerfsZone& station) {
    return !station.serfPlaced && station.serfWaitingCircle && station.serfWaitingCircle->ActiveInHierarchy();
}

}  // namespace

void AdditionalManagerSerfing::Reflect(Reflector& r) {
    AdditionalManager::Reflect(r);
    r.State("serfs", serfs);
    r.State("putOnlyHereSerf", putOnlyHereSerf);
    r.State("currentSerfZone", currentSerfZone);
}

AdditionalManagers* AdditionalManagerSerfing::NumberingPool() const { return AdditionalManagersSerfing::s.get(); }

void AdditionalManagerSerfing::FirstFrame() {
    // Set before the base call, which starts the work loop: without serfs the search for a station
    // finds nothing.
    serfs = Serfs::s;
    AdditionalManager::FirstFrame();
}

void AdditionalManagerSerfing::MoveToPlace() {
    SerfsZone* station = NextWaitingSerf();
    Object* target = station ? station->moveToZone.get() : nullptr;
    if (!target) {
        GoOnStandBy();
        return;
    }
    putOnlyHereSerf = station;
    station->Claim();
    move = StartTask(Move(target));
}

SerfsZone* AdditionalManagerSerfing::NextWaitingSerf() const {
    return serfs ? NextWaiting(serfs->serfZones, WaitsForBoard) : nullptr;
}

bool AdditionalManagerSerfing::StationWaits() const { return NextWaitingSerf() != nullptr; }

Object* AdditionalManagerSerfing::ClosestSerf() const {
    const SerfsZone* station = NextWaitingSerf();
    return station ? station->moveToZone.get() : nullptr;
}

void AdditionalManagerSerfing::EnterStation(Behaviour& station) {
    SerfsZone* claimed = putOnlyHereSerf.get();
    if (!claimed || claimed != &station) return;
    // Picking ends first, so that no item joins the stack while the board is handed over.
    StopPickingItems();
    StartPlacingSerf(*claimed);
}

void AdditionalManagerSerfing::StartPlacingSerf(SerfsZone& zone) {
    currentSerfZone = &zone;
    zone.SerfPlaced();
    StopTask(placingItemsCOR);
    PlaceSerfCOR();
}

void AdditionalManagerSerfing::PlaceSerfCOR() {
    SerfsZone* zone = currentSerfZone.get();
    if (!zone || zone->serfPut) return;
    if (!items.empty()) {
        PlaceSerf();
        return;
    }
    // Nothing to lay out (the board rack was empty as it passed): the station is given back, so it
    // calls for help again instead of waiting for ever.
    putOnlyHereSerf = nullptr;
    zone->Unclaim();
}

void AdditionalManagerSerfing::PlaceSerf() {
    const Ref<Object> board = GiveBottomItem();
    putOnlyHereSerf = nullptr;  // served: a later pass through this station lays nothing out
    // Used unchecked, because PlaceSerfCOR has just made sure that the zone is set.
    currentSerfZone->TakeBoard(board);
    StartTask(MoveSerfToPoint(board));
}

Task AdditionalManagerSerfing::MoveSerfToPoint(Ref<Object> serfToMove) {
    // Kept in a local, since currentSerfZone may name another station before the board has
    // settled.
    const Ref<SerfsZone> zone = currentSerfZone;
    if (!serfToMove) co_return;
    const glm::vec3 startPosition = serfToMove->LocalPosition();
    const glm::vec3 startAngles = serfToMove->LocalEulerAngles();
    for (Motion m(kBoardSettleSeconds, TimeBase::kReal); m.Advance(Time());) {
        // Other code runs between frames and may remove the board; the task then ends without
        // calling SerfReady.
        if (!serfToMove) co_return;
        const float progress = m.Progress();
        // Local zero is the parent's origin: from (2, 0, 4), progress 0.5 gives (1, 0, 2).
        serfToMove->SetLocalPosition(Lerp(startPosition, glm::vec3(0.0f), progress));
        serfToMove->SetLocalEulerAngles(Lerp(startAngles, glm::vec3(0.0f), progress));
        co_await NextFrame();
    }
    if (zone) zone->SerfReady();
}

}  // namespace sunbed
