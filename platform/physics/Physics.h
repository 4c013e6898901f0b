#pragma once

// The physics module: volumes, bodies, the character mover and the world that steps them.

#include "platform/physics/BoxVolume.h"
#include "platform/physics/CapsuleVolume.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereVolume.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace sunbed {

/// Adds the physics world to the scene and registers the volume, body and character mover components.
void InstallPhysics(Scene& scene, ComponentRegistry& registry);

}  // namespace sunbed
