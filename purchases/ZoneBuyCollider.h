#pragma once

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "purchases/PurchasePad.h"

namespace sunbed {

/// The purchase pad of a special attraction: once paid in full it shows the attraction with a sound.
class ZoneBuyCollider : public PurchasePad {
    SUNBED_COMPONENT(ZoneBuyCollider)

public:
    bool circleOrSquare = false;  // true: a square pad that does not turn
    Ref<SpriteRenderer> buyLine;
    bool firstMatrass = false;  // works before the first mattress is bought
    Ref<Animator> boughtAnimation;
    Ref<Object> confetti;
    std::vector<Ref<Object>> objectsToAppear;
    std::vector<Ref<Object>> objectsToDisappear;

    void Reflect(Reflector& r) override;
    void Create() override;
    /// Shows the attraction and hides the pad's own parts.
    void Bought() override;

protected:
    bool NeedsFirstMatrass() const override { return !firstMatrass; }
    bool Turns() const override { return !circleOrSquare; }
    Ref<SpriteRenderer>& PadSprite() override { return buyLine; }
    std::span<const Step> CompletionSteps() const override;
    std::optional<Clip> PurchaseSound() const override { return Clip::SpecialPurchased; }
    /// Shown as bought without confetti; the attraction's event is sent again.
    void ShowBought() override;

    /// The creation step of a named attraction's pad: finds the attraction, its animation and the
    /// objects swapped when it is bought.
    void CreateAttractionPad(const std::string& attraction, const std::string& icon);
};

}  // namespace sunbed
