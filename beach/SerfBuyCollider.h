#pragma once

#include "purchases/BuyCollider.h"

namespace sunbed {

/// The purchase pad of one surf station.
class SerfBuyCollider : public BuyCollider {
    SUNBED_COMPONENT(SerfBuyCollider)

public:
    void Bought() override;

protected:
    std::span<const Step> CompletionSteps() const override;
    std::optional<Clip> PurchaseSound() const override { return Clip::MatrassBought; }
    std::string PurchaseEvent() const override;
    /// The next station for sale, and the camera flight that belongs to the new count.
    void Reveal() override;
    /// Shown as bought, without confetti.
    void ShowBought() override;
};

}  // namespace sunbed
