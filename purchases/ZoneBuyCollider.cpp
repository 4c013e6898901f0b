/*
 * Swaps scene objects when a purchase pad is bought: the confetti and one list of objects are
 * switched on, a second list is switched off, and an optional animation plays. Bought does the
 * swap, and ShowBought runs it again for a pad shown as already bought. Attraction pads fill both
 * lists in CreateAttractionPad, which has to run before Bought has anything of theirs to swap.
 */
#include "purchases/ZoneBuyCollider.h"

#include "purchases/Analytics.h"

namespace sunbed {

namespace {

constexpr PurchasePad::Step kSteps[] = {PurchasePad::Step::kSound, PurchasePad::Step::kUnlock,
                                        PurchasePad::Step::kAnnounce};

}  // namespace

void ZoneBuyCollider::Reflect(Reflector& r) {
    PurchasePad::Reflect(r);
    r.Field("circleOrSquare", circleOrSquare);
    r.State("buyLine", buyLine);
    r.Field("firstMatrass", firstMatrass);
    r.Field("boughtAnimation", boughtAnimation);
    r.State("confetti", confetti);
    r.Field("objectsToAppear", objectsToAppear);
    r.Field("objectsToDisappear", objectsToDisappear);
}

static const PartLookup& kConfetti = DeclarePart(PurchasePad::Companion<ZoneBuyCollider>("Confetti3DBlastShapes"));

void ZoneBuyCollider::Create() {
    PurchasePad::Create();
    confetti = kConfetti.Find(*this);
}

void ZoneBuyCollider::Bought() {
    SetActiveIfThere(confetti, true);
    for (const Ref<Object>& object : objectsToAppear) SetActiveIfThere(object, true);
    for (const Ref<Object>& object : objectsToDisappear) SetActiveIfThere(object, false);
    if (boughtAnimation) boughtAnimation->Play("Appear");
}

std::span<const PurchasePad::Step> ZoneBuyCollider::CompletionSteps() const { return kSteps; }

void ZoneBuyCollider::ShowBought() {
    Bought();
    if (const std::string event = PurchaseEvent(); !event.empty() && Analytics::s) Analytics::s->LevelComplete(event);
    // Has to follow Bought, which switches the confetti on.
    SetActiveIfThere(confetti, false);
}

void ZoneBuyCollider::CreateAttractionPad(const AttractionParts& parts) {
    // Naming the class runs this Create even when a derived pad overrides it; it sets confetti
    // before the list below takes it in.
    ZoneBuyCollider::Create();
    Object* attraction = parts.attraction.Find(*this);
    boughtAnimation = attraction ? attraction->Get<Animator>() : nullptr;
    objectsToAppear = {attraction, confetti, parts.pickZone.Find(*this)};
    objectsToDisappear = {parts.bottomBuy.Find(*this), parts.bottomBuyPrice.Find(*this), parts.icon.Find(*this)};
}

}  // namespace sunbed
