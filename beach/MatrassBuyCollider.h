#pragma once

#include "platform/animation/Animator.h"
#include "purchases/BuyCollider.h"

namespace sunbed {

/// The purchase pad of one mattress: its purchase plays the mattress's appearance and counts it.
class MatrassBuyCollider : public BuyCollider {
    SUNBED_COMPONENT(MatrassBuyCollider)

public:
    bool firstMatrass = false;  // the pad of the first mattress, usable before any purchase
    Ref<Animator> matrassAnim;  // on the mattress root

    void Reflect(Reflector& r) override;
    void Create() override;
    void Bought() override;

protected:
    bool NeedsFirstMatrass() const override { return !firstMatrass; }
    std::span<const Step> CompletionSteps() const override;
    std::optional<Clip> PurchaseSound() const override { return Clip::MatrassBought; }
    std::string PurchaseEvent() const override;
    /// The next mattress for sale, and the camera flight that belongs to the new count.
    void Reveal() override;
    /// The bought station as its appearance leaves it, without running the appearance.
    void ShowBought() override;
};

}  // namespace sunbed
