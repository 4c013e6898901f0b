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

void ZoneBuyCollider::Create() {
    PurchasePad::Create();
    confetti = Sibling("Confetti3DBlastShapes");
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
    SetActiveIfThere(confetti, false);
}

void ZoneBuyCollider::CreateAttractionPad(const std::string& attraction, const std::string& icon) {
    ZoneBuyCollider::Create();
    Object* attractionObject = Sibling(attraction);
    boughtAnimation = attractionObject ? attractionObject->Get<Animator>() : nullptr;
    objectsToAppear = {attractionObject, Sibling("Confetti3DBlastShapes"), Sibling("PickZone")};
    objectsToDisappear = {Sibling("Bottom Buy"), Sibling("Bottom Buy Price"), Sibling(icon)};
}

}  // namespace sunbed
