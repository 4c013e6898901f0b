/*
 * Ties a body component's enabling to its membership in the scene's physics world, which does the
 * simulating and reads these fields at each step.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace sunbed {

void PhysicsBody::Reflect(Reflector& r) {
    r.Field("kinematic", kinematic);
    r.Field("mass", mass);
    r.Field("useGravity", useGravity);
    r.Field("liesAtRest", liesAtRest);
    r.State("velocity", velocity_);
}

void PhysicsBody::WhenEnabled() {
    world_ = GetScene().System<PhysicsWorld>();
    if (world_) world_->Add(*this);
}

void PhysicsBody::WhenDisabled() {
    // Only the world's Add sets record_, so a non-null one also guarantees world_.
    if (record_) world_->Remove(*this);
}

void PhysicsBody::SetVelocity(const glm::vec3& velocity) {
    // Just stored: the next step compares it with the last synced velocity, and an equal value
    // wakes nothing.
    if (!kinematic) velocity_ = velocity;
}

bool PhysicsBody::IsResting() const { return record_ && world_->IsResting(*this); }

}  // namespace sunbed
