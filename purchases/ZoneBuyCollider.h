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

    /// The companions that a named attraction's pad shows or hides once it is bought.
    struct AttractionParts {
        const PartLookup& attraction;  // shown with its "Appear" animation
        const PartLookup& pickZone;
        const PartLookup& bottomBuy;
        const PartLookup& bottomBuyPrice;
        const PartLookup& icon;
    };
    /// Declares the parts of the pad class `Pad`, whose attraction and icon bear these names.
    template <class Pad>
    static AttractionParts DeclareAttraction(const char* attraction, const char* icon) {
        return {DeclarePart(Companion<Pad>(attraction)), DeclarePart(Companion<Pad>("PickZone")),
                DeclarePart(Companion<Pad>("Bottom Buy")), DeclarePart(Companion<Pad>("Bottom Buy Price")),
                DeclarePart(Companion<Pad>(icon))};
    }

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
    void CreateAttractionPad(const AttractionParts& parts);
};

}  // namespace sunbed
