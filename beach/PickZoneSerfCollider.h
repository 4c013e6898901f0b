#pragma once

#include "platform/animation/Animator.h"
#include "stations/PickZoneCollider.h"

namespace sunbed {

/// The trigger volume of the surf board rack: the player and the surf managers pick boards here,
/// and the rack's keeper cleans for 7 s whenever the player comes in empty-handed.
class PickZoneSerfCollider : public PickZoneCollider {
    SUNBED_COMPONENT(PickZoneSerfCollider)

public:
    Ref<Animator> cleanerAnimator;  // of "AdditionalBotDull" under the rack's parent
    int32_t cleaningAnimation = 0;  // flag hash of "Cleaning"
    TaskHandle pauseUntillIdleCOR;  // the running pause, or empty

    void Reflect(Reflector& r) override;
    void Create() override;
    /// Ends the cleaning 7 s after the last empty-handed entry.
    Task PauseUntillIdleCOR();

protected:
    /// Only the player and the surf managers pick boards; the mattress managers pass through.
    bool PicksHere(Figure figure) const override { return figure == Figure::kPlayer || figure == Figure::kSurfManager; }
    void PlayerArrives(CarryStack& player) override;
    /// The rack is no part of the tutorial.
    void PlayerStarted() override {}
};

}  // namespace sunbed
