#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace sunbed {

class PhysicsWorld;
namespace physics {
struct VolumeRecord;
}

/// The shape of a volume in world units, once its object's scale has been applied.
struct VolumeShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 dims{0.0f};  ///< box: full size; sphere: radius in x; capsule: radius in x, total height in y
    bool operator==(const VolumeShape&) const = default;
};

/// A collision or trigger volume on a scene object. It belongs to the nearest live body at or above its object;
/// with none it is static scenery. A solid volume stops dynamic bodies and character movers; a trigger volume
/// reports the bodies that start and stop overlapping it (see PhysicsWorld). The volume is in the world while
/// it is enabled and its object is active. Its settings are read as it goes in; a live volume's settings change
/// through the setters (or SettingsWritten after writes through reflection) and take effect at the next physics
/// step. Its body is found when the volume or a body above it is switched on or off.
class CollisionVolume : public Component {
public:
    bool isTrigger = false;  ///< reports overlaps instead of stopping things
    /// A trigger that reports kinematic bodies (figures) only: dynamic bodies, such as thrown money, never enter
    /// it, and its pairs with them are never made.
    bool kinematicOnly = false;
    glm::vec3 centre{0.0f};  ///< in the object's local space

    void SetTrigger(bool trigger);
    void SetKinematicOnly(bool only);
    void SetCentre(const glm::vec3& at);

    void Reflect(Reflector& r) override;
    void SettingsWritten() override { SettingsChanged(); }
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// The shape with the object's world scale applied.
    virtual VolumeShape ScaledShape(const glm::vec3& scale) const = 0;

protected:
    /// Lists a live volume for the next physics step, which takes its settings again.
    void SettingsChanged();

private:
    friend class PhysicsWorld;
    uint64_t physicsId_ = 0;  // stable across switching off and on, so that re-entering within a step is no event
    physics::VolumeRecord* record_ = nullptr;  // set while the volume is in the world
    PhysicsWorld* world_ = nullptr;
};

}  // namespace sunbed
