#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Maths.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiText.h"

namespace sunbed {

class Character;

/// The purchase pad of a special attraction: takes the price while the player stands on it, then
/// shows the attraction with a sound and saves.
class ZoneBuyCollider : public Behaviour {
    SUNBED_COMPONENT(ZoneBuyCollider)

public:
    int32_t price = 0;
    int32_t paid = 0;
    Color yellowColor{1.0f, 1.0f, 0.0f, 1.0f};
    Color greenColor{0.0f, 1.0f, 0.0f, 1.0f};
    bool circleOrSquare = false;  // true: a square pad that does not turn
    bool rotate = false;
    TaskHandle charBuyingCOR;
    Ref<SpriteRenderer> buyLine;
    Ref<UiText> priceText;  // "Money Number Text" under "Bottom Buy Price"
    Ref<Character> character;
    bool firstMatrass = false;  // works before the first mattress is bought
    Ref<Animator> boughtAnimation;
    Ref<Object> confetti;
    std::vector<Ref<Object>> objectsToAppear;
    std::vector<Ref<Object>> objectsToDisappear;

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;
    void TriggerEnter(Object& other) final;
    void TriggerLeave(Object& other) final;
    /// Shows the attraction.
    virtual void Bought();

    /// Restores the amount paid from the save.
    void LoadPaid(int32_t saveData);
    /// Shows the price still open.
    void UpdateBuyNumber();
    /// Takes instalments each frame while the player stays on the pad.
    Task CharBuyingCOR();
    /// Turns a round pad one degree a frame while the player stands on it.
    Task RotateSelfCOR();

protected:
    /// Finds the attraction, its animation and the objects swapped when it is bought.
    void FindAttractionParts(const std::string& attraction, const std::string& icon);
};

}  // namespace sunbed
