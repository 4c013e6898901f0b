#include "platform/physics/CollisionVolume.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace sunbed {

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
    if (record_) world_->Remove(*this);
}

}  // namespace sunbed
