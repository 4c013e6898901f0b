/*
 * Adds the hiring of a manager to the payment handled by PurchasePad, through overrides that
 * supply the instalment, the tint, the completion steps and the event name. Bought then passes the
 * purchase on to the pool. The part lookups are declared at namespace scope and resolved in
 * Create, after the base class has done its own setup.
 */
#include "managers/AdditionalManagerCollider.h"

#include <string>

#include "managers/AdditionalManagers.h"
#include "player/Character.h"

namespace sunbed {

namespace {

// The pad stays in place for the next hire: it turns back to its idle colours at the end.
constexpr PurchasePad::Step kSteps[] = {PurchasePad::Step::kUnlock, PurchasePad::Step::kAnnounce,
                                        PurchasePad::Step::kSound, PurchasePad::Step::kIdleTint};

}  // namespace

void AdditionalManagerCollider::Reflect(Reflector& r) {
    PurchasePad::Reflect(r);
    r.State("lightTowerMesh", lightTowerMesh);
    r.State("circle", circle);
    r.State("ps", ps);
    r.Field("yellowMaterial", yellowMaterial);
    r.Field("greenMaterial", greenMaterial);
    r.State("yellowColorLight", yellowColorLight);
    r.State("additionalManagers", additionalManagers);
}

// What the pad tints lies in the cosmetics beside it.
static PartLookup Cosmetic(const char* name) {
    return PurchasePad::Companion<AdditionalManagerCollider>("Bottom Cosmetics").Child(name);
}
static const PartLookup& kLightTower = DeclarePart(Cosmetic("Towel Receive Point").With<MeshRenderer>());
static const PartLookup& kCircle = DeclarePart(Cosmetic("Bottom Round").With<SpriteRenderer>());
static const PartLookup& kSparkle = DeclarePart(Cosmetic("SparkleBig").With<ParticleEffect>());
// Optional, because the pad copes without a pool: Bought then does nothing and the event name is
// empty.
static const PartLookup& kPool =
    DeclarePart(PartLookup::Of<AdditionalManagerCollider>().Parent().With<AdditionalManagers>().Optional());

void AdditionalManagerCollider::Create() {
    PurchasePad::Create();
    lightTowerMesh = kLightTower.Get<MeshRenderer>(*this);
    circle = kCircle.Get<SpriteRenderer>(*this);
    ps = kSparkle.Get<ParticleEffect>(*this);
    greenColor = {0.0f, 1.0f, 0.0f, 1.0f};
    // Has to be read before the first tint; once the circle has turned green, the idle colour
    // could no longer be taken from it.
    if (circle) yellowColorLight = circle->GetColor();
    additionalManagers = kPool.Get<AdditionalManagers>(*this);
}

void AdditionalManagerCollider::TurnColorTo(const Color& color, const std::shared_ptr<Material>& material) {
    // Without a material the tower keeps the one it has, while the circle and the particles still
    // change colour.
    if (lightTowerMesh && material) lightTowerMesh->SetMaterial(material);
    if (circle) circle->SetColor(color);
    if (ps) ps->SetStartColor(color);
}

void AdditionalManagerCollider::Tint(bool onPad) {
    if (onPad)
        TurnColorTo(greenColor, greenMaterial);
    else
        TurnColorTo(yellowColorLight, yellowMaterial);
}

int64_t AdditionalManagerCollider::Instalment(PadInstalments& instalments) {
    // The last argument is what is still owed: with a price of 500 and 120 paid it is 380. Without
    // a character the money counts as 0.
    return instalments.NextManagerStep(Time().delta, character ? character->Money() : 0, price - paid);
}

void AdditionalManagerCollider::Bought() {
    AdditionalManagers* pool = additionalManagers.get();
    if (!pool) return;
    // Counted first, so the two pool calls below run with this hire already included.
    ++pool->bought;
    pool->ManagerBought(true);
    pool->UpdateAdditionalManagerPrice();
}

std::span<const PurchasePad::Step> AdditionalManagerCollider::CompletionSteps() const { return kSteps; }

std::string AdditionalManagerCollider::PurchaseEvent() const {
    return additionalManagers ? additionalManagers->EventPrefix() + std::to_string(additionalManagers->bought) : "";
}

}  // namespace sunbed
