#pragma once

#include "catalogue/Figure.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Signal.h"

namespace sunbed {

class CarryStack;
class PickZone;

/// The trigger volume of a pick zone: the carriers it serves start picking when they come in and
/// stop when they leave. The plain one serves the player and the mattress managers.
class PickZoneCollider : public Behaviour {
    SUNBED_COMPONENT(PickZoneCollider)
public:
    /// The player has started picking at a plain pick zone: the tutorial listens.
    static inline Signal<PickZoneCollider&> playerEntered;

    Ref<PickZone> pickZone;  ///< the zone on the parent object

    void Reflect(Reflector& r) override;
    void Create() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;

protected:
    /// Which figures start picking here.
    virtual bool PicksHere(Figure figure) const { return figure == Figure::kPlayer || figure == Figure::kManager; }
    /// Which figures stop picking when they leave: every manager stops wherever it leaves.
    virtual bool StopsHere(Figure figure) const { return figure != Figure::kVisitor && figure != Figure::kNone; }
    /// The player is about to start picking here.
    virtual void PlayerArrives(CarryStack& /*player*/) {}
    /// The player has started picking here.
    virtual void PlayerStarted() { playerEntered.Send(*this); }
};

}  // namespace sunbed
