#pragma once

#include "purchases/PurchasePad.h"

namespace sunbed {

/// A round purchase pad: it turns while the player pays on it; once paid in full it shows the
/// bought station and disappears.
class BuyCollider : public PurchasePad {
    SUNBED_COMPONENT(BuyCollider)

public:
    Ref<SpriteRenderer> buyCircle;
    Ref<Object> bottomRound;
    Ref<Object> placeZone;
    Ref<Object> confetti;
    Ref<Object> bottomBuy;
    Ref<Object> bottomBuyPrice;

    void Reflect(Reflector& r) override;
    void Create() override;
    /// Shows the station and hides the pad with its price.
    void Bought() override;

protected:
    Ref<SpriteRenderer>& PadSprite() override { return buyCircle; }
};

}  // namespace sunbed
