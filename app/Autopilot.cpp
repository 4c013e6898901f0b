/*
 * Turns one look at the scene into touch events. Steer asks ChooseTarget for a point, then queues
 * a Press if no finger is down and a Drag towards that point. With no player, no target or on
 * arrival, it lifts the finger instead. The target is chosen afresh on each call, so pressed_ is
 * the only state carried between frames.
 */
#include "app/Autopilot.h"

#include <glm/geometric.hpp>
#include <limits>

#include "catalogue/ItemType.h"
#include "mattresses/MatrassPlaceZone.h"
#include "money/MoneyCollider.h"
#include "player/Character.h"
#include "purchases/MatrassBuyCollider.h"
#include "purchases/Matrasses.h"
#include "purchases/ZoneBuyCollider.h"
#include "stations/PickZone.h"

namespace sunbed {

namespace {

constexpr float kThere = 0.4f;        // close enough to a target's centre, in world units
constexpr float kKnobPixels = 60.0f;  // how far the finger drags from where it pressed

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The object's trigger child when it has one named so, else the object itself.
glm::vec3 Spot(const Object& o, const char* trigger) {
    const Object* t = o.Find(trigger);
    return (t ? *t : o).Position();
}

}  // namespace

void Autopilot::Steer() {
    const Character* player = Character::s.get();
    const std::optional<glm::vec3> target = player ? ChooseTarget() : std::nullopt;
    // A target exists only when there is a player, because ChooseTarget dereferences Character::s
    // unchecked; the short circuit therefore guards player here.
    if (!target || Flat(*target, player->GetObject().Position()) < kThere) {
        Release();
        return;
    }
    // The arrival test leaves a ground distance of at least kThere, so the normalize below has no
    // zero vector to divide by.
    const glm::vec3 way = *target - player->GetObject().Position();
    // On a 1000 by 2000 screen the finger presses at (500, 700), and a target straight along +x
    // drags it to (560, 700), however far away it is.
    const glm::vec2 centre = scene_.screenSize * glm::vec2(0.5f, 0.35f);
    Press(centre);
    // Screen right is world +x, screen up is world +z.
    scene_.QueueInput({InputEvent::Type::Drag, centre + glm::normalize(glm::vec2(way.x, way.z)) * kKnobPixels});
}

std::optional<glm::vec3> Autopilot::ChooseTarget() const {
    const Character& player = *Character::s;
    const glm::vec3 at = player.GetObject().Position();
    const bool open = Matrasses::s && Matrasses::s->firstMatrassBought;
    std::optional<glm::vec3> pad, waiting, table, money;
    // Both kinds of pad compete for padPrice: with 100 money and pads lacking 80, 30 and 120, the
    // one lacking 30 wins. On a tie the first visited stays.
    float padPrice = std::numeric_limits<float>::max(), moneyDistance = std::numeric_limits<float>::max();
    scene_.ForEachObject([&](Object& o) {
        if (!o.ActiveInHierarchy()) return;
        if (const auto* p = o.Get<MatrassBuyCollider>(); p && (p->firstMatrass || open)) {
            const int32_t left = p->price - p->paid;
            if (left <= player.money && left < padPrice) pad = o.Position(), padPrice = static_cast<float>(left);
        }
        if (const auto* z = o.Get<ZoneBuyCollider>(); z && (z->firstMatrass || open)) {
            const int32_t left = z->price - z->paid;
            if (left <= player.money && left < padPrice) pad = o.Position(), padPrice = static_cast<float>(left);
        }
        if (const auto* m = o.Get<MatrassPlaceZone>();
            m && !m->acceptedItemQuantity.empty() && m->acceptedItemQuantity[0] > 0 && !waiting)
            waiting = Spot(o, "PlaceZone Collider");
        if (const auto* z = o.Get<PickZone>(); z && z->zoneType == ItemType::kMat && !table)
            table = Spot(o, "PickZone Collider");
        if (const auto* b = o.Get<MoneyCollider>(); b && !b->grabbed && !b->collected && o.Position().y > -1.0f) {
            const float d = Flat(o.Position(), at);
            if (d < moneyDistance) money = o.Position(), moneyDistance = d;
        }
    });
    // The order of these returns is the priority: a purchase comes first, and a player holding
    // even one item delivers before fetching.
    if (pad) return pad;
    if (waiting && player.currentItemsNumber > 0) return waiting;
    if (waiting && open && player.currentItemsNumber < 3) return table;
    return money;
}

void Autopilot::Press(const glm::vec2& at) {
    if (pressed_) return;
    scene_.QueueInput({InputEvent::Type::Press, at});
    pressed_ = true;
}

void Autopilot::Release() {
    // Steer calls this on every idle frame, so the guard keeps it to one Release per Press.
    if (!pressed_) return;
    scene_.QueueInput({InputEvent::Type::Release, {}});
    pressed_ = false;
}

}  // namespace sunbed
