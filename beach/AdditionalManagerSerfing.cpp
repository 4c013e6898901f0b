/*
 * Adapts the mat-carrying manager to surf boards. MoveToPlace claims the closest station that
 * waits for a board and walks there; on arrival StartPlacingSerf either lays the board out or
 * gives the claim back. The station's flags carry the state: `serfPlaced` means claimed, `serfPut`
 * means a board has been handed over, and SerfReady is called once the board has settled.
 */
#include "beach/AdditionalManagerSerfing.h"

#include <glm/geometric.hpp>
#include <limits>

#include "beach/AdditionalManagersSerfing.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "platform/core/Maths.h"

namespace sunbed {

namespace {

constexpr float kBoardSettleSeconds = 0.4f;

// Unclaimed and with its circle visible; a circle under an inactive parent does not count.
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
    // Set before the base's first frame, so that any work it starts finds the registry: without it
    // ClosestSerf returns null and MoveToPlace goes on standby.
    serfs = Serfs::s;
    AdditionalManager::FirstFrame();
}

void AdditionalManagerSerfing::MoveToPlace() {
    Object* target = ClosestSerf();
    if (!target) {
        GoOnStandBy();
        return;
    }
    // The target is the walk point, so the station is reached by going up to the parent and down
    // to its "Place Zone".
    Object* placeZone = target->Parent()->Find("Place Zone");
    SerfsZone* station = placeZone ? placeZone->Get<SerfsZone>() : nullptr;
    putOnlyHereSerf = station;
    // The claim: no other manager chooses it; its waiting circle stays until this one arrives.
    if (station) station->serfPlaced = true;
    move = StartTask(Move(target));
}

// Distance is measured to the station's parent, not to the walk point itself. With stations 5, 3
// and 3 units away the second wins, as the third is not strictly closer.
Object* AdditionalManagerSerfing::ClosestSerf() const {
    if (!serfs) return nullptr;
    const glm::vec3 here = GetObject().Position();
    const SerfsZone* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<SerfsZone>& station : serfs->serfZones) {
        if (!station || !WaitsForBoard(*station)) continue;
        const float distance = glm::distance(station->GetObject().Parent()->Position(), here);
        if (distance < best) {  // strictly: ties go to the earlier station
            best = distance;
            closest = station.get();
        }
    }
    return closest ? closest->GetObject().Parent()->Find("Walk Point") : nullptr;
}

void AdditionalManagerSerfing::StartPlacingSerf(SerfsZone& zone) {
    currentSerfZone = &zone;
    zone.SerfPlaced();
    StopTask(placingItemsCOR);
    PlaceSerfCOR();
}

// Runs at once as a plain call, not as a task. A station that already has its board is left alone,
// and the manager keeps what it carries.
void AdditionalManagerSerfing::PlaceSerfCOR() {
    SerfsZone* zone = currentSerfZone.get();
    if (!zone || zone->serfPut) return;
    if (!items.empty())
        PlaceSerf();
    else
        GiveClaimBack(*zone);
}

// A manager that reaches its station with nothing to lay out (the board rack was empty as it passed)
// gives the station back, so the station calls for help again instead of waiting for ever.
void AdditionalManagerSerfing::GiveClaimBack(SerfsZone& zone) {
    putOnlyHereSerf = nullptr;
    zone.serfPlaced = false;
    if (zone.serfWaitingCircle) zone.serfWaitingCircle->SetActive(true);
    // Comes last: the station must already look unclaimed, with its circle showing, or
    // WaitsForBoard would reject it.
    zone.CheckForManager();
}

// Needs a current zone and at least one item; PlaceSerfCOR checks both.
void AdditionalManagerSerfing::PlaceSerf() {
    SerfsZone& zone = *currentSerfZone;
    const Ref<Object> board = items.front();
    items.erase(items.begin());
    currentItemsNumber = static_cast<int32_t>(items.size());
    putOnlyHereSerf = nullptr;  // served: a later pass through this station lays nothing out
    zone.serf = board;
    if (board) board->SetParent(zone.serfPlaseZone.get(), true);
    // Set before the board has settled, so another arrival during those 0.4 s lays out nothing
    // more. The reparenting above must also come first, because the move runs in local coordinates
    // towards the parent's origin.
    zone.serfPut = true;
    StartTask(MoveSerfToPoint(board));
}

Task AdditionalManagerSerfing::MoveSerfToPoint(Ref<Object> serfToMove) {
    // A copy of its own, since `currentSerfZone` may point to another station before the board has
    // settled.
    const Ref<SerfsZone> zone = currentSerfZone;
    if (!serfToMove) co_return;
    const glm::vec3 startPosition = serfToMove->LocalPosition();
    const glm::vec3 startAngles = serfToMove->LocalEulerAngles();
    for (Elapsed e; !e.Reached(kBoardSettleSeconds);) {
        e.t += Time().delta;
        // Checked again after each wait, as the board may have been destroyed meanwhile.
        if (!serfToMove) co_return;
        const float progress = e.Progress(kBoardSettleSeconds);
        serfToMove->SetLocalPosition(Lerp(startPosition, glm::vec3(0.0f), progress));
        // Angles are blended number by number, not by the shortest turn: 350 degrees goes down
        // through 180 to 0.
        serfToMove->SetLocalEulerAngles(Lerp(startAngles, glm::vec3(0.0f), progress));
        co_await NextFrame();
    }
    if (zone) zone->SerfReady();
}

}  // namespace sunbed
