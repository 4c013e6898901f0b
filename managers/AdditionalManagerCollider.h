#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "purchases/PurchasePad.h"

namespace sunbed {

class AdditionalManagers;

/// The manager pad: standing on it hires the pool's next manager, paid in instalments that grow by
/// a tenth every frame. It stays in place after a purchase with the next price, lights its tower
/// green while the player pays, and disappears with the third hire.
class AdditionalManagerCollider : public PurchasePad {
    SUNBED_COMPONENT(AdditionalManagerCollider)

public:
    Ref<MeshRenderer> lightTowerMesh;            // "Towel Receive Point" under "Bottom Cosmetics"
    Ref<SpriteRenderer> circle;                  // "Bottom Round" under "Bottom Cosmetics"
    Ref<ParticleEffect> ps;                      // "SparkleBig" under "Bottom Cosmetics"
    std::shared_ptr<Material> yellowMaterial;    // the tower while idle
    std::shared_ptr<Material> greenMaterial;     // the tower while the player pays
    Color yellowColorLight{1.0f};                // the circle's idle tint, as the scene sets it
    Ref<AdditionalManagers> additionalManagers;  // the pool on the pad's parent

    void Reflect(Reflector& r) override;
    void Create() override;
    /// Hires the next manager and sets the pad to the price after it.
    void Bought() override;
    void TurnColorTo(const Color& color, const std::shared_ptr<Material>& material);

protected:
    bool NeedsFirstMatrass() const override { return true; }
    bool Turns() const override { return false; }
    Ref<SpriteRenderer>& PadSprite() override { return circle; }
    /// The tower and the circle green while the player pays, their idle colours otherwise.
    void Tint(bool onPad) override;
    int64_t Instalment(PadInstalments& instalments) override;
    std::span<const Step> CompletionSteps() const override;
    std::optional<Clip> PurchaseSound() const override { return Clip::ManagerBought; }
    std::string PurchaseEvent() const override;
};

}  // namespace sunbed
