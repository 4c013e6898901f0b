#include "purchases/ZoneBuyCollider.h"

#include "audio/AudioManager.h"
#include "player/Character.h"
#include "purchases/Matrasses.h"
#include "purchases/PadParts.h"

namespace sunbed {

void ZoneBuyCollider::Reflect(Reflector& r) {
    r.Field("price", price);
    r.State("paid", paid);
    r.State("yellowColor", yellowColor);
    r.State("greenColor", greenColor);
    r.Field("circleOrSquare", circleOrSquare);
    r.State("rotate", rotate);
    r.State("charBuyingCOR", charBuyingCOR);
    r.State("buyLine", buyLine);
    r.State("priceText", priceText);
    r.State("character", character);
    r.Field("firstMatrass", firstMatrass);
    r.Field("boughtAnimation", boughtAnimation);
    r.State("confetti", confetti);
    r.Field("objectsToAppear", objectsToAppear);
    r.Field("objectsToDisappear", objectsToDisappear);
}

void ZoneBuyCollider::Create() {
    yellowColor = {1.0f, 1.0f, 0.0f, 1.0f};
    greenColor = {0.0f, 1.0f, 0.0f, 1.0f};
    rotate = false;
    buyLine = GetObject().Get<SpriteRenderer>();
    priceText = FindPriceText(GetObject());
    UpdateBuyNumber();  // the text shows the price still open from the start
    confetti = PadSibling(GetObject(), "Confetti3DBlastShapes");
}

void ZoneBuyCollider::FirstFrame() { character = Character::s; }

void ZoneBuyCollider::TriggerEnter(Object& other) {
    if (other.Name() != "Character") return;
    if (!firstMatrass && !(Matrasses::s && Matrasses::s->firstMatrassBought)) return;
    if (!circleOrSquare) StartTask(RotateSelfCOR());
    charBuyingCOR = StartTask(CharBuyingCOR());
    if (buyLine) buyLine->SetColor(greenColor);
}

void ZoneBuyCollider::TriggerLeave(Object& other) {
    if (other.Name() != "Character") return;
    rotate = false;
    if (charBuyingCOR) {
        StopTask(charBuyingCOR);
        if (buyLine) buyLine->SetColor(yellowColor);
    }
}

Task ZoneBuyCollider::CharBuyingCOR() {
    co_await WaitSeconds(0.5);  // stepping over the pad pays nothing
    PadInstalments instalments;
    for (;;) {
        if (const int32_t payment = TakeInstalment(instalments, Time().delta, character.get(), price - paid)) {
            paid += payment;
            UpdateBuyNumber();
        }
        if (paid == price) {
            rotate = false;
            if (AudioManager::s) AudioManager::s->PlaySound(Clip::SpecialPurchased);
            Bought();
            co_return;  // a pad that stays visible must not buy again every frame
        }
        co_await NextFrame();
    }
}

void ZoneBuyCollider::Bought() {
    SetActiveIfThere(confetti.get(), true);
    for (const Ref<Object>& object : objectsToAppear) SetActiveIfThere(object.get(), true);
    for (const Ref<Object>& object : objectsToDisappear) SetActiveIfThere(object.get(), false);
    if (boughtAnimation) boughtAnimation->Play("Appear");
}

void ZoneBuyCollider::LoadPaid(int32_t saveData) {
    paid = saveData;
    UpdateBuyNumber();
}

void ZoneBuyCollider::UpdateBuyNumber() { ShowPrice(priceText.get(), price - paid); }

Task ZoneBuyCollider::RotateSelfCOR() {
    rotate = true;
    while (rotate) {
        TurnOneDegree(GetObject());
        co_await NextFrame();
    }
}

void ZoneBuyCollider::FindAttractionParts(const std::string& attraction, const std::string& icon) {
    Object* attractionObject = PadSibling(GetObject(), attraction);
    boughtAnimation = attractionObject ? attractionObject->Get<Animator>() : nullptr;
    objectsToAppear = {attractionObject, PadSibling(GetObject(), "Confetti3DBlastShapes"),
                       PadSibling(GetObject(), "PickZone")};
    objectsToDisappear = {PadSibling(GetObject(), "Bottom Buy"), PadSibling(GetObject(), "Bottom Buy Price"),
                          PadSibling(GetObject(), icon)};
}

}  // namespace sunbed
