#pragma once

#include <cstdint>
#include <string>

#include "purchases/PurchasePad.h"

namespace sunbed {

/// The pad of one upgrade track: each purchase raises the track one level and sets the pad to the next
/// level's price, a price ladder that grows by `growth` a level; at the last level the pad hides. The
/// track's value grows by `step` a level and is multiplied by `milestoneFactor` every `milestoneEvery`
/// levels; level 0 is the value the game has without upgrades.
class UpgradePad : public PurchasePad {
    SUNBED_COMPONENT(UpgradePad)

public:
    /// What a track raises.
    enum class Raises {
        kPlayerStack,   ///< the mats the player carries
        kPlayerSpeed,   ///< the player's walking speed, as a factor
        kManagerStack,  ///< the items each manager of the pool named by `target` carries
        kManagerSpeed,  ///< the walking speed of the pool named by `target`, as a factor
        kIncome,        ///< what a visitor pays at the attraction named by `target`, as a factor
    };

    std::string track;             // the name in its progression events and save keys
    std::string label;             // what the pad shows
    std::string raises;            // "playerStack", "playerSpeed", "managerStack", "managerSpeed" or "income"
    std::string target;            // the object named: a manager pool or an attraction
    int32_t levels = 1;            // the last level
    int64_t basePrice = 1;         // the price of level 1
    double growth = 1.1;           // each level's price over the previous one's
    double start = 1.0;            // the value at level 0
    double step = 0.0;             // added a level
    int32_t milestoneEvery = 0;    // levels between two milestones; 0 for none
    double milestoneFactor = 1.0;  // what each milestone multiplies the value by
    int32_t level = 0;             // levels bought
    Raises raised = Raises::kPlayerStack;
    Ref<UiText> trackText;       // "Track Text" under "Bottom Buy Price": what the track raises
    Ref<UiText> levelText;       // "Level Text" beside it: the level the pad sells, of how many
    Ref<SpriteRenderer> square;  // the pad's own sprite
    Ref<Object> bottomBuyPrice;

    void Reflect(Reflector& r) override;
    void Create() override;
    /// Raises the track one level: the value takes effect, the pad shows the next price or hides.
    void Bought() override;

    /// The track's value at `atLevel`.
    double ValueAt(int32_t atLevel) const;
    /// The track's value now.
    double Value() const { return ValueAt(level); }
    /// The price of raising the track from `fromLevel` to the level after it.
    int64_t PriceAt(int32_t fromLevel) const;
    /// Whether every level is bought.
    bool AtLastLevel() const { return level >= levels; }
    /// Brings back a saved level (within the ladder) and what was paid towards the next one.
    void RestoreLevel(int64_t savedLevel, int64_t savedPaid);

protected:
    bool NeedsFirstMatrass() const override { return true; }
    bool Turns() const override { return false; }
    Ref<SpriteRenderer>& PadSprite() override { return square; }
    std::span<const Step> CompletionSteps() const override;
    std::optional<Clip> PurchaseSound() const override { return Clip::SpecialPurchased; }
    std::string PurchaseEvent() const override;

private:
    /// Sets the price of the next level and shows it, or hides the pad at the last level.
    void ShowLevel();
    /// Hands the player's tracks their value: the player sits below the pads and cannot ask.
    void ApplyToPlayer() const;
};

}  // namespace sunbed
