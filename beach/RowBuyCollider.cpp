/*
 * Completes a station's purchase, taking the event and the reveal from its row.
 */
#include "beach/RowBuyCollider.h"

#include "beach/StationRow.h"

namespace sunbed {

namespace {

// Unlocking goes first: the event name and the reveal depend on a count that must already include
// this station.
constexpr PurchasePad::Step kSteps[] = {PurchasePad::Step::kUnlock, PurchasePad::Step::kAnnounce,
                                        PurchasePad::Step::kSound, PurchasePad::Step::kReveal};

}  // namespace

std::span<const PurchasePad::Step> RowBuyCollider::CompletionSteps() const { return kSteps; }

std::string RowBuyCollider::PurchaseEvent() const { return Row() ? Row()->BoughtEvent() : ""; }

void RowBuyCollider::Reveal() {
    if (StationRow* row = Row()) row->RevealNext();
}

}  // namespace sunbed
