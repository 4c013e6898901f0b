#include "purchases/BuyCollider.h"

#include "player/Character.h"
#include "purchases/PadParts.h"

namespace sunbed {

void BuyCollider::Reflect(Reflector& r) {
    r.Field("price", price);
    r.State("paid", paid);
    r.State("yellowColor", yellowColor);
    r.State("greenColor", greenColor);
    r.State("rotate", rotate);
    r.State("charBuyingCOR", charBuyingCOR);
    r.State("buyCircle", buyCircle);
    r.State("priceText", priceText);
    r.State("character", character);
    r.State("bottomRound", bottomRound);
    r.State("placeZone", placeZone);
    r.State("confetti", confetti);
    r.State("bottomBuy", bottomBuy);
    r.State("bottomBuyPrice", bottomBuyPrice);
}

void BuyCollider::Create() {
    yellowColor = {1.0f, 1.0f, 0.0f, 1.0f};
    greenColor = {0.0f, 1.0f, 0.0f, 1.0f};
    rotate = false;
    buyCircle = GetObject().Get<SpriteRenderer>();
    priceText = FindPriceText(GetObject());
    UpdateBuyNumber();
    bottomRound = PadSibling(GetObject(), "Bottom Round");
    placeZone = PadSibling(GetObject(), "Place Zone");
    confetti = PadSibling(GetObject(), "Confetti3DBlastShapes");
    bottomBuy = PadSibling(GetObject(), "Bottom Buy");
    bottomBuyPrice = PadSibling(GetObject(), "Bottom Buy Price");
}

void BuyCollider::FirstFrame() { character = Character::s; }

void BuyCollider::TriggerEnter(Object& other) {
    if (other.Name() != "Character") return;
    StartTask(RotateSelfCOR());
    charBuyingCOR = StartTask(CharBuyingCOR());
    if (buyCircle) buyCircle->SetColor(greenColor);
}

void BuyCollider::TriggerLeave(Object& other) {
    if (other.Name() != "Character") return;
    rotate = false;
    if (charBuyingCOR) {
        StopTask(charBuyingCOR);
        if (buyCircle) buyCircle->SetColor(yellowColor);
    }
}

Task BuyCollider::CharBuyingCOR() {
    co_await WaitSeconds(0.5);  // stepping over the pad pays nothing
    PadInstalments instalments;
    while (rotate) {
        if (const int32_t payment = TakeInstalment(instalments, Time().delta, character.get(), price - paid)) {
            paid += payment;
            UpdateBuyNumber();
        }
        if (paid == price) {
            rotate = false;
            Bought();
        }
        co_await NextFrame();
    }
}

void BuyCollider::Bought() {
    SetActiveIfThere(bottomRound.get(), true);
    SetActiveIfThere(placeZone.get(), true);
    SetActiveIfThere(confetti.get(), true);
    SetActiveIfThere(bottomBuy.get(), false);
    SetActiveIfThere(bottomBuyPrice.get(), false);
}

void BuyCollider::UpdateBuyNumber() { ShowPrice(priceText.get(), price - paid); }

Task BuyCollider::RotateSelfCOR() {
    rotate = true;
    while (rotate) {
        TurnOneDegree(GetObject());
        co_await NextFrame();
    }
}

}  // namespace sunbed
