/*
 * Links a surf station's pad to the row that counts purchases.
 */
#include "beach/SerfBuyCollider.h"

#include "beach/Serfs.h"

namespace sunbed {

void SerfBuyCollider::Bought() {
    BuyCollider::Bought();
    if (Serfs::s) Serfs::s->SerfBought();
}

StationRow* SerfBuyCollider::Row() const { return Serfs::s.get(); }

// Skips this class's own Bought(), so serfsOpened does not rise.
void SerfBuyCollider::ShowBought() {
    BuyCollider::Bought();
    SetActiveIfThere(confetti, false);
}

}  // namespace sunbed
