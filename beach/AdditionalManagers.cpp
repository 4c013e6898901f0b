/*
 * Keeps one pool of hired managers: how many were bought, what the next costs and who is idle. A
 * hire arrives from the pad, which raises `bought`, then calls ManagerBought to clone the worker
 * and UpdateAdditionalManagerPrice to prepare the next sale. Managers without a station wait in
 * `managersOnStandBy` until WakeFirstOnStandBy sends the longest-waiting one back to work.
 */
#include "beach/AdditionalManagers.h"

#include "beach/AdditionalManager.h"
#include "beach/AdditionalManagerCollider.h"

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

void AdditionalManagers::Create() {
    ClaimPoolSlot();
    // Each run starts from zero hires, whatever value the scene data gave.
    bought = 0;
    additionalManagersParent = GetObject().Find("Managers Parent");
    managersOnStandBy.clear();
    Object* pad = GetObject().Find("Collider Additional Manager");
    managerCollider = pad ? pad->Get<AdditionalManagerCollider>() : nullptr;
    Object* figure = GetObject().Find("AdditionalBotDull");
    dullAnimator = figure ? figure->GetInChildren<Animator>() : nullptr;
    managersCurrentNumber = 0;
}

void AdditionalManagers::ClaimPoolSlot() { ClaimSlot(s, *this); }

// Does not count the hire itself: `bought` must already include this manager, or the buying parts
// would not go off at the limit. Passing false hides the confetti on the new clone.
void AdditionalManagers::ManagerBought(bool animation) {
    if (!managerPrefab) return;
    Object& manager = GetScene().Clone(*managerPrefab, additionalManagersParent.get());
    if (bought == kMostManagers) TurnBuyOff();
    if (!animation)
        if (Object* confetti = manager.Find("Confetti3DBlastShapes")) confetti->SetActive(false);
}

void AdditionalManagers::UpdateAdditionalManagerPrice() {
    // `bought` doubles as the index of the next price, so the list may end sales before the limit
    // does. With prices 100 and 200, one hire makes the next cost 200, and a second turns buying
    // off.
    if (bought >= kMostManagers || static_cast<size_t>(bought) >= managerPrices.size()) {
        TurnBuyOff();
        return;
    }
    AdditionalManagerCollider* pad = managerCollider.get();
    if (!pad) return;
    pad->StopBuy();
    pad->paid = 0;
    pad->price = managerPrices[static_cast<size_t>(bought)];
    pad->UpdateBuyNumber();
}

void AdditionalManagers::TurnBuyOff() {
    for (const Ref<Object>& part : objectsToTurnOffIfAllBought)
        if (part) part->SetActive(false);
}

void AdditionalManagers::WakeFirstOnStandBy() {
    // Managers destroyed while waiting are dropped first, so the front entry is a live one.
    std::erase_if(managersOnStandBy, [](const Ref<AdditionalManager>& m) { return !m; });
    if (managersOnStandBy.empty()) return;
    // A copy, not a reference: the erase below would leave a reference to the front element
    // invalid.
    const Ref<AdditionalManager> first = managersOnStandBy.front();
    // Off the list before it moves: its next step may put it straight back on.
    managersOnStandBy.erase(managersOnStandBy.begin());
    first->MoveNext();
}

// Shows again the same parts that TurnBuyOff hides, then sets the figure's victory flag.
void AdditionalManagers::ManagerVictory() {
    for (const Ref<Object>& part : objectsToTurnOffIfAllBought)
        if (part) part->SetActive(true);
    if (dullAnimator) dullAnimator->SetFlag("Victory", true);
}

}  // namespace sunbed
