#include "money/MoneyCollector.h"

#include <algorithm>

#include "money/MoneyCollider.h"
#include "platform/core/Maths.h"
#include "platform/core/Motion.h"
#include "platform/physics/PhysicsBody.h"

namespace sunbed {

namespace {

constexpr double kMergeDelaySeconds = 4.0;
// The merge flight runs on real time, like the rest of the money feedback.
constexpr float kFlightSeconds = 0.2f;
constexpr float kPileMass = 30.0f;  // heavy, so the bricks flying in do not knock the pile away

void SetPickable(MoneyCollider& brick, bool on) {
    if (brick.sphereCollider) brick.sphereCollider->SetEnabled(on);
}

}  // namespace

void MoneyCollector::Reflect(Reflector& r) {
    r.State("cashPiles", cashPiles);
    r.State("cashPilesLoc", cashPilesLoc);
    r.State("cashPilesCOR", cashPilesCOR);
    r.State("cashPileTemp", cashPileTemp);
    r.Field("layPoint", layPoint);
}

void MoneyCollector::Create() { cashPiles.clear(); }

void MoneyCollector::TakeBrick(MoneyCollider& brick) {
    cashPiles.emplace_back(&brick);
    brick.moneyCollector = this;
}

PileMoney MoneyCollector::Count() const {
    PileMoney money;
    for (const Ref<MoneyCollider>& brick : cashPiles) {
        if (!brick || brick->GetObject().IsDestroyPending()) continue;
        if (brick->grabbed) {
            money.rising = SaturatingAdd(money.rising, brick->amount);
        } else {
            money.lying = SaturatingAdd(money.lying, brick->amount);
            money.brickValue = brick->stackMinSize;
        }
    }
    return money;
}

void MoneyCollector::LayPile(const Object& brickTemplate, int64_t amount, int32_t brickValue) {
    Object& pile = GetScene().Clone(brickTemplate);
    const glm::vec3 at = GetObject().TransformPoint(layPoint);
    pile.SetPosition(at);
    MoneyCollider* collider = pile.Get<MoneyCollider>();
    if (!collider) return;
    const int32_t value = std::max(1, brickValue);  // a pile's size is reckoned in bricks
    collider->Thrown(value, at);
    collider->SetAmount(amount);
    collider->SetScale(value);
    TakeBrick(*collider);
}

void MoneyCollector::StartMoneyMerge(int32_t valuePerOne) { StartTask(StartMoneyMergeCOR(valuePerOne)); }

Task MoneyCollector::StartMoneyMergeCOR(int32_t valuePerOne) {
    co_await WaitSeconds(kMergeDelaySeconds);
    CashPilesMerge(valuePerOne);
}

void MoneyCollector::CashPilesMerge(int32_t valuePerOne) {
    if (cashPilesCOR.Running()) return;
    // Bricks that the last merge took in go only at the end of its frame: counting them again would
    // make money.
    std::erase_if(cashPiles, [](const Ref<MoneyCollider>& brick) {
        return !brick || brick->grabbed || brick->GetObject().IsDestroyPending();
    });
    cashPilesLoc = cashPiles;
    if (cashPilesLoc.size() < 2) return;
    for (Ref<MoneyCollider>& brick : cashPilesLoc) brick->collected = true;
    cashPilesCOR = StartTask(CashPilesCOR(valuePerOne));
}

Task MoneyCollector::CashPilesCOR(int32_t valuePerOne) {
    auto target = cashPilesLoc.begin();
    for (auto it = cashPilesLoc.begin(); it != cashPilesLoc.end(); ++it) {
        if ((*it)->amount > (*target)->amount) target = it;
        SetPickable(**it, false);
    }
    cashPileTemp = *target;
    cashPilesLoc.erase(target);
    // Carried by their transforms, simulated no more: they are gone once they reach the pile.
    for (Ref<MoneyCollider>& brick : cashPilesLoc) brick->SetSolid(false);
    if (PhysicsBody* body = cashPileTemp->GetObject().Get<PhysicsBody>()) body->mass = kPileMass;
    const glm::vec3 end = cashPileTemp->GetObject().Position();

    std::vector<glm::vec3> starts;
    int64_t sum = 0;
    for (const Ref<MoneyCollider>& brick : cashPilesLoc) {
        starts.push_back(brick->GetObject().Position());
        sum = SaturatingAdd(sum, brick->amount);
    }

    for (Motion m(kFlightSeconds, TimeBase::kReal); m.Advance(Time());) {
        for (size_t i = 0; i < cashPilesLoc.size(); ++i) {
            if (!cashPilesLoc[i]) {
                Log().Write("Money Collector Money Deleted");
                continue;
            }
            cashPilesLoc[i]->GetObject().SetPosition(Lerp(starts[i], end, m.Progress()));
        }
        co_await NextFrame();
    }

    // The pile may have been taken away by something else during the flight.
    if (cashPileTemp) {
        cashPileTemp->AddAmount(sum);
        cashPileTemp->SetScale(valuePerOne);
    }
    for (const Ref<MoneyCollider>& brick : cashPilesLoc) {
        if (!brick) {
            Log().Write("Money Collector Money Deleted");
            continue;
        }
        GetScene().Destroy(brick->GetObject());
    }
    if (cashPileTemp) {
        SetPickable(*cashPileTemp, true);
        cashPileTemp->collected = false;
    }
    cashPilesCOR.Clear();
}

}  // namespace sunbed
