#include "persistence/Save.h"

#include <algorithm>
#include <cstdint>

#include "beach/BuffBuyZoneCollider.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/JuiceBuyZoneCollider.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/Matrasses.h"
#include "beach/NewZoneBuyCollider.h"
#include "beach/NewZonesManager.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "beach/Visitors.h"
#include "managers/AdditionalManagerCollider.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "managers/AwayEarnings.h"
#include "persistence/WallClock.h"
#include "persistence/WelcomeBack.h"
#include "platform/services/SaveStore.h"
#include "player/Character.h"
#include "player/Tutorial.h"
#include "player/UI.h"
#include "purchases/Upgrades.h"

namespace sunbed {

namespace {

// The keys, in the order every save writes them.
constexpr const char* kFirstMatrassBought = "firstMatrassBought";
constexpr const char* kPickZoneTutorialArrowActive = "pickZoneTutorialArrowActive";
constexpr const char* kMoney = "money";
constexpr const char* kMatrassesBought = "matrassesBought";
constexpr const char* kPaidForMatrasses = "paidForMatrasses";
constexpr const char* kAdManBought = "adManBought";
constexpr const char* kPaidForFirstManager = "paidForFirstManager";
constexpr const char* kPaidForIceCream = "paidForIceCream";
constexpr const char* kPaidForSecondZone = "paidForSecondZone";
constexpr const char* kPaidForThirdZone = "paidForThirdZone";
constexpr const char* kSerfsOpened = "serfsOpened";
constexpr const char* kPaidForSerfs = "paidForSerfs";
constexpr const char* kAdManSerfingBought = "adManSerfingBought";
constexpr const char* kPaidForSecondManager = "paidForSecondManager";
constexpr const char* kBuffBuyCollider = "buffBuyCollider";
// Two more, so that a partly paid next mattress or surf station keeps its money across a restart.
constexpr const char* kPaidForNextMatrass = "paidForNextMatrass";
constexpr const char* kPaidForNextSerf = "paidForNextSerf";
// The money lying on each cash pile, in the scene's order: its amount, then the value of one of its bricks.
constexpr const char* kMoneyOnSand = "moneyOnSand";
// When the game was saved, by the wall clock, and what the resort earned while the player was away and
// has not been collected yet.
constexpr const char* kSavedAt = "savedAt";
constexpr const char* kOwed = "owed";
// Written after the older keys; a file from before the juice stand lacks it and reads 0: for sale.
constexpr const char* kPaidForJuice = "paidForJuice";
// Each upgrade track's level and what was paid towards its next level, under its own name.
constexpr const char* kUpgradeLevel = "upgradeLevel.";
constexpr const char* kPaidForUpgrade = "paidForUpgrade.";

template <class Pad>
int64_t PaidOf(const Ref<Pad>& pad) {
    return pad ? pad->paid : 0;
}

/// The pad after the first `bought` of a row, or null once the row is bought out.
template <class Pad>
Pad* NextPad(const std::vector<Ref<Pad>>& pads, int32_t bought) {
    if (bought < 0 || static_cast<size_t>(bought) >= pads.size()) return nullptr;
    return pads[static_cast<size_t>(bought)].get();
}

/// Shows a row's first `bought` pads as bought, and restores the part payment of the next pad.
/// The count decides, not what each pad was paid: a file written with other prices, or without the
/// payments, would otherwise put a bought station on sale again and count it twice.
template <class Pad>
void RestoreRow(const std::vector<Ref<Pad>>& pads, int32_t bought, int64_t nextPaid) {
    for (int32_t i = 0; i < bought; ++i)
        if (Pad* pad = pads[static_cast<size_t>(i)].get()) pad->Restore(pad->price);
    // Short of the price: a full payment would buy it at the next step onto its pad.
    if (Pad* next = NextPad(pads, bought)) next->Restore(std::min(nextPaid, next->price - 1));
}

/// Writes a row's count of bought stations and what each of their pads was paid; returns the latter.
/// With no row in the scene (`pads` null) nothing is bought.
template <class Pad>
std::vector<int64_t> SaveRow(SaveStore& store, const char* countKey, const char* paidKey, int32_t bought,
                             const std::vector<Ref<Pad>>* pads) {
    std::vector<int64_t> paid(static_cast<size_t>(pads ? std::max(0, bought) : 0), 0);
    for (size_t i = 0; i < paid.size() && i < pads->size(); ++i) paid[i] = PaidOf((*pads)[i]);
    store.SetInt(countKey, bought);
    store.SetInts(paidKey, paid);
    return paid;
}

/// A row's stored count of bought stations, and in `paid` what each of their pads was paid.
template <class Pad>
int32_t LoadRow(const SaveStore& store, const char* countKey, const char* paidKey, const std::vector<Ref<Pad>>& pads,
                std::vector<int64_t>& paid) {
    // A count from a damaged or hostile file must not reach past the row.
    const auto bought = static_cast<int32_t>(std::clamp<int64_t>(store.GetInt(countKey), 0, std::ssize(pads)));
    paid = store.GetInts(paidKey);
    paid.resize(static_cast<size_t>(bought), 0);  // a short array counts its missing entries as 0
    return bought;
}

MatrassBuyCollider* NextMatrassPad() {
    return Matrasses::s ? NextPad(Matrasses::s->matrassBuyColliders, Matrasses::s->matrassesBought) : nullptr;
}

SerfBuyCollider* NextSerfPad() {
    return Serfs::s ? NextPad(Serfs::s->serfBuyColliders, Serfs::s->serfsOpened) : nullptr;
}

}  // namespace

void Save::Reflect(Reflector& r) {
    r.State("paidForMatrasses", paidForMatrasses);
    r.State("paidForSerfs", paidForSerfs);
    r.Field("additionalManagerCollider", additionalManagerCollider);
    r.Field("zoneBuySecond", zoneBuySecond);
    r.Field("zoneBuyThird", zoneBuyThird);
    r.Field("iceCreamBuyCollider", iceCreamBuyCollider);
    r.Field("buffBuyCollider", buffBuyCollider);
    r.Field("juiceBuyCollider", juiceBuyCollider);
    r.Field("blackener", blackener);
    r.Field("additionalManagerSerfingCollider", additionalManagerSerfingCollider);
    r.Field("moneyBrickPrefab", moneyBrickPrefab);
    r.State("restoring", restoring);
    r.State("savedAt", savedAt);
    r.State("owed", owed);
    r.State("secondsAway", secondsAway);
}

void Save::Create() {
    ClaimSlot(s, *this);
    PurchasePad::purchased.Listen(*this, [this](PurchasePad& pad, const std::string&) {
        // The game plays on while the worker writes: a purchase's frame must not wait for the disk.
        if (&pad.GetScene() == &GetScene()) SaveAll(SaveStore::Wait::No);
    });
}

void Save::FirstFrame() {
    const SaveStore* store = Store();
    if (!store || !store->FileExists()) return;  // a new game
    restoring = true;
    if (blackener) blackener->SetActive(true);
    StartTask(LoadOnSecondFrame());
}

void Save::AppPause(bool paused) {
    if (paused)
        SaveAll();
    else if (!restoring)
        WelcomeBackAfterSave();  // back from the background: the pause saved the time it went
}

Task Save::LoadOnSecondFrame() {
    // By the end of the frame every behaviour has run its creation and first-frame steps.
    co_await EndOfFrame();
    LoadAll();
    if (blackener) blackener->SetActive(false);
}

// ----- saving

void Save::SaveAll(SaveStore::Wait wait) {
    SaveStore* store = Store();
    if (!store || restoring) return;
    store->SetBool(kFirstMatrassBought, Matrasses::s && Matrasses::s->firstMatrassBought);
    store->SetBool(kPickZoneTutorialArrowActive, Tutorial::s && Tutorial::s->pickZoneTutorialArrowActive);
    const std::vector<PileMoney> piles = CountPiles();
    store->SetInt(kMoney, WalletWithMoneyInFlight(piles));
    SaveMatrasses(*store);
    store->SetInt(kAdManBought, AdditionalManagers::s ? AdditionalManagers::s->bought : 0);
    store->SetInt(kPaidForFirstManager, PaidOf(additionalManagerCollider));
    store->SetInt(kPaidForIceCream, PaidOf(iceCreamBuyCollider));
    store->SetInt(kPaidForSecondZone, PaidOf(zoneBuySecond));
    store->SetInt(kPaidForThirdZone, PaidOf(zoneBuyThird));
    SaveSerfs(*store);
    store->SetInt(kAdManSerfingBought, AdditionalManagersSerfing::s ? AdditionalManagersSerfing::s->bought : 0);
    store->SetInt(kPaidForSecondManager, PaidOf(additionalManagerSerfingCollider));
    store->SetInt(kBuffBuyCollider, PaidOf(buffBuyCollider));
    const MatrassBuyCollider* nextMatrass = NextMatrassPad();
    store->SetInt(kPaidForNextMatrass, nextMatrass ? nextMatrass->paid : 0);
    const SerfBuyCollider* nextSerf = NextSerfPad();
    store->SetInt(kPaidForNextSerf, nextSerf ? nextSerf->paid : 0);
    std::vector<int64_t> onSand;
    for (const PileMoney& pile : piles) onSand.insert(onSand.end(), {pile.lying, pile.brickValue});
    store->SetInts(kMoneyOnSand, std::move(onSand));
    savedAt = WallClock::NowIn(GetScene());
    store->SetInt(kSavedAt, savedAt);
    store->SetInt(kOwed, owed);
    store->SetInt(kPaidForJuice, PaidOf(juiceBuyCollider));
    SaveUpgrades(*store);
    store->Write(wait);
}

std::vector<MoneyCollector*> Save::CashPiles() const {
    std::vector<MoneyCollector*> piles;
    GetScene().ForEachObject([&piles](Object& object) {
        if (MoneyCollector* pile = object.Get<MoneyCollector>()) piles.push_back(pile);
    });
    return piles;
}

std::vector<PileMoney> Save::CountPiles() const {
    std::vector<PileMoney> counts;
    for (const MoneyCollector* pile : CashPiles()) counts.push_back(pile->Count());
    return counts;
}

int64_t Save::WalletWithMoneyInFlight(const std::vector<PileMoney>& piles) const {
    int64_t wallet = Character::s ? Character::s->money : 0;
    if (UI::s) wallet = SaturatingAdd(wallet, UI::s->moneyInTransit);
    for (const PileMoney& pile : piles) wallet = SaturatingAdd(wallet, pile.rising);
    return wallet;
}

void Save::SaveMatrasses(SaveStore& store) {
    const Matrasses* matrasses = Matrasses::s.get();
    paidForMatrasses = SaveRow(store, kMatrassesBought, kPaidForMatrasses, matrasses ? matrasses->matrassesBought : 0,
                               matrasses ? &matrasses->matrassBuyColliders : nullptr);
}

void Save::SaveSerfs(SaveStore& store) {
    const Serfs* serfs = Serfs::s.get();
    paidForSerfs = SaveRow(store, kSerfsOpened, kPaidForSerfs, serfs ? serfs->serfsOpened : 0,
                           serfs ? &serfs->serfBuyColliders : nullptr);
}

// ----- loading

void Save::LoadAll() {
    const SaveStore* store = Store();
    if (store) {
        LoadTutorial(*store);
        if (Character::s) Character::s->MoneySet(std::max<int64_t>(0, store->GetInt(kMoney)));
        LoadMatrasses(*store);
        LoadPool(*store, AdditionalManagers::s.get(), kAdManBought, additionalManagerCollider.get(),
                 kPaidForFirstManager);
        RestorePad(zoneBuySecond.get(), kPaidForSecondZone);
        // The surf beach exists only behind the first new zone's gate.
        if (NewZonesManager::s && NewZonesManager::s->zonesOpened >= 1) {
            LoadSerfs(*store);
            LoadPool(*store, AdditionalManagersSerfing::s.get(), kAdManSerfingBought,
                     additionalManagerSerfingCollider.get(), kPaidForSecondManager);
        }
        RestorePad(iceCreamBuyCollider.get(), kPaidForIceCream);
        RestorePad(buffBuyCollider.get(), kBuffBuyCollider);
        RestorePad(zoneBuyThird.get(), kPaidForThirdZone);
        // The stand's area shows with the third zone's restore just above.
        RestorePad(juiceBuyCollider.get(), kPaidForJuice);
        LoadUpgrades(*store);
        LoadMoneyOnSand(*store);
        savedAt = store->GetInt(kSavedAt);
        owed = std::max<int64_t>(0, store->GetInt(kOwed));
    }
    restoring = false;
    if (store) WelcomeBackAfterSave();
}

void Save::WelcomeBackAfterSave() {
    // A file from before the clock was saved has no time to go by.
    secondsAway = savedAt > 0 ? WallClock::NowIn(GetScene()) - savedAt : 0;
    const int64_t earned = AwayEarnings::s ? AwayEarnings::s->EarnedIn(secondsAway) : 0;
    if (earned <= 0 && owed <= 0) return;
    owed = SaturatingAdd(owed, earned);
    // On disk before the panel shows: a kill before Collect neither loses it nor earns the time again.
    SaveAll();
    if (WelcomeBack::s) WelcomeBack::s->Show(owed, secondsAway);
}

void Save::LoadTutorial(const SaveStore& store) {
    if (Matrasses::s) Matrasses::s->firstMatrassBought = store.GetBool(kFirstMatrassBought);
    Tutorial* tutorial = Tutorial::s.get();
    if (!tutorial) return;
    tutorial->TurnOffWalkHint();
    tutorial->TurnOffMatrassArrow();
    tutorial->pickZoneTutorialArrowActive = store.GetBool(kPickZoneTutorialArrowActive);
    if (tutorial->pickZoneTutorialArrowActive) tutorial->FirstMatrassBought();
}

void Save::LoadMatrasses(const SaveStore& store) {
    Matrasses* matrasses = Matrasses::s.get();
    if (!matrasses) return;
    const auto& pads = matrasses->matrassBuyColliders;
    matrasses->matrassesBought = LoadRow(store, kMatrassesBought, kPaidForMatrasses, pads, paidForMatrasses);
    matrasses->MakeMatrassesVisible();
    matrasses->ShowAreasForLoad();
    RestoreRow(pads, matrasses->matrassesBought, store.GetInt(kPaidForNextMatrass));
    StartTask(SpawnBots(matrasses->matrassesBought));
}

// A pad that is not in the scene yet keeps what it holds: only a pad that the player can reach was saved.
void Save::RestorePad(PurchasePad* pad, const std::string& key) {
    if (!pad) return;
    pad->Restore(pad->GetObject().ActiveInHierarchy() ? StoredPaid(key, pad->price) : pad->paid);
}

int64_t Save::StoredPaid(const std::string& key, int64_t price) const {
    const SaveStore* store = Store();
    return std::clamp<int64_t>(store ? store->GetInt(key) : 0, 0, std::max<int64_t>(0, price));
}

// A pool whose pad is not in the scene yet has nobody to bring back: the mattress managers' pad shows
// from the second mattress on, the surf managers' from the third surf station.
// A stored count is kept only then: a hostile file's hires behind a hidden pad would go past the ladder
// once the pad shows.
void Save::LoadPool(const SaveStore& store, AdditionalManagers* pool, const char* boughtKey,
                    AdditionalManagerCollider* pad, const char* paidKey) {
    if (!pool || !pad || !pad->GetObject().ActiveInHierarchy()) return;
    pool->bought =
        static_cast<int32_t>(std::clamp<int64_t>(store.GetInt(boughtKey), 0, AdditionalManagers::kMostManagers));
    pool->UpdateAdditionalManagerPrice();
    pad->SetPrice(pool->PadPrice());  // hired out, the hidden pad keeps the last hire's price
    StartTask(SpawnManagers(pool, pool->bought));
    pad->Restore(StoredPaid(paidKey, pad->price));
}

void Save::LoadSerfs(const SaveStore& store) {
    Serfs* serfs = Serfs::s.get();
    if (!serfs) return;
    const auto& pads = serfs->serfBuyColliders;
    serfs->serfsOpened = LoadRow(store, kSerfsOpened, kPaidForSerfs, pads, paidForSerfs);
    serfs->MakeSerfsVisible();
    RestoreRow(pads, serfs->serfsOpened, store.GetInt(kPaidForNextSerf));
    serfs->ShowAreasForLoad();
}

void Save::LoadMoneyOnSand(const SaveStore& store) {
    const std::vector<MoneyCollector*> piles = CashPiles();
    if (!moneyBrickPrefab || piles.empty()) return;
    const std::vector<int64_t> onSand = store.GetInts(kMoneyOnSand);
    std::vector<PileMoney> laid(piles.size());
    for (size_t i = 0; i + 1 < onSand.size(); i += 2) {
        // A file with more piles than the scene lays the rest on the last one: one brick a pile at most.
        PileMoney& pile = laid[std::min(i / 2, piles.size() - 1)];
        pile.lying = SaturatingAdd(pile.lying, std::max<int64_t>(0, onSand[i]));
        if (pile.brickValue == 0)
            pile.brickValue = static_cast<int32_t>(std::clamp<int64_t>(onSand[i + 1], 1, INT32_MAX));
    }
    for (size_t i = 0; i < piles.size(); ++i)
        if (laid[i].lying > 0) piles[i]->LayPile(*moneyBrickPrefab, laid[i].lying, laid[i].brickValue);
}

// A track is saved once the corner shows; a corner still hidden keeps every track at level 0.
void Save::SaveUpgrades(SaveStore& store) {
    if (!Upgrades::s) return;
    for (const Ref<UpgradePad>& pad : Upgrades::s->pads) {
        if (!pad) continue;
        store.SetInt(kUpgradeLevel + pad->track, pad->level);
        store.SetInt(kPaidForUpgrade + pad->track, pad->AtLastLevel() ? 0 : pad->paid);
    }
}

void Save::LoadUpgrades(const SaveStore& store) {
    if (!Upgrades::s) return;
    for (const Ref<UpgradePad>& pad : Upgrades::s->pads)
        if (pad)
            pad->RestoreLevel(store.GetInt(kUpgradeLevel + pad->track), store.GetInt(kPaidForUpgrade + pad->track));
}

// ----- bringing visitors and managers back

Task Save::SpawnBots(int n) {
    for (int i = 0; i < n; ++i) {
        co_await WaitSeconds(2.0);
        if (Visitors::s) Visitors::s->SpawnBot();
    }
}

Task Save::SpawnManagers(Ref<AdditionalManagers> pool, int n) {
    for (int i = 0; i < n; ++i) {
        co_await WaitSeconds(1.0);
        if (pool) pool->ManagerBought(false);  // restored without confetti
    }
}

SaveStore* Save::Store() const { return GetScene().System<SaveStore>(); }

}  // namespace sunbed
