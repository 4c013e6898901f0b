/*
 * Sells additional managers on a purchase pad, adding its own conditions, colours and result to
 * PurchasePad. Paying is drawn from the character's money in instalments, and a completed purchase
 * goes through Bought to the pool on the pad's parent object. The pool's bought count is shared
 * state: it names the analytics event, so it must be raised before the report.
 */
#include "managers/AdditionalManagerCollider.h"

#include <string>

#include "audio/AudioManager.h"
#include "managers/AdditionalManagers.h"
#include "persistence/Save.h"
#include "player/Character.h"
#include "purchases/Analytics.h"

namespace sunbed {

namespace {

// Gives null if the parent, the named child or the component is absent, so the cosmetics stay
// optional.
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
    // The circle's colour in the scene is the resting colour, so it must be read before the first
    // tint overwrites it.
    if (circle) yellowColorLight = circle->GetColor();
    Object* pool = GetObject().Parent();
    additionalManagers = pool ? pool->Get<AdditionalManagers>() : nullptr;
}

// Until FirstMatrassBought holds, stepping on the pad never reaches the base class.
void AdditionalManagerCollider::TriggerEnter(Object& other) {
    if (FirstMatrassBought()) PurchasePad::TriggerEnter(other);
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
    // Saves on both changes, to green and back to yellow.
    if (Save::s) Save::s->SaveAll();
}

int32_t AdditionalManagerCollider::Instalment(PadInstalments& instalments) {
    // With a price of 500 and 350 paid, 150 is passed as the rest; without a character the money
    // counts as 0.
    return instalments.NextManagerStep(Time().delta, character ? character->Money() : 0, price - paid);
}

void AdditionalManagerCollider::Bought() {
    AdditionalManagers* pool = additionalManagers.get();
    if (!pool) return;
    // Raised before the two pool calls, so both already see the new count.
    ++pool->bought;
    pool->ManagerBought(true);
    pool->UpdateAdditionalManagerPrice();
}

void AdditionalManagerCollider::CompletePurchase() {
    Bought();
    if (Analytics::s && additionalManagers)
        Analytics::s->LevelComplete(additionalManagers->EventPrefix() + std::to_string(additionalManagers->bought));
    if (AudioManager::s) AudioManager::s->PlaySound(Clip::ManagerBought);
    TurnColorTo(yellowColorLight, yellowMaterial);
    if (Save::s) Save::s->SaveAll();
}

}  // namespace sunbed
