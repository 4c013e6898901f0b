/*
 * Sells managers for the pool that sits on the parent of this pad's object. Create collects the
 * pad's coloured parts and the pool; after that the purchase pad base works through the hooks
 * defined here for tint, instalment size, completion steps and the effect of the purchase. The
 * pool holds the count of hires, and this pad raises it and then has the pool set the next price.
 */
#include "beach/AdditionalManagerCollider.h"

#include <string>

#include "beach/AdditionalManagers.h"
#include "player/Character.h"

namespace sunbed {

namespace {

// The pad stays in place for the next hire: it turns back to its idle colours at the end.
constexpr PurchasePad::Step kSteps[] = {PurchasePad::Step::kUnlock, PurchasePad::Step::kAnnounce,
                                        PurchasePad::Step::kSound, PurchasePad::Step::kIdleTint};

// A missing parent, child or component gives null, and TurnColorTo skips null parts, so an
// incomplete pad still tints what it has.
template <class T>
T* PartOf(Object* parent, const char* name) {
    Object* part = parent ? parent->Find(name) : nullptr;
    return part ? part->Get<T>() : nullptr;
}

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

void AdditionalManagerCollider::Create() {
    PurchasePad::Create();
    Object* cosmetics = Sibling("Bottom Cosmetics");
    lightTowerMesh = PartOf<MeshRenderer>(cosmetics, "Towel Receive Point");
    circle = PartOf<SpriteRenderer>(cosmetics, "Bottom Round");
    ps = PartOf<ParticleEffect>(cosmetics, "SparkleBig");
    greenColor = {0.0f, 1.0f, 0.0f, 1.0f};
    // The idle colour is whatever the scene gave the circle. It must be read here, before any Tint
    // overwrites it.
    if (circle) yellowColorLight = circle->GetColor();
    Object* pool = GetObject().Parent();
    additionalManagers = pool ? pool->Get<AdditionalManagers>() : nullptr;
}

void AdditionalManagerCollider::TurnColorTo(const Color& color, const std::shared_ptr<Material>& material) {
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

int32_t AdditionalManagerCollider::Instalment(PadInstalments& instalments) {
    // Passes on what is still owed, not the full price: with a price of 100 and 30 paid, that is
    // 70. Without a character the money counts as 0.
    return instalments.NextManagerStep(Time().delta, character ? character->Money() : 0, price - paid);
}

// The count must go up first, since both pool calls read it. On the first hire it goes from 0 to
// 1, ManagerBought compares 1 with the limit, and the next price is managerPrices[1].
void AdditionalManagerCollider::Bought() {
    AdditionalManagers* pool = additionalManagers.get();
    if (!pool) return;
    ++pool->bought;
    pool->ManagerBought(true);
    pool->UpdateAdditionalManagerPrice();
}

std::span<const PurchasePad::Step> AdditionalManagerCollider::CompletionSteps() const { return kSteps; }

std::string AdditionalManagerCollider::PurchaseEvent() const {
    return additionalManagers ? additionalManagers->EventPrefix() + std::to_string(additionalManagers->bought) : "";
}

}  // namespace sunbed
