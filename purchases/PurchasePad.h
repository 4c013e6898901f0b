#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Maths.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiText.h"
#include "purchases/PadInstalments.h"

namespace sunbed {

class Character;

/// What every purchase pad does: the player steps on, and after half a second the pad takes the price
/// from the wallet in growing instalments until it is paid or the player steps off; what was paid stays.
/// A pad states its differences in the steps it overrides: creation, first frame, enter, leave, the
/// pay step's instalment and completion, and `Bought`.
class PurchasePad : public Behaviour {
public:
    int32_t price = 0;
    int32_t paid = 0;  // 0 to price; kept across visits and saves
    Color yellowColor{1.0f, 1.0f, 0.0f, 1.0f};
    Color greenColor{0.0f, 1.0f, 0.0f, 1.0f};
    bool rotate = false;       // the pad turns: the player is on a round pad whose price is still open
    TaskHandle charBuyingCOR;  // the pay task; leaving stops it
    TaskHandle rotateSelfCOR;  // the turning task, kept so a quick step off and on never turns twice
    Ref<UiText> priceText;     // "Money Number Text" under "Bottom Buy Price"
    Ref<Character> character;

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;
    /// Unlocks what the pad guards; also run directly when a finished purchase is restored.
    virtual void Bought() = 0;

    /// Restores the amount paid from the save.
    void LoadPaid(int32_t saveData);
    /// Shows the price still open.
    void UpdateBuyNumber();
    /// Stops paying, if the pad pays, and shows the idle tint; `paid` stays.
    void StopBuy();
    /// Takes instalments each frame until the price is paid; leaving stops it.
    Task CharBuyingCOR();
    /// Turns the pad one degree a frame while `rotate` holds.
    Task RotateSelfCOR();

protected:
    /// Whether the pad turns while the player stands on it.
    virtual bool Turns() const { return true; }
    /// The pad's own sprite, found at creation.
    virtual Ref<SpriteRenderer>& PadSprite() = 0;
    /// Shows whether the player is on the pad: the sprite green while on it, yellow otherwise.
    virtual void Tint(bool onPad);
    /// This frame's instalment: what the wallet gives towards the price still open.
    virtual int32_t Instalment(PadInstalments& instalments);
    /// What a full payment sets off; plain pads only unlock.
    virtual void CompletePurchase() { Bought(); }

    /// The pad's companion with this name under the pad's parent, or null.
    Object* Sibling(const std::string& name) const;
    /// Most pads refuse the player until the first mattress is bought.
    static bool FirstMatrassBought();
    static void SetActiveIfThere(const Ref<Object>& object, bool active);

private:
    int32_t Wallet() const;
    void Pay(int32_t payment);
};

}  // namespace sunbed
