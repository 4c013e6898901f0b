#pragma once

#include "managers/AdditionalManager.h"

namespace sunbed {

class Serfs;
class SerfsZone;

/// A hired worker that carries one surf board at a time from its pick point in the board rack to
/// the nearest surf station waiting for one (or one that has waited past a round trip), claims that
/// station while it walks there, and lays the board out when it arrives.
class AdditionalManagerSerfing : public AdditionalManager {
    SUNBED_COMPONENT(AdditionalManagerSerfing)

public:
    Ref<Serfs> serfs;
    Ref<SerfsZone> putOnlyHereSerf;  // the claimed station
    Ref<SerfsZone> currentSerfZone;  // where the manager is laying out a board

    void Reflect(Reflector& r) override;
    void FirstFrame() override;

    /// Claims the next waiting surf station (`NextWaitingSerf`) and walks there, or goes on standby.
    void MoveToPlace() override;
    /// "Walk Point" of the station `NextWaitingSerf` chooses, or null.
    Object* ClosestSerf() const;
    bool StationWaits() const override;
    /// The surf station this manager serves next: the closest waiting for a board, unless one is
    /// overdue (see `NextWaiting`).
    SerfsZone* NextWaitingSerf() const;
    /// The manager entered its claimed station: it lays its board out there.
    void StartPlacingSerf(SerfsZone& zone);
    /// Lays its board out at `station` if that is the station it claimed.
    void EnterStation(Behaviour& station) override;

protected:
    AdditionalManagers* NumberingPool() const override;

private:
    void PlaceSerfCOR();
    void PlaceSerf();
    /// The board settles onto "WhereToPlace" in 0.4 s; then the station is ready.
    Task MoveSerfToPoint(Ref<Object> serfToMove);
};

}  // namespace sunbed
