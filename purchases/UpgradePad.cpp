/*
 * Turns the single purchase of PurchasePad into a ladder of levels. Create picks what the track
 * raises from the scene's text; a full payment then runs Bought, which raises `level`, passes on
 * the new value and sets the next price with nothing paid. Price and value are computed from the
 * level, so a restore needs just the level and the amount paid. Player tracks are pushed to
 * Character and JoyStick, while the others are read on demand.
 */
#include "purchases/UpgradePad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneError.h"
#include "player/Character.h"
#include "player/JoyStick.h"

namespace sunbed {

namespace {

// The pad stays in place for the next level: it turns back to its idle tint at the end.
constexpr PurchasePad::Step kSteps[] = {PurchasePad::Step::kUnlock, PurchasePad::Step::kAnnounce,
                                        PurchasePad::Step::kSound, PurchasePad::Step::kIdleTint};

struct RaisesName {
    const char* name;
    UpgradePad::Raises raises;
};
// A new kind needs a row here, or Create rejects its name; the error text there lists the accepted
// names separately.
constexpr RaisesName kRaises[] = {
    {"playerStack", UpgradePad::Raises::kPlayerStack},
    {"playerSpeed", UpgradePad::Raises::kPlayerSpeed},
    {"managerStack", UpgradePad::Raises::kManagerStack},
    {"managerSpeed", UpgradePad::Raises::kManagerSpeed},
    {"income", UpgradePad::Raises::kIncome},
};

}  // namespace

void UpgradePad::Reflect(Reflector& r) {
    PurchasePad::Reflect(r);
    r.Field("track", track);
    r.Field("label", label);
    r.Field("raises", raises);
    r.Field("target", target);
    r.Field("levels", levels, 1, 1000);
    r.Field("basePrice", basePrice, int64_t{1}, int64_t{1} << 50);
    r.Field("growth", growth, 1.0, 2.0);
    r.Field("start", start, 0.0, 1e6);
    r.Field("step", step, 0.0, 1e6);
    r.Field("milestoneEvery", milestoneEvery, 0, 1000);
    r.Field("milestoneFactor", milestoneFactor, 1.0, 100.0);
    r.State("level", level);
    r.State("trackText", trackText);
    r.State("levelText", levelText);
    r.State("square", square);
    r.State("bottomBuyPrice", bottomBuyPrice);
}

static const PartLookup& kTrackText =
    DeclarePart(PurchasePad::Companion<UpgradePad>("Bottom Buy Price").Child("Track Text").With<UiText>());
static const PartLookup& kLevelText =
    DeclarePart(PurchasePad::Companion<UpgradePad>("Bottom Buy Price").Child("Level Text").With<UiText>());
static const PartLookup& kBottomBuyPrice = DeclarePart(PurchasePad::Companion<UpgradePad>("Bottom Buy Price"));

void UpgradePad::Create() {
    raised = Raises::kPlayerStack;
    bool known = false;
    for (const RaisesName& r : kRaises)
        if (raises == r.name) {
            raised = r.raises;
            known = true;
        }
    if (!known)
        throw DataError(
            GetObject().Path(), kTypeName,
            "raises \"" + raises + "\": expected playerStack, playerSpeed, managerStack, managerSpeed or income");
    PurchasePad::Create();
    trackText = kTrackText.Get<UiText>(*this);
    levelText = kLevelText.Get<UiText>(*this);
    bottomBuyPrice = kBottomBuyPrice.Find(*this);
    // Has to come last, because it writes through the references found above. It also replaces the
    // price that PurchasePad::Create has just shown.
    ShowLevel();
}

// The integer division counts the milestones reached. With start 1, step 0.1, a milestone every 10
// levels and factor 2, level 9 gives 1.9, level 10 gives (1 + 1) * 2 = 4 and level 20 gives (1 +
// 2) * 4 = 12.
double UpgradePad::ValueAt(int32_t atLevel) const {
    if (atLevel <= 0) return start;  // exactly the game without upgrades
    const int32_t milestones = milestoneEvery > 0 ? atLevel / milestoneEvery : 0;
    return (start + step * atLevel) * std::pow(milestoneFactor, milestones);
}

// With a base price of 100 and growth 1.1, levels 0, 1 and 2 give 100, 110 and 121.
int64_t UpgradePad::PriceAt(int32_t fromLevel) const {
    const double p = static_cast<double>(basePrice) * std::pow(growth, fromLevel);
    // A ladder long enough to pass the wallet's range ends at the largest price, never wraps.
    if (!(p < 9.0e18)) return std::numeric_limits<int64_t>::max();
    // At least 1, since a price of 0 would count as paid at once, and RestoreLevel relies on
    // `price - 1` not being negative.
    return std::max<int64_t>(1, std::llround(p));
}

void UpgradePad::Bought() {
    if (AtLastLevel()) return;
    // Raised first, because both calls below compute from `level`.
    ++level;
    ApplyToPlayer();
    ShowLevel();
}

void UpgradePad::RestoreLevel(int64_t savedLevel, int64_t savedPaid) {
    level = static_cast<int32_t>(std::clamp<int64_t>(savedLevel, 0, levels));
    ApplyToPlayer();
    // Must run before LoadPaid: it resets `paid` to 0 and sets the price that limits the saved
    // amount. At a price of 121, a saved 500 becomes 120.
    ShowLevel();
    // Short of the price: a full payment would buy the level at the next step onto the pad.
    if (!AtLastLevel()) LoadPaid(std::min(savedPaid, price - 1));
}

void UpgradePad::ShowLevel() {
    if (AtLastLevel()) {
        paid = price;  // nothing more to pay: the next goal and the autopilot pass it by
        SetActiveIfThere(&GetObject(), false);
        SetActiveIfThere(bottomBuyPrice, false);
        return;
    }
    // The price is looked up by the levels already bought, while the text names the level on sale:
    // with 2 of 10 bought it reads "level 3/10".
    SetPrice(PriceAt(level));
    if (trackText) trackText->SetText(label);
    if (levelText) levelText->SetText("level " + std::to_string(level + 1) + "/" + std::to_string(levels));
}

// Does nothing when the player's object is not there yet. The stack is rounded to whole mats, so a
// value of 5.5 gives 6.
void UpgradePad::ApplyToPlayer() const {
    switch (raised) {
        case Raises::kPlayerStack:
            if (Character::s) Character::s->matsCapacity = static_cast<int32_t>(std::lround(Value()));
            break;
        case Raises::kPlayerSpeed:
            if (JoyStick::s) JoyStick::s->speedFactor = static_cast<float>(Value());
            break;
        default:
            break;  // the managers and the attractions ask when they need it
    }
}

std::span<const PurchasePad::Step> UpgradePad::CompletionSteps() const { return kSteps; }

// The unlock step precedes the announcement in this kind's list, so `level` is already the new
// one: the first purchase on a track named "speed" sends "upgrade_speed_1".
std::string UpgradePad::PurchaseEvent() const { return "upgrade_" + track + "_" + std::to_string(level); }

}  // namespace sunbed
