/*
 * Runs a carrier's work loop: MoveNext chooses the leg, MoveToPick or MoveToPlace starts a Move
 * task, and the end of that walk calls MoveNext again. With no station waiting, the manager goes
 * on its pool's standby list and no walk starts. Items change hands beside the walks, in tasks
 * that the zone callbacks start and stop. Create has to find the pool and set the number before
 * FirstFrame starts the loop, because the pick point, the stack size and the speed depend on them.
 */
#include "managers/AdditionalManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/Visitors.h"
#include "managers/AdditionalManagers.h"
#include "platform/core/Maths.h"
#include "platform/core/Motion.h"
#include "stations/PickZone.h"

namespace sunbed {

namespace {

constexpr double kTurnSeconds = 0.3;  // the turn, and the wait before each walk
// Multiplies durations, so it divides the speed: a walk lasts a tenth longer than a visitor's.
constexpr float kSlowerThanVisitors = 1.1f;
constexpr float kSamePlace = 0.00001f;

}  // namespace

void AdditionalManager::Reflect(Reflector& r) {
    r.State("animator", animator);
    r.State("isWalkingAnimation", isWalkingAnimation);
    r.State("matrasses", matrasses);
    r.State("walkTo", walkTo);
    r.State("additionalManagers", additionalManagers);
    r.State("move", move);
    r.State("visitors", visitors);
    ReflectStack(r);
    r.State("putOnlyHereMatrass", putOnlyHereMatrass);
    r.State("number", number);
}

void AdditionalManager::Create() {
    animator = GetObject().GetInChildren<Animator>();
    isWalkingAnimation = FlagHash("IsWalking");
    Object* managersParent = GetObject().Parent();
    Object* poolObject = managersParent ? managersParent->Parent() : nullptr;
    additionalManagers = poolObject ? poolObject->Get<AdditionalManagers>() : nullptr;
    walkTo = Leg::kToPick;
    SetWalking(false);
    ClearStack();
    maxItemsNumber = 1;
    itemToPlaceNumber = 0;
    // Takes the counter's current value and leaves the next one for the manager after it; the
    // number later selects the pick point. NumberingPool is virtual, so a derived manager can
    // count in a pool of its own.
    if (AdditionalManagers* pool = NumberingPool()) number = pool->managersCurrentNumber++;
}

AdditionalManagers* AdditionalManager::NumberingPool() const { return AdditionalManagers::s.get(); }

void AdditionalManager::FirstFrame() {
    matrasses = Matrasses::s;
    visitors = Visitors::s;
    MoveNext();
}

// ----- the work loop -------------------------------------------------------------------------------

void AdditionalManager::MoveNext() {
    // Move clears this handle before it calls here, so a finished walk does not stop the very task
    // that is running this code.
    StopTask(move);
    if (walkTo == Leg::kToPick) {
        // Items left over from a bigger stack go to the next waiting station before the table.
        if (maxItemsNumber > 1 && !items.empty() && StationWaits()) {
            // With items in hand this only forgets the old station. walkTo stays kToPick, so the
            // manager turns to the table once its stack is empty or no station waits.
            ReleaseUnservedClaim();
            MoveToPlace();
            return;
        }
        walkTo = Leg::kToStation;
        ReleaseUnservedClaim();
        MoveToPick();
    } else {
        // Set even if MoveToPlace ends in standby, so the next MoveNext takes the kToPick branch.
        walkTo = Leg::kToPick;
        MoveToPlace();
    }
}

// Back on the way to the mat table the manager lets go of its station. Empty-handed at a station
// that still needs its mat (the table was empty as it passed), it gives the station back, so the
// station calls for help again instead of waiting for ever; a claim another manager has made since
// is not its to give back.
void AdditionalManager::ReleaseUnservedClaim() {
    MatrassPlaceZone* station = putOnlyHereMatrass.get();
    // Cleared on every path, so EnterPlaceZone starts no delivery until MoveToPlace has claimed
    // another station.
    putOnlyHereMatrass = nullptr;
    if (!station || !items.empty()) return;
    const bool stillNeedsMat = !station->acceptedItemQuantity.empty() && station->acceptedItemQuantity[0] > 0;
    if (stillNeedsMat) station->Release(*this);
}

void AdditionalManager::MoveToPick() {
    AdditionalManagers* pool = additionalManagers.get();
    if (!pool || number < 0 || static_cast<size_t>(number) >= pool->pickPoints.size()) return;
    // Read anew for each trip, so a changed upgrade counts from the next pick. The value is
    // rounded and at least one: 2.6 gives 3, and 0.4 gives 1.
    maxItemsNumber = std::max(1, static_cast<int32_t>(std::lround(PoolUpgrade(UpgradePad::Raises::kManagerStack))));
    move = StartTask(Move(pool->pickPoints[static_cast<size_t>(number)]));
}

void AdditionalManager::MoveToPlace() {
    MatrassPlaceZone* station = NextWaitingMatrass();
    Object* target = station ? station->visitorComeLocation.get() : nullptr;
    if (!target) {
        GoOnStandBy();
        return;
    }
    putOnlyHereMatrass = station;
    station->Claim(*this);
    move = StartTask(Move(target));
}

void AdditionalManager::GoOnStandBy() {
    if (additionalManagers) additionalManagers->managersOnStandBy.emplace_back(this);
    SetWalking(false);
}

MatrassPlaceZone* AdditionalManager::NextWaitingMatrass() const {
    if (!matrasses) return nullptr;
    return NextWaiting(matrasses->allPlaceZones, [](const MatrassPlaceZone& station) { return station.waitingForMat; });
}

Object* AdditionalManager::ClosestMatrass() const {
    const MatrassPlaceZone* station = NextWaitingMatrass();
    return station ? station->visitorComeLocation.get() : nullptr;
}

Task AdditionalManager::Move(Ref<Object> target) {
    SetWalking(true);
    StartTask(RotateTowards(target));
    co_await WaitSeconds(kTurnSeconds);
    // Without visitors WalkingSpeed is 0, and the duration below would divide by it.
    if (!target || !visitors) co_return;
    Object& self = GetObject();
    const glm::vec3 start = self.Position();
    const glm::vec3 end = target->Position();
    // Speed and end point are fixed for the whole walk, so a later upgrade or a moved target
    // counts only from the next one. 10 units at speed 2 take 10 / 2 * 1.1 = 5.5 s.
    const float duration = glm::distance(start, end) / WalkingSpeed() * kSlowerThanVisitors;
    for (Motion m(duration, TimeBase::kReal); m.Advance(Time());) {
        self.SetPosition(Lerp(start, end, m.Progress()));
        co_await NextFrame();
    }
    move.Clear();  // this walk is over: the next step starts the next one
    MoveNext();
}

Task AdditionalManager::RotateTowards(Ref<Object> target) {
    Object& self = GetObject();
    if (!target) co_return;
    const glm::vec3 direction = target->Position() - self.Position();
    // At the target there is no direction to face, and normalising a zero vector gives no usable
    // rotation.
    if (glm::length(direction) < kSamePlace) co_return;
    const glm::quat start = self.Rotation();
    const glm::quat end = LookRotation(glm::normalize(direction));
    for (Motion m(static_cast<float>(kTurnSeconds), TimeBase::kReal); m.Advance(Time());) {
        self.SetRotation(Nlerp(start, end, m.Progress()));
        co_await NextFrame();
    }
}

// Returns 0 when the trip can't be worked out; if that holds for all stations, OverdueSeconds
// answers infinity and distance alone decides. 10 units at speed 2 give 2 * (0.3 + 5.5) = 11.6 s.
double AdditionalManager::RoundTripSeconds(const glm::vec3& place) const {
    const AdditionalManagers* pool = additionalManagers.get();
    if (!pool || !visitors || WalkingSpeed() <= 0.0f || number < 0 ||
        static_cast<size_t>(number) >= pool->pickPoints.size() || !pool->pickPoints[static_cast<size_t>(number)])
        return 0.0;
    const float distance = glm::distance(pool->pickPoints[static_cast<size_t>(number)]->Position(), place);
    return 2.0 * WalkSeconds(distance, WalkingSpeed());
}

float AdditionalManager::WalkingSpeed() const {
    if (!visitors) return 0.0f;
    return visitors->visitorSpeed * static_cast<float>(PoolUpgrade(UpgradePad::Raises::kManagerSpeed));
}

double AdditionalManager::PoolUpgrade(UpgradePad::Raises raised) const {
    return additionalManagers ? additionalManagers->Upgrade(raised) : 1.0;
}

bool AdditionalManager::StationWaits() const { return NextWaitingMatrass() != nullptr; }

// The speed must not be 0; RoundTripSeconds rules that out before it calls.
double AdditionalManager::WalkSeconds(float distance, float visitorSpeed) {
    return kTurnSeconds + distance / visitorSpeed * kSlowerThanVisitors;
}

void AdditionalManager::SetWalking(bool walking) {
    if (animator) animator->SetFlag(isWalkingAnimation, walking);
}

// ----- picking -------------------------------------------------------------------------------------

// One picking loop at a time: a second one would go on picking after the manager left the zone.
void AdditionalManager::StartPickingItems(PickZone& pickZone) {
    StopTask(pickingItemsCOR);
    currentPickZone = &pickZone;
    pickingItemsCOR = StartTask(PickingItemsCOR());
}

void AdditionalManager::StopPickingItems() { StopTask(pickingItemsCOR); }

// ----- delivering ----------------------------------------------------------------------------------

void AdditionalManager::EnterPlaceZone(PlaceZone& placeZone) {
    if (putOnlyHereMatrass && putOnlyHereMatrass.get() == &placeZone) StartPlacingItems(placeZone);
}

void AdditionalManager::LeavePlaceZone(PlaceZone&) { StopPlacingItems(); }

}  // namespace sunbed
