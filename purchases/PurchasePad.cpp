/*
 * Runs the pay cycle of a pad: a trigger report starts a task that waits, then moves money from
 * the wallet into `paid` frame by frame until nothing is open, and then runs the kind's completion
 * steps in their listed order. Leaving stops the task but keeps `paid`, so the next visit goes on
 * from there. A restore writes `paid` directly and enters neither the task nor the steps. The text
 * and the bar are derived from `price` and `paid`, so they follow a change only once
 * UpdateBuyNumber is called.
 */
#include "purchases/PurchasePad.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "catalogue/Figure.h"
#include "money/MoneyText.h"
#include "player/Character.h"
#include "player/MatrassProgress.h"

namespace sunbed {

namespace {

constexpr double kEntryDelaySeconds = 0.5;  // stepping over a pad pays nothing

constexpr PurchasePad::Step kUnlockOnly[] = {PurchasePad::Step::kUnlock};

}  // namespace

void PurchasePad::Reflect(Reflector& r) {
    r.Field("price", price);
    r.State("paid", paid);
    r.State("yellowColor", yellowColor);
    r.State("greenColor", greenColor);
    r.State("rotate", rotate);
    r.State("charBuyingCOR", charBuyingCOR);
    r.State("rotateSelfCOR", rotateSelfCOR);
    r.State("priceText", priceText);
    r.State("paidFill", paidFill);
    r.State("character", character);
}

// Every pad shows the price still open on the text beside it, where the scene has one.
static const PartLookup& kPriceText = DeclarePart(PartLookup::Of<PurchasePad>("PurchasePad")
                                                      .Parent()
                                                      .Child("Bottom Buy Price")
                                                      .Child("Money Number Text")
                                                      .With<UiText>()
                                                      .Optional());

static const PartLookup& kPaidFill = DeclarePart(PartLookup::Of<PurchasePad>("PurchasePad")
                                                     .Parent()
                                                     .Child("Bottom Buy Price")
                                                     .Child("Paid Bar")
                                                     .Child("Paid Fill")
                                                     .With<UiImage>()
                                                     .Optional());

void PurchasePad::Create() {
    yellowColor = {1.0f, 1.0f, 0.0f, 1.0f};
    greenColor = {0.0f, 1.0f, 0.0f, 1.0f};
    rotate = false;
    // PadSprite returns a reference, so this assignment fills the field of the derived kind.
    PadSprite() = GetObject().Get<SpriteRenderer>();
    priceText = kPriceText.Get<UiText>(*this);
    paidFill = kPaidFill.Get<UiImage>(*this);
    UpdateBuyNumber();  // the text shows the price still open from the start
}

// Until this has run, `character` is null, Wallet gives 0 and Pay refuses.
void PurchasePad::FirstFrame() { character = Character::s; }

bool PurchasePad::Accepts() const { return !NeedsFirstMatrass() || MatrassProgress::FirstMatrassBought(); }

// Accepts is asked here, at the report, and not again by the pay task.
void PurchasePad::TriggerEnter(Object& other) {
    if (!Accepts() || !IsPlayer(other)) return;
    if (Turns()) {
        rotate = true;
        if (!rotateSelfCOR) rotateSelfCOR = StartTask(RotateSelfCOR());
    }
    StopTask(charBuyingCOR);  // a repeated report must not start a second pay task
    charBuyingCOR = StartTask(CharBuyingCOR());
    Tint(true);
}

// The two tasks end differently: the turning task sees `rotate` false at its next check, while the
// pay task is stopped outright.
void PurchasePad::TriggerLeave(Object& other) {
    if (!IsPlayer(other)) return;
    rotate = false;
    StopBuy();
}

void PurchasePad::StopBuy() {
    if (!charBuyingCOR) return;
    StopTask(charBuyingCOR);
    Tint(false);
}

// The inner max keeps the upper bound from falling below the lower one, which clamp requires. With
// a price of 500, a saved 700 becomes 500 and a saved -20 becomes 0.
void PurchasePad::LoadPaid(int64_t saveData) {
    paid =
        std::clamp<int64_t>(saveData, 0, std::max<int64_t>(0, price));  // a damaged save must not show a negative price
    UpdateBuyNumber();
}

// The comparison uses the clamped amount, so a price of 0 counts as paid in full whatever was
// saved.
void PurchasePad::Restore(int64_t savedPaid) {
    LoadPaid(savedPaid);
    if (paid >= price) ShowBought();
}

void PurchasePad::SetPrice(int64_t newPrice) {
    paid = 0;
    price = newPrice;
    UpdateBuyNumber();
}

// With 250 of 1000 paid, the text gets 750 and the bar is a quarter full. A price of 0 leaves the
// bar empty instead of dividing by zero.
void PurchasePad::UpdateBuyNumber() {
    if (priceText) priceText->SetText(MoneyText(price - paid));
    // As a double: a 64-bit price would lose its low digits, not its share.
    if (paidFill) paidFill->fillAmount = price > 0 ? static_cast<float>(static_cast<double>(paid) / price) : 0.0f;
}

Task PurchasePad::CharBuyingCOR() {
    co_await WaitSeconds(kEntryDelaySeconds);
    // Local to the task, so the growth starts again at each visit. Under the default Instalment,
    // with money in the wallet, the first payments are 1, 1, 1 and 2: 1.2, 1.44, 1.728 and 2.07
    // rounded down.
    PadInstalments instalments;
    for (;;) {
        // An empty wallet gives 0 and the loop goes on asking each frame, so paying resumes when
        // money arrives.
        Pay(Instalment(instalments));
        if (paid >= price) break;  // also a pad already paid in full: it completes after the delay
        co_await NextFrame();
    }
    rotate = false;
    // The loop has ended by now, so a step that sets a new price does not go on paying in this
    // task; that takes a new trigger report.
    CompletePurchase();
}

std::span<const PurchasePad::Step> PurchasePad::CompletionSteps() const { return kUnlockOnly; }

// The buzz is not a listed step, so it comes first for every kind. `paid` is not checked here; the
// caller decides that the purchase is complete.
void PurchasePad::CompletePurchase() {
    Vibration::Buzz(Vibration::Cause::kPurchase);
    for (const Step step : CompletionSteps()) RunStep(step);
}

void PurchasePad::RunStep(Step step) {
    switch (step) {
        case Step::kSound:
            if (const std::optional<Clip> clip = PurchaseSound(); clip && AudioManager::s)
                AudioManager::s->PlaySound(*clip);
            break;
        case Step::kUnlock:
            Bought();
            break;
        case Step::kAnnounce:
            purchased.Send(*this, PurchaseEvent());
            break;
        case Step::kReveal:
            Reveal();
            break;
        case Step::kIdleTint:
            Tint(false);
            break;
    }
}

Task PurchasePad::RotateSelfCOR() {
    while (rotate) {
        glm::vec3 euler = GetObject().LocalEulerAngles();
        euler.y += 1.0f;
        GetObject().SetLocalEulerAngles(euler);
        co_await NextFrame();
    }
}

void PurchasePad::Tint(bool onPad) {
    if (PadSprite()) PadSprite()->SetColor(onPad ? greenColor : yellowColor);
}

// Passing the open part as the limit keeps `paid` from overshooting: a step of 50 with 30 in the
// wallet and 20 open gives 20.
int64_t PurchasePad::Instalment(PadInstalments& instalments) {
    return instalments.Next(Time().delta, Wallet(), price - paid);
}

void PurchasePad::SetActiveIfThere(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

int64_t PurchasePad::Wallet() const { return character ? character->Money() : 0; }

// Without a character the payment is refused, as the pad would otherwise be credited with money
// that no wallet gave.
void PurchasePad::Pay(int64_t payment) {
    if (payment <= 0 || !character) return;
    paid += payment;
    character->Money(-payment);
    UpdateBuyNumber();
}

}  // namespace sunbed
