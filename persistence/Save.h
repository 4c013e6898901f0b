#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "money/MoneyCollector.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/SaveStore.h"

namespace sunbed {

class AdditionalManagerCollider;
class AdditionalManagers;
class BuffBuyZoneCollider;
class IceCreamBuyZoneCollider;
class JuiceBuyZoneCollider;
class MoneyCollector;
class NewZoneBuyCollider;
class PurchasePad;
class ZoneBuyCollider;

/// Writes the player's progress into the save store when the app is paused and after every completed
/// purchase (it hears of each one), and replays it once, at the end of the first frame, behind a black cover.
/// Nothing the player earned is lost: money taken and still flying counts as in the wallet, and the money
/// on each cash pile comes back there.
class Save : public Behaviour {
    SUNBED_COMPONENT(Save)

public:
    static inline Ref<Save> s;  ///< the single instance

    std::vector<int64_t> paidForMatrasses;                     // the mattress pads' payments while saving or loading
    std::vector<int64_t> paidForSerfs;                         // the same for the surf station pads
    Ref<AdditionalManagerCollider> additionalManagerCollider;  // the mattress pool's manager pad
    Ref<NewZoneBuyCollider> zoneBuySecond;                     // the pad of the first new zone
    Ref<NewZoneBuyCollider> zoneBuyThird;                      // the pad of the next zone
    Ref<IceCreamBuyZoneCollider> iceCreamBuyCollider;
    Ref<BuffBuyZoneCollider> buffBuyCollider;
    Ref<JuiceBuyZoneCollider> juiceBuyCollider;                       // the third zone's juice stand
    Ref<Object> blackener;                                            // the black cover shown while loading
    Ref<AdditionalManagerCollider> additionalManagerSerfingCollider;  // the surf pool's manager pad
    Ref<Object> moneyBrickPrefab;  // the brick that money left on the sand comes back as
    bool restoring = false;        // a saved game waits to be replayed: saving now would overwrite it
    int64_t savedAt = 0;           // the wall-clock time of the last save, in seconds since 1970
    int64_t owed = 0;              // earned while away and not collected yet
    int64_t secondsAway = 0;       // the last time away, by the wall clock

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;
    void AppPause(bool paused) override;

    /// Writes every key; by default returns once they are on disk.
    void SaveAll(SaveStore::Wait wait = SaveStore::Wait::UntilOnDisk);
    /// Restores everything from the store; once per launch.
    void LoadAll();
    /// The player is back after the last save: what the resort earned meanwhile is owed, saved, and
    /// then shown on the welcome-back panel.
    void WelcomeBackAfterSave();
    /// Waits for the end of the first frame, then loads behind the cover.
    Task LoadOnSecondFrame();

    /// Brings back one visitor every 2 s, `n` in all.
    Task SpawnBots(int n);
    /// Brings back one of `pool`'s managers every 1 s, `n` in all.
    Task SpawnManagers(Ref<AdditionalManagers> pool, int n);

    /// Restores one pad from the amount stored under `key`: a zone pad paid in full opens its zone, an
    /// attraction's pad shows its attraction without confetti.
    void RestorePad(PurchasePad* pad, const std::string& key);

private:
    SaveStore* Store() const;
    /// The stored amount paid on a pad, within 0 and its price.
    int64_t StoredPaid(const std::string& key, int64_t price) const;

    /// The money of every cash pile, in the scene's order: what lies there and what was taken from it.
    std::vector<PileMoney> CountPiles() const;
    /// The wallet with the money that is on its way into it.
    int64_t WalletWithMoneyInFlight(const std::vector<PileMoney>& piles) const;
    std::vector<MoneyCollector*> CashPiles() const;
    void SaveMatrasses(SaveStore& store);
    void SaveSerfs(SaveStore& store);
    void LoadTutorial(const SaveStore& store);
    void LoadMatrasses(const SaveStore& store);
    /// Restores a pool of managers: its count and, once its pad is in the scene, its hires and the pad.
    void LoadPool(const SaveStore& store, AdditionalManagers* pool, const char* boughtKey,
                  AdditionalManagerCollider* pad, const char* paidKey);
    void LoadSerfs(const SaveStore& store);
    void SaveUpgrades(SaveStore& store);
    /// Restores every upgrade track of a shown corner: its level and the part payment of the next one.
    void LoadUpgrades(const SaveStore& store);
    /// Lays each pile's saved money back on it as one pile of bricks.
    void LoadMoneyOnSand(const SaveStore& store);
};

}  // namespace sunbed
