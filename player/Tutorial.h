#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// The two arrows that lead a new player (buy the first mattress, fetch items, bring them back) and the
/// walking hint, which a returning player no longer needs.
class Tutorial : public Behaviour {
    SUNBED_COMPONENT(Tutorial)

public:
    static inline Ref<Tutorial> s;  ///< the single instance

    Ref<Object> matrassTutorialArrow;
    Ref<Object> pickZoneTutorialArrow;
    Ref<Object> walkHint;  ///< "hold and drag to walk", shown in a new game until the first walk
    bool matrassTutorialArrowActive = true;
    bool pickZoneTutorialArrowActive = false;

    void Reflect(Reflector& r) override;
    void Create() override;

    /// The first mattress is bought: point at the pick zone.
    void FirstMatrassBought();
    /// The player entered a pick zone for the first time: point back at the mattress.
    void PickZoneFirstTimeUsed();
    /// Hides the mattress arrow.
    void TurnOffMatrassArrow();
    /// Hides the walking hint: a restored game has been walked in before.
    void TurnOffWalkHint();
};

}  // namespace sunbed
