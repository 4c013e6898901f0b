#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed {

class AdditionalManagerCollider;
class BuffBuyZoneCollider;
class IceCreamBuyZoneCollider;
class NewZoneBuyCollider;
class PurchasePad;
class SaveStore;
class ZoneBuyCollider;

/// Writes the player's progress into the save store when the app is paused and after every completed
/// purchase (it hears of each one), and replays it once, at the end of the first frame, behind a black cover.
class Save : public Behaviour {
    SUNBED_COMPONENT(Save)

public:
    static inline Ref<Save> s;  ///< the single instance

    std::vector<int32_t> paidForMatrasses;                     // the mattress pads' payments while saving or loading
    std::vector<int32_t> paidForSerfs;                         // the same for the surf station pads
    Ref<AdditionalManagerCollider> additionalManagerCollider;  // the mattress pool's manager pad
    Ref<NewZoneBuyCollider> zoneBuySecond;                     // the pad of the first new zone
    Ref<NewZoneBuyCollider> zoneBuyThird;                      // the pad of the next zone
    Ref<IceCreamBuyZoneCollider> iceCreamBuyCollider;
    Ref<BuffBuyZoneCollider> buffBuyCollider;
    Ref<Object> blackener;                                            // the black cover shown while loading
    Ref<AdditionalManagerCollider> additionalManagerSerfingCollider;  // the surf pool's manager pad
    bool restoring = false;  // a saved game waits to be replayed: saving now would overwrite it

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;
    void AppPause(bool paused) override;

    /// Writes every key.
    void SaveAll();
    /// Restores everything from the store; once per launch.
    void LoadAll();
    /// Waits for the end of the first frame, then loads behind the cover.
    Task LoadOnSecondFrame();

    /// Brings back one visitor every 2 s, `n` in all.
    Task SpawnBots(int n);
    /// Brings back one mattress manager every 1 s, `n` in all.
    Task SpawnTanningManagers(int n);
    /// Brings back one surf manager every 1 s, `n` in all.
    Task SpawnSerfingManagers(int n);

    /// Restores one pad from the amount stored under `key`: a zone pad paid in full opens its zone, an
    /// attraction's pad shows its attraction without confetti.
    void RestorePad(PurchasePad* pad, const std::string& key);

private:
    SaveStore* Store() const;
    /// The stored amount paid on a pad, within 0 and its price.
    int32_t StoredPaid(const std::string& key, int32_t price) const;
    /// Runs `spawn` `n` times, the first after one wait and each next after another.
    Task SpawnOneByOne(int n, double wait, void (*spawn)());

    void SaveMatrasses(SaveStore& store);
    void SaveSerfs(SaveStore& store);
    void LoadTutorial(const SaveStore& store);
    void LoadMatrasses(const SaveStore& store);
    void LoadManagers(const SaveStore& store);
    void LoadSerfs(const SaveStore& store);
    void LoadSerfingManagers(const SaveStore& store);
};

}  // namespace sunbed
