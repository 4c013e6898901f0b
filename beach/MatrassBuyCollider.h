#pragma once

#include "beach/RowBuyCollider.h"
#include "platform/animation/Animator.h"

namespace sunbed {

/// The purchase pad of one mattress: its purchase plays the mattress's appearance and counts it.
class MatrassBuyCollider : public RowBuyCollider {
    SUNBED_COMPONENT(MatrassBuyCollider)

public:
    bool firstMatrass = false;  // the pad of the first mattress, usable before any purchase
    Ref<Animator> matrassAnim;  // on the mattress root

    void Reflect(Reflector& r) override;
    void Create() override;
    void Bought() override;

protected:
    bool NeedsFirstMatrass() const override { return !firstMatrass; }
    StationRow* Row() const override;
    /// The bought station as its appearance leaves it, without running the appearance.
    void ShowBought() override;
};

}  // namespace sunbed
