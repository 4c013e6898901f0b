#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Behaviour.h"
#include "purchases/UpgradePad.h"

namespace sunbed {

class AdditionalManager;
class AdditionalManagerCollider;

/// A pool of hired managers of one kind: it clones a manager for each purchase on its pad, keeps
/// their pick points and the standby list, and sets the pad's price from its price ladder.
class AdditionalManagers : public Behaviour {
    SUNBED_COMPONENT(AdditionalManagers)

public:
    static inline Ref<AdditionalManagers> s;  ///< the mattress managers' pool
    static constexpr int32_t kMostManagers = 3;

    int32_t bought = 0;                                     // managers hired, 0 to 3
    Ref<Object> additionalManagersParent;                   // "Managers Parent"
    std::vector<Ref<AdditionalManager>> managersOnStandBy;  // first in, first out
    std::vector<Ref<Object>> pickPoints;                    // one per manager number
    Ref<Object> managerPrefab;                              // the manager template
    std::vector<Ref<Object>> objectsToTurnOffIfAllBought;   // the visible parts of the pad
    std::vector<int64_t> managerPrices;                     // the price of the first, second and third manager
    Ref<AdditionalManagerCollider> managerCollider;         // the pad, "Collider Additional Manager"
    Ref<Animator> dullAnimator;                             // of the pad figure "AdditionalBotDull"
    int32_t managersCurrentNumber = 0;                      // managers created so far

    void Reflect(Reflector& r) override;
    void Create() override;

    /// Clones one manager; a restored one (`animation` false) comes without its confetti.
    void ManagerBought(bool animation);
    /// Sets the pad to the next manager's price, or hides it once every manager is hired.
    virtual void UpdateAdditionalManagerPrice();
    /// Whether every manager of the ladder is hired.
    bool HiredOut() const;
    /// What this pool's upgrade track of the kind `raised` stands at (1 with none): a pool's tracks name its object.
    double Upgrade(UpgradePad::Raises raised) const;
    /// The price the pad holds with `bought` hired: the next hire's, or once hired out the last one's,
    /// which the hidden pad keeps, paid in full.
    int64_t PadPrice() const;
    void TurnBuyOff();
    /// A station started waiting: the manager longest on standby goes back to work.
    void WakeFirstOnStandBy();
    /// The camera flight that shows the pad has ended: the pad appears and its figure cheers.
    void ManagerVictory();
    /// The progression event of a hire, before its count: "location_1_manager_".
    virtual std::string EventPrefix() const { return "location_1_manager_"; }

protected:
    /// Fills the single-instance slot of this kind of pool.
    virtual void ClaimPoolSlot();
    /// Hears the mattress stations call for a manager and the mattress row show this pool's pad.
    virtual void ListenToStations();
    /// Hears the stations of kind `Station` call for a manager and the row `Row` show this pool's pad.
    template <class Station, class Row>
    void ListenTo() {
        Station::callsForManager.Listen(*this, [this](Station& station) {
            if (&station.GetScene() == &GetScene()) WakeFirstOnStandBy();
        });
        Row::managersPadShown.Listen(*this, [this](Row& row, bool cheer) {
            if (&row.GetScene() == &GetScene()) ShowPad(cheer);
        });
    }
    /// Shows the pad's parts; `cheer` at the end of its camera flight, as `ManagerVictory` does.
    void ShowPad(bool cheer);

private:
    void SetPadShown(bool shown);
};

}  // namespace sunbed
