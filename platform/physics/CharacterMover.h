#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace sunbed {

class CollisionVolume;
class PhysicsWorld;

/// Keeps a character that game code moves out of static solid scenery (gates, invisible walls, furniture).
/// At each physics step, and again after the frame tasks, the move since the last check is swept with the first
/// solid volume on the character's own object: the character stops at what it hits and slides along it, and is
/// then pushed out of anything it still overlaps. Only horizontal moves are corrected, and surfaces tilted more
/// than 45 degrees from upright (floors, ceilings) are ignored, so it walks on the ground freely. Volumes on the
/// character's own object and below it (carried things) never stop it, nor do bodies. Give the character a
/// kinematic PhysicsBody as well, so that trigger volumes see it.
class CharacterMover : public Component {
    SUNBED_COMPONENT(CharacterMover)

public:
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Corrects the character's position after game code moved it; called by the physics world. Returns whether
    /// it moved the character.
    bool Resolve(const PhysicsWorld& world);

private:
    const CollisionVolume* SolidVolume() const;
    glm::vec3 SlideTo(const PhysicsWorld& world, const CollisionVolume& volume, glm::vec3 from, glm::vec3 to) const;
    glm::vec3 PushOut(const PhysicsWorld& world, const CollisionVolume& volume, glm::vec3 at) const;

    PhysicsWorld* world_ = nullptr;
    bool placed_ = false;   // false until the first check: the first place game code gives is taken as it is
    glm::vec3 last_{0.0f};  // where the last check left the character
};

}  // namespace sunbed
