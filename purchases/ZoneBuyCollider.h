#pragma once

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "purchases/PurchasePad.h"

namespace sunbed {

class Visitors;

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
    void TriggerEnter(Object& other) override;
    /// Shows the attraction and hides the pad's own parts.
    void Bought() override;

protected:
    bool Turns() const override { return !circleOrSquare; }
    Ref<SpriteRenderer>& PadSprite() override { return buyLine; }
    /// The sound belongs to the purchase, not to `Bought`, so a restored purchase is silent.
    void CompletePurchase() override;

    /// The creation step of a named attraction's pad: finds the attraction, its animation and the
    /// objects swapped when it is bought.
    void CreateAttractionPad(const std::string& attraction, const std::string& icon);
    /// `Bought` of a named attraction's pad: shows it, sends its event and lets visitors go there.
    void OpenAttraction(const std::string& event, bool Visitors::*opened);
};

}  // namespace sunbed
