#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "app/autopilot/WalkGrid.h"
#include "platform/scene/Scene.h"

namespace sunbed {

class AdditionalManagerCollider;
class MatrassPlaceZone;
class NewZoneBuyCollider;
class MoneyCollector;
class MoneyCollider;
class PickZone;
class PurchasePad;
class ZoneBuyCollider;

/// Plays the game as a player would, only through touches on the joystick panel: each frame it
/// chooses where to go (an affordable pad, a mattress that waits for a mat, the mat table, a surf
/// station that waits for a board, the board rack, money on the floor), finds the way there around the scenery, and
/// drags the knob along it, or lets go when it stands where that thing serves it. A welcome-back panel
/// it closes first, with Collect.
class Autopilot {
public:
    explicit Autopilot(Scene& scene) : scene_(scene) {}
    /// Queues this frame's touch events; call it before the frame runs.
    void Steer();
    /// Plays nothing this frame: the finger is lifted and the player stands where it is.
    void Rest() { Release(); }
    /// Something is left to do: a purchase, a delivery or money to collect.
    bool HasWork() const { return target_.has_value(); }

private:
    /// A place to stand in: a trigger's footprint, shrunk so that the player is well inside it.
    struct Target {
        // The object it serves, to tell a new target from a moved one; empty once that is destroyed, so a
        // new object in a destroyed one's memory is never taken for it.
        Ref<Object> what;
        glm::vec2 centre{0.0f};
        glm::vec2 half{0.0f};  // a box's half extents, or a circle's radius in x with y < 0
        bool Contains(const glm::vec2& p) const;
        bool Serves(const Ref<Object>& other) const;
    };

    void LookAround();
    void KeepMapUpToDate();
    std::optional<Target> ChooseTarget();
    void WatchStayingPads(const glm::vec2& at);
    std::optional<Target> AffordablePad() const;
    std::optional<Target> WaitingStation(int32_t& waiting);
    using PickZones = std::vector<std::pair<Ref<PickZone>, Ref<Object>>>;  // with their triggers
    /// The first of these pick zones that is live.
    std::optional<Target> LiveZone(const PickZones& zones) const;
    std::optional<Target> WaitingSurfStation(const glm::vec2& at) const;
    /// The nearest reachable brick, or with `atLeast` the one worth at least that which pays most for the walk.
    std::optional<Target> NearestMoney(const glm::vec2& at, int32_t atLeast = 0);
    bool Reachable(const Target& t);
    bool Unreachable(const Object* what) const;
    void Walk(const glm::vec2& at, const Target& t);
    /// Taps the welcome-back panel's Collect button if the panel shows.
    bool PressCollect();
    void Press(const glm::vec2& at);
    void Release();

    Scene& scene_;
    bool pressed_ = false;
    // Found once: the scene creates every pad, pick zone and cash pile at load; only bricks come later,
    // and the cash piles list those.
    bool looked_ = false;
    std::vector<Ref<ZoneBuyCollider>> zonePads_;
    /// A pad that stays in place with a new price after each purchase (a manager pad, an upgrade pad),
    /// and whether the player must step off it: a purchase ends the pad's payment, and only a new entry
    /// into its trigger starts the payment for the next one.
    struct StayingPad {
        Ref<PurchasePad> pad;
        int64_t price = 0;  // as last seen: each purchase sets the next price
        bool steppingOff = false;
        bool upgrade = false;  // bought only when no new feature is affordable
    };
    std::vector<StayingPad> stayingPads_;
    std::vector<Ref<NewZoneBuyCollider>> newZonePads_;
    PickZones matTables_;
    PickZones boardRacks_;
    std::vector<std::pair<Ref<MatrassPlaceZone>, Ref<Object>>> stations_;  // with their place zones' triggers
    std::vector<double> waitingSince_;  // per station: when it began to want a mat, or below 0
    std::vector<Ref<MoneyCollector>> cashPiles_;
    float walkerRadius_ = 0.35f;

    WalkGrid map_;
    int32_t sceneryVersion_ = -1;           // purchases so far: each can put up new scenery
    double remapAt_ = 0.0;                  // when the newest scenery has finished appearing
    std::optional<Target> target_;          // this frame's
    std::optional<Target> planned_;         // the one the map's way leads to
    std::vector<Ref<Object>> unreachable_;  // targets no way leads to, forgotten now and then
    struct Brick {
        float distance;
        MoneyCollider* brick;
        glm::vec2 at;
    };
    std::vector<Brick> bricks_;  // this frame's candidates, kept to reuse the memory
    double forgetAt_ = 0.0;
};

}  // namespace sunbed
