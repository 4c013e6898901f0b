#pragma once

// The physics module: volumes, bodies, the character mover and the world that steps them.

#include "platform/BoxVolume.h"
#include "platform/CapsuleVolume.h"
#include "platform/CharacterMover.h"
#include "platform/ComponentRegistry.h"
#include "platform/PhysicsBody.h"
#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"
#include "platform/SphereVolume.h"

namespace sunbed {

/// Adds the physics world to the scene and registers the volume, body and character mover components.
void InstallPhysics(Scene& scene, ComponentRegistry& registry);

}  // namespace sunbed
