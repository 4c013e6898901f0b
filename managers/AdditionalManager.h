#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "platform/animation/Animator.h"
#include "purchases/UpgradePad.h"
#include "stations/CarryStack.h"

namespace sunbed {

class AdditionalManagers;
class MatrassPlaceZone;
class Matrasses;
class Visitors;

/// A hired worker that carries one mat at a time from its pick point in the mat table to the
/// nearest mattress waiting for one (or one that has waited past a round trip), claims that mattress
/// while it walks there, and waits on its pool's standby list when none waits. It walks at the
/// visitors' speed divided by 1.1, turning towards its target during the 0.3 s before each walk.
class AdditionalManager : public CarryStack {
    SUNBED_COMPONENT(AdditionalManager)

public:
    /// Where the next walk of the work loop goes.
    enum class Leg : int32_t { kToStation = 0, kToPick = 1 };

    Ref<Animator> animator;
    int32_t isWalkingAnimation = 0;
    Ref<Matrasses> matrasses;
    Leg walkTo = Leg::kToPick;                   // the next leg
    Ref<AdditionalManagers> additionalManagers;  // the pool on the parent of this object's parent
    TaskHandle move;                             // the running walk
    Ref<Visitors> visitors;
    Ref<MatrassPlaceZone> putOnlyHereMatrass;  // the claimed station: the only one that takes this manager's mat
    int32_t number = 0;                        // index within the pool, selects the pick point

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;

    /// One step of the work loop: the legs alternate between the pick point and a station.
    void MoveNext();
    void MoveToPick();
    /// Claims the next waiting station (`NextWaitingMatrass`) and walks there, or goes on standby.
    virtual void MoveToPlace();
    /// "Walk Point In" of the station `NextWaitingMatrass` chooses, or null.
    Object* ClosestMatrass() const;
    /// The mattress station this manager serves next: the closest waiting for a mat, unless one is
    /// overdue (see `NextWaiting`).
    MatrassPlaceZone* NextWaitingMatrass() const;
    /// Seconds of a manager's longest round trip: a station that has waited this long goes first.
    template <class Station>
    double OverdueSeconds(const std::vector<Ref<Station>>& stations) const {
        double longest = 0.0;
        for (const Ref<Station>& station : stations)
            if (station && station->GetObject().Parent())
                longest = std::max(longest, RoundTripSeconds(station->GetObject().Parent()->Position()));
        // Without a round trip to go by (no pick point yet), nothing counts as overdue.
        return longest > 0.0 ? longest : std::numeric_limits<double>::infinity();
    }
    /// One walk of a manager over `distance`, with its turn, at `visitorSpeed` divided by 1.1.
    static double WalkSeconds(float distance, float visitorSpeed);
    Task Move(Ref<Object> target);
    Task RotateTowards(Ref<Object> target);

    void StartPickingItems(PickZone& pickZone) override;
    void StopPickingItems() override;
    /// Hands its mat over only at the station it claimed.
    void EnterPlaceZone(PlaceZone& placeZone) override;
    void LeavePlaceZone(PlaceZone& placeZone) override;

protected:
    /// The pool whose counter numbers this manager.
    virtual AdditionalManagers* NumberingPool() const;
    /// Waits on the pool's standby list.
    void GoOnStandBy();
    /// Among the stations of `stations` that `waits`: the one waiting longest if it has waited past
    /// `OverdueSeconds`, else the one whose group stands closest to this manager (ties: the earlier
    /// one); null when none waits. Closest first alone starves the far stations while the near ones
    /// keep calling.
    template <class Station, class Waits>
    Station* NextWaiting(const std::vector<Ref<Station>>& stations, Waits waits) const {
        const glm::vec3 here = GetObject().Position();
        const double overdueSince = Time().time - OverdueSeconds(stations);
        Station* closest = nullptr;
        Station* oldest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const Ref<Station>& station : stations) {
            if (!station || !waits(*station)) continue;
            if (station->waitingSince <= overdueSince && (!oldest || station->waitingSince < oldest->waitingSince))
                oldest = station.get();
            const float distance = glm::distance(station->GetObject().Parent()->Position(), here);
            if (distance < best) {  // strictly: ties go to the earlier station
                best = distance;
                closest = station.get();
            }
        }
        return oldest ? oldest : closest;
    }
    /// The visitors' speed times this pool's speed upgrade; the walks divide it by 1.1.
    float WalkingSpeed() const;
    /// The value of this pool's upgrade track that raises `raised`: 1 without one.
    double PoolUpgrade(UpgradePad::Raises raised) const;
    /// Whether a station of this manager's kind waits to be served.
    virtual bool StationWaits() const;
    /// From the pick point to `place` and back, each walk after its turn.
    double RoundTripSeconds(const glm::vec3& place) const;

private:
    double PickSeconds() const override { return 0.1; }
    bool FlightSounds() const override { return false; }
    void SetWalking(bool walking);
    void ReleaseUnservedClaim();
};

}  // namespace sunbed
