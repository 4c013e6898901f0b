#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace sunbed {

class PhysicsWorld;
namespace physics {
struct BodyRecord;
}

/// A moving physics body made of the solid volumes on its object and below it (down to the next body).
/// Kinematic bodies take their pose from their object before each physics step and push dynamic bodies aside;
/// nothing stops them. Dynamic bodies fall, collide and come to rest, and write their pose back to their object
/// after each step; game code that moves a dynamic body's object places it there, keeping its velocity.
/// A body with no live solid volume is not simulated; its trigger volumes still follow its object.
/// Settings changed at run time take effect at the next physics step.
class PhysicsBody : public Component {
    SUNBED_COMPONENT(PhysicsBody)

public:
    bool kinematic = false;
    float mass = 1.0f;  ///< of a dynamic body; kept above zero
    bool useGravity = true;
    /// A dynamic body that comes to rest leaves the simulation and lies where it is seen: its solids stay as a
    /// fixed shape that dynamic bodies land on (figures pass through it), and it costs a step nothing. It flies
    /// again from where it lies when game code moves it or sets its velocity, its settings or solids change, or
    /// what it lies on goes or moves.
    bool liesAtRest = false;

    void Reflect(Reflector& r) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// The linear velocity of a dynamic body, in world units per second, as of the last physics step.
    const glm::vec3& Velocity() const { return velocity_; }
    /// Sets a dynamic body's linear velocity from the next physics step on, and wakes it; kinematic bodies ignore it.
    void SetVelocity(const glm::vec3& velocity);
    /// Whether a dynamic body has come to rest: it sleeps until something touches it, or it lies.
    bool IsResting() const;

private:
    friend class PhysicsWorld;
    glm::vec3 velocity_{0.0f};
    uint64_t physicsId_ = 0;                 // stable across switching off and on
    physics::BodyRecord* record_ = nullptr;  // set while the body is in the world
    PhysicsWorld* world_ = nullptr;
};

}  // namespace sunbed
