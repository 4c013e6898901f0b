#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "audio/Clip.h"
#include "platform/core/Maths.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/PartLookup.h"
#include "platform/scene/Signal.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "purchases/PadInstalments.h"

namespace sunbed {

class Character;

/// What every purchase pad does: the player steps on, and after half a second the pad takes the price
/// from the wallet in growing instalments until it is paid or the player steps off; what was paid stays.
/// A completed purchase runs the steps its kind lists, in that kind's order, and announces itself; a
/// restore from the save shows the pad as bought without any of that. A pad kind states its differences
/// in the hooks it overrides.
class PurchasePad : public Behaviour {
public:
    /// The steps of a completed purchase; each pad kind lists its own in `CompletionSteps`.
    enum class Step {
        kSound,     ///< plays `PurchaseSound`
        kUnlock,    ///< `Bought`: unlocks what the pad guards
        kAnnounce,  ///< tells `purchased` (the save and the analytics relay listen) with `PurchaseEvent`
        kReveal,    ///< `Reveal`: shows what the purchase makes visible next, with its camera flight
        kIdleTint,  ///< the idle tint, for a pad that stays in place
    };

    /// Every completed purchase, with its progression event (empty for none).
    static inline Signal<PurchasePad&, const std::string&> purchased;

    int64_t price = 0;
    int64_t paid = 0;  // 0 to price; kept across visits and saves
    Color yellowColor{1.0f, 1.0f, 0.0f, 1.0f};
    Color greenColor{0.0f, 1.0f, 0.0f, 1.0f};
    bool rotate = false;       // the pad turns: the player is on a round pad whose price is still open
    TaskHandle charBuyingCOR;  // the pay task; leaving stops it
    TaskHandle rotateSelfCOR;  // the turning task, kept so a quick step off and on never turns twice
    Ref<UiText> priceText;     // "Money Number Text" under "Bottom Buy Price"
    Ref<UiImage> paidFill;     // "Paid Fill" of the bar under the price: as full as the price is paid
    Ref<Character> character;

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;

    /// Whether the pad takes the player now; most refuse until the first mattress is bought.
    bool Accepts() const;
    /// Unlocks what the pad guards: the purchase's own step.
    virtual void Bought() = 0;
    /// Brings back what the save holds: the amount paid (within 0 and the price) and, paid in full, the
    /// pad shown as bought; no sound, camera flight, confetti or save.
    void Restore(int64_t savedPaid);
    /// Runs the steps of a completed purchase, as paying the price in full does.
    void CompletePurchase();

    /// A lookup of the companion of this name beside a `Pad` (under the pad's parent); pads cope without them.
    template <class Pad>
    static PartLookup Companion(std::string name) {
        return PartLookup::Of<Pad>().Parent().Child(std::move(name)).Optional();
    }

    /// Restores the amount paid from the save.
    void LoadPaid(int64_t saveData);
    /// Shows the price still open, and on the bar how much of it is paid.
    void UpdateBuyNumber();
    /// A new price with nothing paid towards it yet (the manager pad's next hire).
    void SetPrice(int64_t newPrice);
    /// Stops paying, if the pad pays, and shows the idle tint; `paid` stays.
    void StopBuy();
    /// Takes instalments each frame until the price is paid; leaving stops it.
    Task CharBuyingCOR();
    /// Turns the pad one degree a frame while `rotate` holds.
    Task RotateSelfCOR();

protected:
    /// Whether the pad refuses the player until the first mattress is bought.
    virtual bool NeedsFirstMatrass() const { return false; }
    /// Whether the pad turns while the player stands on it.
    virtual bool Turns() const { return true; }
    /// The pad's own sprite, found at creation.
    virtual Ref<SpriteRenderer>& PadSprite() = 0;
    /// Shows whether the player is on the pad: the sprite green while on it, yellow otherwise.
    virtual void Tint(bool onPad);
    /// This frame's instalment: what the wallet gives towards the price still open.
    virtual int64_t Instalment(PadInstalments& instalments);

    /// The steps of a completed purchase, in this kind's order; plain pads only unlock.
    virtual std::span<const Step> CompletionSteps() const;
    /// The sound of a completed purchase.
    virtual std::optional<Clip> PurchaseSound() const { return std::nullopt; }
    /// The progression event of a completed purchase, read after it unlocked; empty for none.
    virtual std::string PurchaseEvent() const { return {}; }
    /// What a completed purchase makes visible next.
    virtual void Reveal() {}
    /// How a restored pad that was paid in full shows itself bought.
    virtual void ShowBought() {}

    static void SetActiveIfThere(const Ref<Object>& object, bool active);

private:
    int64_t Wallet() const;
    void Pay(int64_t payment);
    void RunStep(Step step);
};

}  // namespace sunbed
