#pragma once

#include "purchases/BuyCollider.h"

namespace sunbed {

/// The purchase pad of one surf station.
class SerfBuyCollider : public BuyCollider {
    SUNBED_COMPONENT(SerfBuyCollider)

public:
    void Create() override;
    void Bought() override;
    /// On load, for a pad paid in full: shown as bought, without confetti, event, sound or save.
    void SerfBoughtLoad();
};

}  // namespace sunbed
