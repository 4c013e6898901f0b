#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "platform/scene/Scene.h"

namespace sunbed {

class CharacterMover;
class CollisionVolume;
class PhysicsBody;

/// Where a swept volume first touches static solid scenery.
struct StaticHit {
    float fraction = 1.0f;   ///< of the sweep, 0 at its start
    glm::vec3 normal{0.0f};  ///< horizontal unit vector pointing out of the scenery
};

/// How far a volume overlaps static solid scenery.
struct StaticContact {
    float depth = 0.0f;      ///< horizontal distance along `normal` that frees the volume
    glm::vec3 normal{0.0f};  ///< horizontal unit vector pointing out of the scenery
};

/// The physics service on Bullet: volumes, bodies, character movers and trigger reports, one fixed step at a time.
///
/// Each fixed step: settings changed by game code and the objects' scales take effect; character movers are
/// corrected; kinematic bodies, static volumes and triggers take their objects' poses, and dynamic bodies whose
/// objects game code moved are placed there; Bullet steps; dynamic bodies write their poses back; then trigger
/// reports are delivered.
///
/// Trigger reports. A trigger volume overlaps a body when any volume of that body (solid or trigger) penetrates
/// it; static scenery never enters a trigger, a body's own triggers ignore it, and a trigger marked kinematicOnly
/// hears kinematic bodies only (a body that turns kinematic or dynamic is judged again). After each step the overlaps
/// are compared with those of the step before, and every behaviour on the trigger's object that is enabled and
/// active gets TriggerLeave for each overlap that ended, then TriggerEnter for each that began, with the body's
/// object as `other`. The entering body's own behaviours are not told: the game's handlers all sit on the
/// trigger's side, and telling both would run a handler twice when both objects carry it.
/// - Order: leaves first, so that a body stepping from one zone into the next stops the first before it starts
///   the second; within each kind, by the trigger and then the body, in the order they first went into the world.
/// - Switching off: an overlap that ends because either volume was switched off, or its object deactivated, is
///   reported as a leave after the next step like any other end, so that a live handler that keeps track of who
///   stands inside stays right; handlers that are themselves no longer live hear nothing.
/// - Destruction: an overlap whose trigger or body object was destroyed ends without a report, as there is no
///   object left to name.
/// - Switching on: a volume switched on inside a trigger reports an enter after the next step; one switched off
///   and on again between two steps reports nothing.
class PhysicsWorld : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(double step) override;
    /// Corrects the character movers once more, after the frame tasks moved them and before rendering.
    void LateFrame(float delta) override;

    // ----- called by the components when they go live and stop being live
    void Add(CollisionVolume& volume);
    void Remove(CollisionVolume& volume);
    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);
    void Add(CharacterMover& mover);
    void Remove(CharacterMover& mover);
    bool IsResting(const PhysicsBody& body) const;
    /// A live volume's settings changed: the next step takes them again.
    void Changed(CollisionVolume& volume);

    // ----- queries of the character movers (the volume must be in the world)
    /// The first static solid surface that `volume` meets when its object moves from `from` to `to`; surfaces
    /// steeper than 45 degrees, surfaces it moves away from and volumes on its own object or below are skipped.
    std::optional<StaticHit> SweepAgainstStatic(const CollisionVolume& volume, const glm::vec3& from,
                                                const glm::vec3& to) const;
    /// The deepest overlap of `volume`, with its object at `at`, with static solid scenery, skipping the same.
    std::optional<StaticContact> DeepestStaticContact(const CollisionVolume& volume, const glm::vec3& at) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sunbed
