/*
 * Readies a scene for physics; a repeated call keeps the existing world and its records but
 * registers the components again.
 */
#include "platform/physics/Physics.h"

namespace sunbed {

void InstallPhysics(Scene& scene, ComponentRegistry& registry) {
    if (!scene.System<PhysicsWorld>()) scene.AddSystem<PhysicsWorld>();
    registry.Add<BoxVolume>();
    registry.Add<SphereVolume>();
    registry.Add<CapsuleVolume>();
    registry.Add<PhysicsBody>();
    registry.Add<CharacterMover>();
}

}  // namespace sunbed
