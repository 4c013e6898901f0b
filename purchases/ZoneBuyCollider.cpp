/*
 * Extends the base pad with an unlock that switches lists of objects on and off and plays an
 * animation. The base class does the paying; a full payment reaches CompletePurchase, which wraps
 * Bought in a sound and a save. Two helpers let pads of named attractions fill the lists by
 * sibling name and add an event and a visitors flag to the unlock.
 */
#include "purchases/ZoneBuyCollider.h"

#include "audio/AudioManager.h"
#include "persistence/Save.h"
#include "purchases/Analytics.h"
#include "visitors/Visitors.h"

namespace sunbed {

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

void ZoneBuyCollider::TriggerEnter(Object& other) {
    if (firstMatrass || FirstMatrassBought()) PurchasePad::TriggerEnter(other);
}

void ZoneBuyCollider::Bought() {
    SetActiveIfThere(confetti, true);
    for (const Ref<Object>& object : objectsToAppear) SetActiveIfThere(object, true);
    for (const Ref<Object>& object : objectsToDisappear) SetActiveIfThere(object, false);
    if (boughtAnimation) boughtAnimation->Play("Appear");
}

void ZoneBuyCollider::CompletePurchase() {
    if (AudioManager::s) AudioManager::s->PlaySound(Clip::SpecialPurchased);
    // Virtual, so a derived pad's own unlock runs here, and it runs before the save so that its
    // changes are already made.
    Bought();
    if (Save::s) Save::s->SaveAll();
}

void ZoneBuyCollider::CreateAttractionPad(const std::string& attraction, const std::string& icon) {
    // The qualified name keeps this from dispatching to a derived Create, which would loop if that
    // Create called this helper.
    ZoneBuyCollider::Create();
    Object* attractionObject = Sibling(attraction);
    boughtAnimation = attractionObject ? attractionObject->Get<Animator>() : nullptr;
    // Replaces whatever the scene put in the list; a sibling that is not found stays as null and
    // is skipped in Bought.
    objectsToAppear = {attractionObject, Sibling("Confetti3DBlastShapes"), Sibling("PickZone")};
    objectsToDisappear = {Sibling("Bottom Buy"), Sibling("Bottom Buy Price"), Sibling(icon)};
}

void ZoneBuyCollider::OpenAttraction(const std::string& event, bool Visitors::*opened) {
    ZoneBuyCollider::Bought();
    if (Analytics::s) Analytics::s->LevelComplete(event);
    // The caller names the flag through a pointer to member, so one helper serves every
    // attraction.
    if (Visitors::s) (*Visitors::s).*opened = true;
}

}  // namespace sunbed
