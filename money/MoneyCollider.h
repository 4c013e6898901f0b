#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/core/Maths.h"
#include "platform/physics/SphereVolume.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {

class MoneyCollector;

/// One money brick or merged pile on the floor: holds its money, brings it back after a fall
/// through the floor and hands it to the money display when the player walks into it.
class MoneyCollider : public Behaviour {
    SUNBED_COMPONENT(MoneyCollider)

public:
    int64_t amount = 0;                  // money units in this brick
    Ref<MoneyCollector> moneyCollector;  // the pile that lists this brick; set by the payer
    glm::vec3 initialPos{0.0f};          // where the brick was thrown; a fallen brick restarts there
    Ref<SphereVolume> sphereCollider;    // the pickup volume
    bool grabbed = false;                // the player has taken it
    bool collected = false;              // locked by a merge
    int32_t stackMinSize = 0;            // value of one single brick

    void Reflect(Reflector& r) override;
    void Create() override;
    void TriggerEnter(Object& other) override;

    int64_t Amount() const { return amount; }
    /// Adds `v` to the amount, held within the 64-bit range.
    void AddAmount(int64_t v) { amount = SaturatingAdd(amount, v); }
    void SetAmount(int64_t v) { amount = v; }
    /// A single brick worth `value` has been thrown from `start`: a fallen brick comes back there.
    void Thrown(int32_t value, const glm::vec3& start);
    /// Switches the brick's solid volumes: off, game code carries it and nothing collides with it.
    void SetSolid(bool on);
    /// Takes the brick off its cash pile's list, once the player has it.
    void LeaveCashPile();
    /// Sizes the visible child from the amount, larger for piles of expensive bricks.
    void SetScale(int32_t valuePerOne);
    /// Every 5 s, throws a brick that fell below the floor again, until one check finds it above.
    Task CheckHightCOR();
};

}  // namespace sunbed
