/*
 * Free helper steps for purchase pads: finding sibling parts, showing the open price, turning the
 * pad and taking an instalment from the wallet.
 */
#include "purchases/PadParts.h"

#include "player/Character.h"

namespace sunbed {

Object* PadSibling(const Object& pad, const std::string& name) {
    Object* group = pad.Parent();
    return group ? group->Find(name) : nullptr;
}

UiText* FindPriceText(const Object& pad) {
    Object* priceDisplay = PadSibling(pad, "Bottom Buy Price");
    Object* text = priceDisplay ? priceDisplay->Find("Money Number Text") : nullptr;
    return text ? text->Get<UiText>() : nullptr;
}

void ShowPrice(UiText* priceText, int32_t stillOpen) {
    if (priceText) priceText->SetText(std::to_string(stillOpen));
}

void SetActiveIfThere(Object* object, bool active) {
    if (object) object->SetActive(active);
}

void TurnOneDegree(Object& pad) {
    glm::vec3 euler = pad.LocalEulerAngles();
    euler.y += 1.0f;
    pad.SetLocalEulerAngles(euler);
}

// A missing character counts as an empty wallet, for which Next gives no positive amount, so the
// call on character is not reached. The caller has to add the returned amount to its own paid sum.
int32_t TakeInstalment(PadInstalments& instalments, float delta, Character* character, int32_t stillOpen) {
    const int32_t payment = instalments.Next(delta, character ? character->money : 0, stillOpen);
    if (payment > 0) character->Money(-payment);
    return payment;
}

}  // namespace sunbed
