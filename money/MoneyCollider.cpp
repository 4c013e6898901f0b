/*
 * Carries a money brick from its throw to its pickup. Thrown records its value and start point,
 * and the fall check started in Create puts it back there if it drops below the floor. When an
 * object the MoneySink accepts enters its trigger, the brick marks itself grabbed, stops being
 * solid and hands over its amount. It stays on its pile's list until LeaveCashPile is called.
 */
#include "money/MoneyCollider.h"

#include <algorithm>
#include <vector>

#include "money/MoneyCollector.h"
#include "money/MoneySink.h"
#include "platform/physics/CollisionVolume.h"
#include "platform/physics/PhysicsBody.h"

namespace sunbed {

namespace {

constexpr double kFallCheckSeconds = 5.0;
constexpr float kFloorLimit = -2.0f;
constexpr int32_t kExpensiveBrick = 24;  // piles of the dearest bricks may grow a quarter larger

void SwitchSolids(Object& o, bool on) {
    // Triggers are skipped, so only volumes that block others are switched.
    for (const auto& c : o.Components())
        if (auto* volume = dynamic_cast<CollisionVolume*>(c.get()); volume && !volume->isTrigger)
            volume->SetEnabled(on);
    for (const auto& child : o.Children()) SwitchSolids(*child, on);
}

}  // namespace

void MoneyCollider::Reflect(Reflector& r) {
    r.State("amount", amount);
    r.State("moneyCollector", moneyCollector);
    r.State("initialPos", initialPos);
    r.State("sphereCollider", sphereCollider);
    r.State("grabbed", grabbed);
    r.State("collected", collected);
    r.State("stackMinSize", stackMinSize);
}

void MoneyCollider::Create() {
    StartTask(CheckHightCOR());
    sphereCollider = GetObject().Get<SphereVolume>();
    grabbed = false;
    collected = false;
}

void MoneyCollider::TriggerEnter(Object& other) {
    // A taken brick rises through the player's volume and must not be taken twice.
    MoneySink* sink = MoneySink::s.get();
    if (!sink || !sink->Collects(other) || collected || grabbed) return;
    grabbed = true;
    SetSolid(false);  // it rises to the player through whatever lies on it, which falls
    sink->GainMoney(amount, GetObject());
}

void MoneyCollider::SetSolid(bool on) { SwitchSolids(GetObject(), on); }

void MoneyCollider::Thrown(int32_t value, const glm::vec3& start) {
    amount = value;
    // Keeps the single-brick value while AddAmount makes the amount grow.
    stackMinSize = value;
    initialPos = start;
}

void MoneyCollider::LeaveCashPile() {
    if (moneyCollector)
        std::erase_if(moneyCollector->cashPiles, [this](const Ref<MoneyCollider>& c) { return c.get() == this; });
}

void MoneyCollider::SetScale(int32_t valuePerOne) {
    // With bricks worth 10, an amount of 10 gives 1.04, 100 gives 1.4, and 250 or more gives the
    // cap of 2.
    float s = static_cast<float>(amount) / 25.0f / static_cast<float>(valuePerOne) + 1.0f;
    s = std::clamp(s, 1.0f, 2.0f);
    // Applied after the clamp, so these piles can reach 2.5.
    if (valuePerOne == kExpensiveBrick) s *= 1.25f;
    if (Object* visible = GetObject().Child(0)) visible->SetLocalScale(glm::vec3(s));
}

Task MoneyCollider::CheckHightCOR() {
    while (true) {
        co_await WaitSeconds(kFallCheckSeconds);
        // Exactly -2 still passes and ends the watch; a brick put back stays in the loop for
        // another check.
        if (GetObject().LocalPosition().y >= kFloorLimit) co_return;
        GetObject().SetPosition(initialPos);
        if (PhysicsBody* body = GetObject().Get<PhysicsBody>()) {
            const float x = Rand().Range(-1.0f, 1.0f);
            const float y = Rand().Range(1.0f, 2.0f);
            const float z = Rand().Range(-1.0f, 1.0f);
            // Replaces the speed gained in the fall with a small upward toss.
            body->SetVelocity({x, y, z});
        }
    }
}

}  // namespace sunbed
