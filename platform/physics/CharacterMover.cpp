#include "platform/physics/CharacterMover.h"

#include <glm/geometric.hpp>

#include "platform/physics/CollisionVolume.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sunbed {

namespace {
constexpr int kMaxSlides = 4;  // a corner needs two; more only at crowded spots
constexpr int kMaxPushes = 4;
constexpr float kSkin = 0.001f;  // the gap kept to a wall, so the next sweep starts free of it
constexpr float kTinyMove = 1e-6f;
}  // namespace

void CharacterMover::WhenEnabled() {
    placed_ = false;
    world_ = GetScene().System<PhysicsWorld>();
    if (world_) world_->Add(*this);
}

void CharacterMover::WhenDisabled() {
    if (world_) world_->Remove(*this);
}

bool CharacterMover::Resolve(const PhysicsWorld& world) {
    const CollisionVolume* volume = SolidVolume();
    if (!volume) {
        placed_ = false;
        return false;
    }
    Object& object = GetObject();
    const glm::vec3 wanted = object.Position();
    glm::vec3 at = placed_ ? SlideTo(world, *volume, last_, wanted) : wanted;
    at = PushOut(world, *volume, at);
    const bool moved = at != wanted;
    if (moved) object.SetPosition(at);
    last_ = object.Position();
    placed_ = true;
    return moved;
}

const CollisionVolume* CharacterMover::SolidVolume() const {
    for (const auto& c : GetObject().Components())  // twice a frame: no list is made
        if (const auto* v = dynamic_cast<const CollisionVolume*>(c.get());
            v && !v->isTrigger && v->IsActiveAndEnabled())
            return v;
    return nullptr;
}

glm::vec3 CharacterMover::SlideTo(const PhysicsWorld& world, const CollisionVolume& volume, glm::vec3 from,
                                  glm::vec3 to) const {
    for (int i = 0; i < kMaxSlides; ++i) {
        if (glm::length(to - from) < kTinyMove) return to;
        const auto hit = world.SweepAgainstStatic(volume, from, to);
        if (!hit) return to;
        from += (to - from) * hit->fraction + hit->normal * kSkin;
        // Keep the part of the rest of the move that runs along the wall.
        const glm::vec3 rest = to - from;
        // With (2, 0, 1) left to go and a wall normal of (-1, 0, 0), the remaining move becomes
        // (0, 0, 1).
        to = from + rest - hit->normal * glm::dot(rest, hit->normal);
    }
    // Out of slides: the rest of the move is dropped.
    return from;
}

glm::vec3 CharacterMover::PushOut(const PhysicsWorld& world, const CollisionVolume& volume, glm::vec3 at) const {
    for (int i = 0; i < kMaxPushes; ++i) {
        // Looked up afresh each round, since one push can change the other overlaps.
        const auto contact = world.DeepestStaticContact(volume, at);
        if (!contact) break;
        at += contact->normal * (contact->depth + kSkin);
    }
    return at;
}

}  // namespace sunbed
