/*
 * Carries collected money into the player's wallet and draws the counter. GainMoney attaches a
 * touched pile to the player and starts GainMoneyCOR, which lifts the pile, destroys it and
 * launches one, three or five MoneyGoingToUI icons. An icon pays its share only when it lands, so
 * the wallet grows in steps, and until then the sum stands in moneyInTransit. The counter is
 * redrawn separately through MoneyTextChange, which stops the running count-up before it starts
 * another. The tasks run over many frames, so objects that may vanish meanwhile are tested again.
 */
#include "player/UI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "catalogue/Figure.h"
#include "money/MoneyCollider.h"
#include "money/MoneyText.h"
#include "platform/core/Maths.h"
#include "platform/core/Motion.h"
#include "platform/physics/CollisionVolume.h"
#include "platform/scene/PartLookup.h"
#include "player/Character.h"
#include "player/JoyStick.h"

namespace sunbed {

namespace {

// The rise, the icons' flight, the pulse and the count-up answer the player on real time: a slowed
// game must not make collecting feel slow.
constexpr float kRiseSeconds = 0.2f;
const glm::vec3 kRiseTop{0.0f, 0.2f, 0.0f};  // above the player's feet, relative to the player
constexpr double kIconGapSeconds = 0.1;
constexpr float kIconFlightSeconds = 0.4f;
constexpr float kPulseHalfSeconds = 0.1f;
constexpr float kPulseShrink = 0.8f;
constexpr float kCountUpSeconds = 0.5f;
constexpr float kGainRiseSeconds = 0.9f;
constexpr float kGainRisePixels = 110.0f;
constexpr float kGainFadeFrom = 0.5f;  // the "+N" stays solid for the first half of its rise

/// How a collected amount is split into flying icons; the last icon carries the remainder so
/// the wallet gains exactly what the pile held.
struct IconSplit {
    int32_t count = 1;
    int64_t worth = 0;      // of every icon but the last
    int64_t lastWorth = 0;  // worth plus the remainder
};

// A pile of exactly the minimum size sends one icon; otherwise number / 14, rounded down, is
// compared with the minimum to choose three or five. With a minimum of 10, a pile of 100 gives 7,
// so three icons worth 33, 33 and 34; a pile of 200 gives 14, so five icons of 40. When number is
// below count, worth is 0 and the last icon carries it all.
IconSplit SplitIntoIcons(int64_t number, int64_t stackMinSize) {
    int32_t count = 5;
    if (number == stackMinSize)
        count = 1;
    else if (number / 14 < stackMinSize)
        count = 3;
    const int64_t worth = number / count;
    return {count, worth, number - worth * (count - 1)};
}

}  // namespace

void UI::Reflect(Reflector& r) {
    r.Field("money", money);
    r.Field("moneyParent", moneyParent);
    r.Field("characterTrans", characterTrans);
    r.Field("gainTextPrefab", gainTextPrefab);
    r.State("character", character);
    r.State("moneyTextChangeCOR", moneyTextChangeCOR);
    r.State("cam", cam);
    r.State("moneyPicPrefab", moneyPicPrefab);
    r.State("moneyPicPos", moneyPicPos);
    r.State("moneyInTransit", moneyInTransit);
    r.State("shownMoney", shownMoney);
}

static const PartLookup& kMoneyPic =
    DeclarePart(PartLookup::Of<UI>().Field("moneyParent").Child("MoneyPic").Optional());

void UI::Create() {
    s = this;
    // The same object also fills the base class's slot, so code that knows only MoneySink reaches
    // this display.
    MoneySink::s = this;
    if (characterTrans) character = characterTrans->Get<Character>();
    cam = Camera::Main(GetScene());
    moneyPicPrefab = kMoneyPic.Find(*this);
    if (moneyPicPrefab) moneyPicPos = moneyPicPrefab->Position();
}

// The player's creation shows its money before this display may have found the player.
Character* UI::Player() const { return character ? character.get() : Character::s.get(); }

bool UI::Collects(const Object& other) const { return IsPlayer(other); }

void UI::GainMoney(int64_t number, Object& moneyTrans) {
    moneyTrans.SetParent(characterTrans.get(), true);
    // The pile's volume is switched off at once, so that it takes no further part in collisions
    // while it rises with the player.
    if (Object* visible = moneyTrans.Child(0))
        if (CollisionVolume* volume = visible->Get<CollisionVolume>()) volume->SetEnabled(false);
    if (AudioManager::s) AudioManager::s->PlaySound(Clip::MoneyPick);
    StartTask(GainMoneyCOR(number, &moneyTrans));
}

Task UI::GainMoneyCOR(int64_t number, Ref<Object> moneyTrans) {
    const glm::vec3 start = moneyTrans->LocalPosition();
    for (Motion m(kRiseSeconds, TimeBase::kReal); m.Advance(Time());) {
        if (moneyTrans)
            moneyTrans->SetLocalPosition(Lerp(start, kRiseTop, m.Progress()));
        else
            Log().Write("UI collect Money Money Deleted");
        co_await NextFrame();
    }
    if (!moneyTrans) {
        Log().Write("UI collect Money Money Deleted");
        co_return;
    }

    // The position and the brick's minimum size are read before Destroy, because the icons and the
    // "+N" text start from them after the pile is gone. Without a MoneyCollider the minimum equals
    // the number, which gives a single icon.
    const glm::vec3 iconStart = moneyTrans->Position();
    int64_t stackMinSize = number;
    if (MoneyCollider* brick = moneyTrans->Get<MoneyCollider>()) {
        stackMinSize = brick->stackMinSize;
        brick->LeaveCashPile();
    }
    GetScene().Destroy(*moneyTrans);
    if (gainTextPrefab) StartTask(GainTextRiseCOR(number, iconStart));
    // The whole sum is entered before the first icon starts, and each icon takes off its own share
    // on landing. As the shares add up to number, the pile's entry is cleared by the last icon.
    moneyInTransit = SaturatingAdd(moneyInTransit, number);

    const IconSplit split = SplitIntoIcons(number, stackMinSize);
    for (int32_t i = 0; i < split.count; ++i) {
        StartTask(MoneyGoingToUI(i + 1 == split.count ? split.lastWorth : split.worth, iconStart));
        if (split.count > 1) co_await WaitSeconds(kIconGapSeconds);
    }
}

Task UI::MoneyGoingToUI(int64_t number, glm::vec3 initialPos) {
    glm::vec3 from = cam ? cam->WorldToScreen(initialPos) : moneyPicPos;
    from.z = moneyPicPos.z;  // the screen point's z is a depth, not a place on the canvas
    Ref<Object> icon = &GetScene().Clone(*moneyPicPrefab, moneyParent.get());
    icon->SetPosition(from);
    for (Motion m(kIconFlightSeconds, TimeBase::kReal); m.Advance(Time());) {
        // The counter keeps to its corner of the screen, which may turn or be resized meanwhile.
        if (moneyPicPrefab) moneyPicPos = moneyPicPrefab->Position();
        if (icon) icon->SetPosition(Lerp(from, moneyPicPos, m.Progress()));
        co_await NextFrame();
    }
    if (icon) GetScene().Destroy(*icon);
    // The share leaves moneyInTransit and enters the wallet with no wait between, so no other task
    // can run while it is counted in neither place. A vanished icon does not stop the payment.
    moneyInTransit -= number;
    if (Character* player = Player()) player->Money(number);

    // The resting scale comes from the joystick and not from the bar itself. Icons start 0.1 s
    // apart but a pulse lasts 0.2 s, so pulses overlap; a scale read from the bar in mid-pulse
    // would be taken for the resting one and the bar would end up smaller.
    const glm::vec3 rest = JoyStick::s ? JoyStick::s->moneyBarScale : glm::vec3(1.0f);
    const glm::vec3 shrunk = rest * kPulseShrink;
    for (Motion m(kPulseHalfSeconds, TimeBase::kReal); m.Advance(Time());) {
        if (moneyParent) moneyParent->SetLocalScale(Lerp(rest, shrunk, m.Progress()));
        co_await NextFrame();
    }
    for (Motion m(kPulseHalfSeconds, TimeBase::kReal); m.Advance(Time());) {
        if (moneyParent) moneyParent->SetLocalScale(Lerp(shrunk, rest, m.Progress()));
        co_await NextFrame();
    }
}

Task UI::GainTextRiseCOR(int64_t number, glm::vec3 worldPos) {
    glm::vec3 from = cam ? cam->WorldToScreen(worldPos) : moneyPicPos;
    from.z = 0.0f;
    Ref<Object> rising = &GetScene().Clone(*gainTextPrefab, gainTextPrefab->Parent());
    Ref<UiText> text = rising->Get<UiText>();
    if (!text) {
        GetScene().Destroy(*rising);
        co_return;
    }
    text->SetText("+" + MoneyText(number));
    const Color solid = text->GetColor();
    rising->SetPosition(from);
    rising->SetActive(true);
    for (Motion m(kGainRiseSeconds, TimeBase::kReal); m.Advance(Time());) {
        if (!rising || !text) co_return;
        rising->SetPosition(from + glm::vec3(0.0f, kGainRisePixels * m.Progress(), 0.0f));
        // Up to half of the rise the clamp gives 0 and the text keeps its full alpha; at progress
        // 0.75 fade is 0.5 and the alpha is halved; at 1 it is gone.
        const float fade = std::clamp((m.Progress() - kGainFadeFrom) / (1.0f - kGainFadeFrom), 0.0f, 1.0f);
        Color c = solid;
        c.a = solid.a * (1.0f - fade);
        text->SetColor(c);
        co_await NextFrame();
    }
    if (rising) GetScene().Destroy(*rising);
}

void UI::MoneyTextChange(bool instant) {
    if (instant)
        MoneyTextChangeInstant();
    else
        MoneyTextChangeWithTime();
}

void UI::MoneyTextChangeInstant() {
    // A count-up still running would overwrite the exact figure on its next frame, so it is
    // stopped first.
    StopTask(moneyTextChangeCOR);
    if (Player()) ShowMoney(Player()->Money());
}

// Restarting is smooth because the new task counts from shownMoney, the figure now on screen, and
// not from the earlier target.
void UI::MoneyTextChangeWithTime() {
    StopTask(moneyTextChangeCOR);
    moneyTextChangeCOR = StartTask(MoneyTextChangeCOR());
}

Task UI::MoneyTextChangeCOR() {
    if (!Player()) co_return;
    const int64_t from = shownMoney;
    const int64_t to = Player()->Money();
    for (Motion m(kCountUpSeconds, TimeBase::kReal); m.Advance(Time());) {
        // The last step shows the exact figure: a double holds only 53 bits of it.
        const double part = std::floor(static_cast<double>(to - from) * m.Progress());
        ShowMoney(m.Progress() >= 1.0f ? to : from + static_cast<int64_t>(part));
        co_await NextFrame();
    }
}

void UI::ShowMoney(int64_t value) {
    shownMoney = value;
    if (money) money->SetText(MoneyText(value));
}

}  // namespace sunbed
