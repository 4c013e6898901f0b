#pragma once

#include <cstdint>

#include "platform/core/Maths.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiText.h"

namespace sunbed {

class Character;

/// A round purchase pad: while the player stands on it, it turns and takes the price from the
/// wallet in growing instalments; once paid in full it shows the bought station and disappears.
class BuyCollider : public Behaviour {
    SUNBED_COMPONENT(BuyCollider)

public:
    int32_t price = 0;
    int32_t paid = 0;  // 0 to price; kept across visits and saves
    Color yellowColor{1.0f, 1.0f, 0.0f, 1.0f};
    Color greenColor{0.0f, 1.0f, 0.0f, 1.0f};
    bool rotate = false;  // the player is on the pad and the price is still open
    TaskHandle charBuyingCOR;
    Ref<SpriteRenderer> buyCircle;
    Ref<UiText> priceText;  // "Money Number Text" under "Bottom Buy Price"
    Ref<Character> character;
    Ref<Object> bottomRound;
    Ref<Object> placeZone;
    Ref<Object> confetti;
    Ref<Object> bottomBuy;
    Ref<Object> bottomBuyPrice;

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;
    /// Takes instalments each frame while the player stays on the pad.
    virtual Task CharBuyingCOR();
    /// Unlocks what the pad guards.
    virtual void Bought();

    /// Shows the price still open.
    void UpdateBuyNumber();
    /// Turns the pad one degree a frame while the player stands on it.
    Task RotateSelfCOR();
};

}  // namespace sunbed
