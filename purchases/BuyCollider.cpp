/*
 * Looks up the objects that stand beside a round purchase pad when it is created, and swaps them
 * when it is bought: the station's parts and the confetti come on, the pad's disc and price go
 * off. The pad's sprite, buyCircle, is not looked up here but lent to the base class through
 * PadSprite.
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

// What the purchase shows and hides beside the pad.
static const PartLookup& kBottomRound = DeclarePart(PurchasePad::Companion<BuyCollider>("Bottom Round"));
static const PartLookup& kPlaceZone = DeclarePart(PurchasePad::Companion<BuyCollider>("Place Zone"));
static const PartLookup& kConfetti = DeclarePart(PurchasePad::Companion<BuyCollider>("Confetti3DBlastShapes"));
static const PartLookup& kBottomBuy = DeclarePart(PurchasePad::Companion<BuyCollider>("Bottom Buy"));
static const PartLookup& kBottomBuyPrice = DeclarePart(PurchasePad::Companion<BuyCollider>("Bottom Buy Price"));

void BuyCollider::Create() {
    PurchasePad::Create();
    bottomRound = kBottomRound.Find(*this);
    placeZone = kPlaceZone.Find(*this);
    confetti = kConfetti.Find(*this);
    bottomBuy = kBottomBuy.Find(*this);
    bottomBuyPrice = kBottomBuyPrice.Find(*this);
}

// MatrassBuyCollider overrides this, so a change here reaches mattress pads only if their own
// Bought calls it.
void BuyCollider::Bought() {
    SetActiveIfThere(bottomRound, true);
    SetActiveIfThere(placeZone, true);
    SetActiveIfThere(confetti, true);
    SetActiveIfThere(bottomBuy, false);
    SetActiveIfThere(bottomBuyPrice, false);
}

}  // namespace sunbed
