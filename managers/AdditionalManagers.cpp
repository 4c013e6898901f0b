/*
 * Keeps the count, price ladder and standby queue of a pool of hired managers, and shows or hides
 * the pad that sells them. Create claims the slot, subscribes to the stations and finds the scene
 * parts; station events then come in through ShowPad and WakeFirstOnStandBy. The price and the
 * hiding of the pad both follow from bought, which is reset here but raised by callers.
 */
#include "managers/AdditionalManagers.h"

#include <algorithm>

#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "managers/AdditionalManager.h"
#include "managers/AdditionalManagerCollider.h"
#include "platform/scene/PartLookup.h"
#include "purchases/Upgrades.h"

namespace sunbed {

void AdditionalManagers::Reflect(Reflector& r) {
    r.Field("bought", bought);
    r.State("additionalManagersParent", additionalManagersParent);
    r.State("managersOnStandBy", managersOnStandBy);
    r.Field("pickPoints", pickPoints);
    r.Field("managerPrefab", managerPrefab);
    r.Field("objectsToTurnOffIfAllBought", objectsToTurnOffIfAllBought);
    r.Field("managerPrices", managerPrices);
    r.State("managerCollider", managerCollider);
    r.State("dullAnimator", dullAnimator);
    r.State("managersCurrentNumber", managersCurrentNumber);
}

// Without a parent of their own the managers are cloned at the scene root.
static const PartLookup& kManagersParent =
    DeclarePart(PartLookup::Of<AdditionalManagers>().Child("Managers Parent").Optional());
static const PartLookup& kPad = DeclarePart(PartLookup::Of<AdditionalManagers>()
                                                .Child("Collider Additional Manager")
                                                .With<AdditionalManagerCollider>()
                                                .Optional());
static const PartLookup& kPadFigure =
    DeclarePart(PartLookup::Of<AdditionalManagers>().Child("AdditionalBotDull").Optional());
// A manager hired from the save comes without the confetti of a purchase.
static const PartLookup& kHireConfetti =
    DeclarePart(PartLookup::Of<AdditionalManager>().Child("Confetti3DBlastShapes").Optional());

// Both virtual calls let a derived pool reuse this setup with its own slot and stations. The scene
// parts are optional: missing ones leave null references, which later methods test before use.
void AdditionalManagers::Create() {
    ClaimPoolSlot();
    ListenToStations();
    bought = 0;
    additionalManagersParent = kManagersParent.Find(*this);
    managersOnStandBy.clear();
    managerCollider = kPad.Get<AdditionalManagerCollider>(*this);
    Object* figure = kPadFigure.Find(*this);
    dullAnimator = figure ? figure->GetInChildren<Animator>() : nullptr;
    managersCurrentNumber = 0;
}

void AdditionalManagers::ClaimPoolSlot() { ClaimSlot(s, *this); }

void AdditionalManagers::ListenToStations() { ListenTo<MatrassPlaceZone, Matrasses>(); }

void AdditionalManagers::ShowPad(bool cheer) {
    if (cheer)
        ManagerVictory();
    else
        SetPadShown(true);
}

// Expects bought to include this hire already: on the third it equals kMostManagers and the pad's
// parts are hidden. A ladder with fewer prices is closed by UpdateAdditionalManagerPrice instead.
void AdditionalManagers::ManagerBought(bool animation) {
    if (!managerPrefab) return;
    Object& manager = GetScene().Clone(*managerPrefab, additionalManagersParent.get());
    if (bought == kMostManagers) TurnBuyOff();
    if (!animation)
        if (const AdditionalManager* hired = manager.Get<AdditionalManager>())
            if (Object* confetti = kHireConfetti.Find(*hired)) confetti->SetActive(false);
}

double AdditionalManagers::Upgrade(UpgradePad::Raises raised) const {
    return Upgrades::Value(raised, GetObject().Name());
}

bool AdditionalManagers::HiredOut() const {
    // The lower limit wins: with two prices, bought 2 is hired out although the maximum is 3, and
    // an empty ladder is hired out at 0. A negative count turns huge in the cast, so a false
    // result guarantees a valid index into managerPrices.
    return bought >= kMostManagers || static_cast<size_t>(bought) >= managerPrices.size();
}

int64_t AdditionalManagers::PadPrice() const {
    if (managerPrices.empty()) return 0;
    // With three prices, bought 1 gives rung 1, the second price, while bought 3 is hired out and
    // steps back to rung 2, the third.
    const auto rung = static_cast<size_t>(std::max(0, HiredOut() ? bought - 1 : bought));
    return managerPrices[std::min(rung, managerPrices.size() - 1)];
}

void AdditionalManagers::UpdateAdditionalManagerPrice() {
    if (HiredOut()) {
        TurnBuyOff();
        return;
    }
    AdditionalManagerCollider* pad = managerCollider.get();
    if (!pad) return;
    pad->StopBuy();
    pad->SetPrice(managerPrices[static_cast<size_t>(bought)]);
}

void AdditionalManagers::TurnBuyOff() { SetPadShown(false); }

void AdditionalManagers::SetPadShown(bool shown) {
    for (const Ref<Object>& part : objectsToTurnOffIfAllBought)
        if (part) part->SetActive(shown);
}

void AdditionalManagers::WakeFirstOnStandBy() {
    // Empty references go first, so that front() is a manager that can be moved.
    std::erase_if(managersOnStandBy, [](const Ref<AdditionalManager>& m) { return !m; });
    if (managersOnStandBy.empty()) return;
    // A copy, because the erase below destroys or overwrites the element that a reference would
    // point to.
    const Ref<AdditionalManager> first = managersOnStandBy.front();
    // Off the list before it moves: its next step may put it straight back on.
    managersOnStandBy.erase(managersOnStandBy.begin());
    first->MoveNext();
}

void AdditionalManagers::ManagerVictory() {
    SetPadShown(true);
    if (dullAnimator) dullAnimator->SetFlag("Victory", true);
}

}  // namespace sunbed
