#pragma once

// Whether the player can take a money brick where it lies. Only the player's volume takes money, so a
// brick is within reach when the player's capsule, standing on ground it can walk to, overlaps the
// brick's pickup sphere: in height too, so a brick on a roof above the capsule is out of reach however
// close the player stands beside it.

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/autopilot/WalkGrid.h"
#include "money/MoneyCollector.h"
#include "money/MoneyCollider.h"
#include "platform/physics/CapsuleVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "player/Character.h"

namespace sunbed::test {

/// The player's reach over the ground it can walk to, measured against money bricks.
class BrickReach {
public:
    /// Maps the ground that the player can walk to from where it stands, over the whole resort.
    explicit BrickReach(Scene& scene) : player_(*Character::s->GetObject().Get<CapsuleVolume>()) {
        const Object& figure = player_.GetObject();
        const VolumeShape shape = player_.ScaledShape(figure.LossyScale());
        radius_ = shape.dims.x;
        // The capsule's axis runs between its caps' centres; the player walks on flat ground.
        const float middle = figure.TransformPoint(player_.centre).y;
        axisLow_ = middle - shape.dims.y / 2.0f + radius_;
        axisHigh_ = middle + shape.dims.y / 2.0f - radius_;
        ground_.Build(*scene.System<PhysicsWorld>(), player_, figure.Position(), kCell, kResortReach);
    }

    /// Whether some place on the ground brings the player's capsule into the brick's pickup sphere.
    bool Reaches(const MoneyCollider& brick) {
        const Object& o = brick.GetObject();
        const glm::vec3 centre = o.TransformPoint(brick.sphereCollider->centre);
        const float reach = brick.sphereCollider->ScaledShape(o.LossyScale()).dims.x + radius_ - kGrazing;
        const float above = centre.y - std::clamp(centre.y, axisLow_, axisHigh_);
        if (std::abs(above) >= reach) return false;
        const float across = std::sqrt(reach * reach - above * above);
        const glm::vec2 at(centre.x, centre.z);
        return ground_.Plan([&](const glm::vec2& p) { return glm::length(p - at) <= across; }, at - across,
                            at + across);
    }

    /// The loose bricks lying still that the player cannot take; a brick locked by a merge or taken by the
    /// player is on the move.
    std::vector<Object*> UnreachableAtRest(Scene& scene) {
        std::vector<Object*> out;
        scene.ForEachObject([&](Object& o) {
            const MoneyCollider* brick = o.Get<MoneyCollider>();
            // Bullet keeps a brick awake, so resting is read from its speed.
            if (!brick || brick->grabbed || brick->collected ||
                glm::length(o.Get<PhysicsBody>()->Velocity()) > kResting)
                return;
            if (!Reaches(*brick)) out.push_back(&o);
        });
        return out;
    }

private:
    static constexpr float kCell = 0.1f;
    static constexpr float kResortReach = 60.0f;  // from anywhere in the resort to its far end
    static constexpr float kGrazing = 0.02f;      // a touch this shallow may not count as an overlap
    static constexpr float kResting = 0.05f;

    const CapsuleVolume& player_;
    float radius_ = 0.0f;
    float axisLow_ = 0.0f, axisHigh_ = 0.0f;
    WalkGrid ground_;
};

/// Where a brick lies, what it holds and the pile it belongs to, for a failure message.
inline std::string Shown(const Object& brick) {
    const MoneyCollider& money = *brick.Get<MoneyCollider>();
    const glm::vec3 p = brick.Position();
    std::ostringstream out;
    out.precision(3);
    out << p.x << ", " << p.y << ", " << p.z << " (" << money.amount << " of "
        << (money.moneyCollector ? money.moneyCollector->GetObject().Path() : "no pile") << ")";
    return out.str();
}

}  // namespace sunbed::test
