#pragma once

#include "beach/RowBuyCollider.h"

namespace sunbed {

/// The purchase pad of one surf station.
class SerfBuyCollider : public RowBuyCollider {
    SUNBED_COMPONENT(SerfBuyCollider)

public:
    void Bought() override;

protected:
    StationRow* Row() const override;
    /// Shown as bought, without confetti.
    void ShowBought() override;
};

}  // namespace sunbed
