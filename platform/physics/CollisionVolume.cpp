/*
 * Stores a volume's settings and passes changes on to the physics world only while the volume is
 * in it.
 */
#include "platform/physics/CollisionVolume.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace sunbed {

void CollisionVolume::SetTrigger(bool trigger) {
    isTrigger = trigger;
    SettingsChanged();
}

void CollisionVolume::SetKinematicOnly(bool only) {
    kinematicOnly = only;
    SettingsChanged();
}

void CollisionVolume::SetCentre(const glm::vec3& at) {
    centre = at;
    SettingsChanged();
}

void CollisionVolume::SettingsChanged() {
    // Without a record the value just waits in its field; world_ may still be null.
    if (record_) world_->Changed(*this);
}

void CollisionVolume::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger);
    r.Field("kinematicOnly", kinematicOnly);
    r.Field("centre", centre);
}

void CollisionVolume::WhenEnabled() {
    world_ = GetScene().System<PhysicsWorld>();
    if (world_) world_->Add(*this);
}

void CollisionVolume::WhenDisabled() {
    // With no PhysicsWorld in the scene, record_ stays null and world_ is not touched.
    if (record_) world_->Remove(*this);
}

}  // namespace sunbed
