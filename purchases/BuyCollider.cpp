/*
 * Adds the station's swap to the base pad: Create collects the sibling objects and Bought turns
 * the station's parts on and the pad's parts off.
 */
#include "purchases/BuyCollider.h"

namespace sunbed {

void BuyCollider::Reflect(Reflector& r) {
    PurchasePad::Reflect(r);
    r.State("buyCircle", buyCircle);
    r.State("bottomRound", bottomRound);
    r.State("placeZone", placeZone);
    r.State("confetti", confetti);
    r.State("bottomBuy", bottomBuy);
    r.State("bottomBuyPrice", bottomBuyPrice);
}

void BuyCollider::Create() {
    PurchasePad::Create();
    bottomRound = Sibling("Bottom Round");
    placeZone = Sibling("Place Zone");
    confetti = Sibling("Confetti3DBlastShapes");
    bottomBuy = Sibling("Bottom Buy");
    bottomBuyPrice = Sibling("Bottom Buy Price");
}

// A sibling that Create did not find is null and is skipped, so a station may lack some of these
// parts.
void BuyCollider::Bought() {
    SetActiveIfThere(bottomRound, true);
    SetActiveIfThere(placeZone, true);
    SetActiveIfThere(confetti, true);
    SetActiveIfThere(bottomBuy, false);
    SetActiveIfThere(bottomBuyPrice, false);
}

}  // namespace sunbed
