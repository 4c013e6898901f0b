#include "beach/SerfBuyCollider.h"

#include "beach/Serfs.h"

namespace sunbed {

namespace {

constexpr PurchasePad::Step kSteps[] = {PurchasePad::Step::kUnlock, PurchasePad::Step::kAnnounce,
                                        PurchasePad::Step::kSound, PurchasePad::Step::kReveal};

}  // namespace

void SerfBuyCollider::Bought() {
    BuyCollider::Bought();
    if (Serfs::s) Serfs::s->SerfBought();
}

std::span<const PurchasePad::Step> SerfBuyCollider::CompletionSteps() const { return kSteps; }

std::string SerfBuyCollider::PurchaseEvent() const { return Serfs::s ? Serfs::s->BoughtEvent() : ""; }

void SerfBuyCollider::Reveal() {
    if (!Serfs::s) return;
    Serfs::s->MakeSerfsVisible();
    Serfs::s->ShowNewArea();
}

void SerfBuyCollider::ShowBought() {
    BuyCollider::Bought();
    SetActiveIfThere(confetti, false);
}

}  // namespace sunbed
