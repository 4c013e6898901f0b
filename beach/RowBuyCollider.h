#pragma once

#include "purchases/BuyCollider.h"

namespace sunbed {

class StationRow;

/// The purchase pad of one station in a row: its purchase counts the station, announces the row's
/// event, plays the station sound and reveals what the new count unlocks.
class RowBuyCollider : public BuyCollider {
protected:
    /// The row this pad's station belongs to, or null.
    virtual StationRow* Row() const = 0;
    std::span<const Step> CompletionSteps() const override;
    std::optional<Clip> PurchaseSound() const override { return Clip::MatrassBought; }
    std::string PurchaseEvent() const override;
    void Reveal() override;
};

}  // namespace sunbed
