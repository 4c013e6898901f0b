/*
 * Marks a station's pad as bought, either live, where Serfs also counts the purchase, or on load,
 * where serfsOpened stays untouched.
 */
#include "surfing/SerfBuyCollider.h"

#include "surfing/Serfs.h"

namespace sunbed {

void SerfBuyCollider::Create() { BuyCollider::Create(); }

void SerfBuyCollider::Bought() {
    BuyCollider::Bought();
    if (Serfs::s) Serfs::s->SerfBought();
}

void SerfBuyCollider::SerfBoughtLoad() {
    BuyCollider::Bought();
    SetActiveIfThere(confetti, false);
}

}  // namespace sunbed
