#pragma once

#include <cstdint>

#include "platform/animation/Animator.h"
#include "stations/CarryStack.h"

namespace sunbed {

class AdditionalManagers;
class MatrassPlaceZone;
class Matrasses;
class Visitors;

/// A hired worker that carries one mat at a time from its pick point in the mat table to the
/// nearest mattress waiting for one, claims that mattress while it walks there, and waits on its
/// pool's standby list when none waits. It walks at the visitors' speed divided by 1.1, turning
/// towards its target during the 0.3 s before each walk.
class AdditionalManager : public CarryStack {
    SUNBED_COMPONENT(AdditionalManager)

public:
    Ref<Animator> animator;
    int32_t isWalkingAnimation = 0;
    Ref<Matrasses> matrasses;
    int32_t walkTo = 1;                          // the next leg: 1 to the pick point, 0 to a station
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
    /// Claims the closest waiting station and walks there, or goes on standby.
    virtual void MoveToPlace();
    /// "Walk Point In" of the closest waiting station (ties: the earlier one), or null.
    Object* ClosestMatrass() const;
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

private:
    double PickSeconds() const override { return 0.1; }
    bool FlightSounds() const override { return false; }
    void SetWalking(bool walking);
    void ReleaseUnservedClaim();
};

}  // namespace sunbed
