#pragma once

#include "purchases/PurchasePad.h"

namespace sunbed {

/// The square pad in front of a closed zone: once paid in full its whole group disappears and the
/// next zone opens.
class NewZoneBuyCollider : public PurchasePad {
    SUNBED_COMPONENT(NewZoneBuyCollider)

public:
    Ref<SpriteRenderer> buySquare;
    Ref<Object> areaToHide;  // the pad's group

    void Reflect(Reflector& r) override;
    void Create() override;
    void Bought() override;
    /// Hides the pad's group.
    void ZoneUnlocked();

protected:
    bool NeedsFirstMatrass() const override { return true; }
    bool Turns() const override { return false; }
    Ref<SpriteRenderer>& PadSprite() override { return buySquare; }
    std::span<const Step> CompletionSteps() const override;
    std::optional<Clip> PurchaseSound() const override { return Clip::LocationBought; }
    std::string PurchaseEvent() const override;
    /// Restoring a bought zone opens its gate again, silently.
    void ShowBought() override;
};

}  // namespace sunbed
