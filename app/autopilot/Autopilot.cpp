#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "beach/MatrassBuyCollider.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/NewZoneBuyCollider.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "catalogue/Item.h"
#include "catalogue/ItemType.h"
#include "managers/AdditionalManagerCollider.h"
#include "managers/AdditionalManagers.h"
#include "money/MoneyCollector.h"
#include "money/MoneyCollider.h"
#include "persistence/WelcomeBack.h"
#include "platform/physics/BoxVolume.h"
#include "platform/physics/CapsuleVolume.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereVolume.h"
#include "player/Character.h"
#include "purchases/UpgradePad.h"
#include "purchases/ZoneBuyCollider.h"
#include "stations/PickZone.h"

namespace sunbed {

namespace {

constexpr float kKnobPixels = 60.0f;     // how far the finger drags from where it pressed
constexpr float kWellInside = 0.2f;      // how far inside a trigger's edge the player aims to stand
constexpr float kPickupMargin = 0.1f;    // how far inside a pickup volume's reach the player aims
constexpr float kReplanMoved = 0.25f;    // a target that moved this far gets a new way
constexpr double kSceneryAppears = 1.5;  // a purchase's scenery has grown to its size by then
constexpr double kForgetUnreachable = 10.0;
constexpr int32_t kWorthADetour = 500;  // money in one brick

// Boards are carried alone, and a pick zone of the other kind throws a stack away.
bool CarriesBoard(const Character& player) {
    const Item* bottom = player.items.empty() || !player.items.front() ? nullptr : player.items.front()->Get<Item>();
    return bottom && bottom->type == ItemType::kSerf;
}

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

// The footprint of the trigger box on `o`, or nothing when it has none or is not live.
std::optional<glm::vec2> BoxCentre(const Object& o, glm::vec2& half) {
    if (!o.ActiveInHierarchy()) return std::nullopt;  // before the lookup: most pads wait inactive
    const BoxVolume* box = o.Get<BoxVolume>();
    if (!box) return std::nullopt;
    half = glm::max(glm::vec2(box->size.x, box->size.z) * 0.5f - kWellInside, glm::vec2(0.1f));
    return Flat(o.Position() + box->centre);
}

bool IsMat(const Ref<Object>& item) {
    const Item* it = item ? item->Get<Item>() : nullptr;
    return it && it->type == ItemType::kMat;
}

int32_t CarriedMats(const Character& player) {
    return static_cast<int32_t>(std::count_if(player.items.begin(), player.items.end(), IsMat));
}

// The mat table adds mats while the stack has room, and throws away a stack that is not on a mat
// (ice creams picked up on the way), which makes room.
bool MatTableAddsMats(const Character& player) {
    return player.currentItemsNumber < player.matsCapacity || player.items.empty() || !IsMat(player.items.front());
}

}  // namespace

bool Autopilot::Target::Serves(const Ref<Object>& other) const { return what && what == other; }

bool Autopilot::Target::Contains(const glm::vec2& p) const {
    if (half.y < 0.0f) return glm::length(p - centre) <= half.x;
    return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y;
}

void Autopilot::Steer() {
    const Character* player = Character::s.get();
    if (!player) {
        Release();
        return;
    }
    if (PressCollect()) return;
    LookAround();
    KeepMapUpToDate();
    const glm::vec2 at = Flat(player->GetObject().Position());
    target_ = ChooseTarget();
    if (!target_ || target_->Contains(at)) {
        Release();
        return;
    }
    Walk(at, *target_);
}

// Every pad, pick zone and cash pile exists from the load on, most of them still inactive.
void Autopilot::LookAround() {
    if (looked_) return;
    looked_ = true;
    scene_.ForEachObject([&](Object& o) {
        if (ZoneBuyCollider* pad = o.Get<ZoneBuyCollider>()) zonePads_.emplace_back(pad);
        if (AdditionalManagerCollider* pad = o.Get<AdditionalManagerCollider>())
            stayingPads_.push_back({pad, pad->price});
        if (UpgradePad* pad = o.Get<UpgradePad>()) stayingPads_.push_back({pad, pad->price, false, true});
        if (NewZoneBuyCollider* pad = o.Get<NewZoneBuyCollider>()) newZonePads_.emplace_back(pad);
        if (PickZone* zone = o.Get<PickZone>(); zone && zone->zoneType == ItemType::kMat)
            matTables_.emplace_back(zone, o.Find("PickZone Collider"));
        if (PickZone* zone = o.Get<PickZone>(); zone && zone->zoneType == ItemType::kSerf)
            boardRacks_.emplace_back(zone, o.Find("PickZone Collider"));
        if (MatrassPlaceZone* station = o.Get<MatrassPlaceZone>()) {
            stations_.emplace_back(station, o.Find("PlaceZone Collider"));
            waitingSince_.push_back(-1.0);
        }
        if (MoneyCollector* pile = o.Get<MoneyCollector>()) cashPiles_.emplace_back(pile);
    });
    if (const CapsuleVolume* body = Character::s->GetObject().Get<CapsuleVolume>()) walkerRadius_ = body->radius;
}

// Purchases put up new scenery (a lounger, a cart): map the beach again once it has grown.
void Autopilot::KeepMapUpToDate() {
    int32_t version = Matrasses::s ? Matrasses::s->matrassesBought : 0;
    for (const Ref<ZoneBuyCollider>& pad : zonePads_)
        if (pad && pad->paid >= pad->price) ++version;
    for (const Ref<NewZoneBuyCollider>& pad : newZonePads_)  // an open gate opens new ground
        if (pad && pad->paid >= pad->price) ++version;
    const double now = scene_.clock.time;
    if (version != sceneryVersion_) {
        remapAt_ = sceneryVersion_ < 0 ? now : now + kSceneryAppears;
        sceneryVersion_ = version;
    }
    if (now >= forgetAt_) {  // a pile may have merged or rolled within reach
        unreachable_.clear();
        forgetAt_ = now + kForgetUnreachable;
    }
    // The static scenery takes its place in the world at the first physics steps.
    if (remapAt_ < 0.0 || now < remapAt_ || scene_.clock.frame < 2) return;
    const PhysicsWorld* world = scene_.System<PhysicsWorld>();
    const CapsuleVolume* body = Character::s->GetObject().Get<CapsuleVolume>();
    if (!world || !body) return;
    map_.Build(*world, *body, Character::s->GetObject().Position());
    remapAt_ = -1.0;
    unreachable_.clear();
    planned_.reset();
}

std::optional<Autopilot::Target> Autopilot::ChooseTarget() {
    const Character& player = *Character::s;
    const glm::vec2 at = Flat(player.GetObject().Position());
    WatchStayingPads(at);
    if (std::optional<Target> pad = AffordablePad(); pad && Reachable(*pad)) return pad;
    // The mattresses would keep the player busy for ever while the attractions' piles grow: a pile
    // worth a detour is fetched between two deliveries.
    if (player.currentItemsNumber == 0)
        if (std::optional<Target> rich = NearestMoney(at, kWorthADetour)) return rich;
    int32_t waiting = 0;
    std::optional<Target> station = WaitingStation(waiting);
    const bool open = MatrassProgress::FirstMatrassBought();  // the player picks nothing before
    const bool board = CarriesBoard(player);
    const std::optional<Target> surf = WaitingSurfStation(at);
    // Fetch as many mats as the waiting stations take, then deliver them; only mats count, as a
    // station takes nothing else. A board goes to a waiting surf station first; one that no surf
    // station waits for is thrown away at the mat table, or it would keep the mattresses waiting.
    const int32_t mats = CarriedMats(player);
    // Once hired managers carry mats, a surf station waiting for a board comes before the mattresses:
    // no one else brings boards until the surf managers are hired.
    if (surf && open && !board && player.currentItemsNumber == 0 && AdditionalManagers::s &&
        AdditionalManagers::s->bought > 0)
        if (std::optional<Target> rack = LiveZone(boardRacks_); rack && Reachable(*rack)) return rack;
    if (station && open && !(board && surf) && mats < std::min(player.matsCapacity, waiting) &&
        MatTableAddsMats(player))
        if (std::optional<Target> table = LiveZone(matTables_); table && Reachable(*table)) return table;
    if (station && mats > 0 && Reachable(*station)) return station;
    // Then one board at a time to the surf stations; the rack throws away what no station takes.
    if (surf) {
        if (board && Reachable(*surf)) return surf;
        if (open && !board && mats == 0)
            if (std::optional<Target> rack = LiveZone(boardRacks_); rack && Reachable(*rack)) return rack;
    }
    return NearestMoney(at);
}

// Off means wholly out of the trigger: the player's body no longer touches its box.
void Autopilot::WatchStayingPads(const glm::vec2& at) {
    for (StayingPad& watched : stayingPads_) {
        const PurchasePad* pad = watched.pad.get();
        if (!pad) continue;
        Target on;  // where it lies is all that is asked: naming the pad would cost more than the test
        const std::optional<glm::vec2> centre = BoxCentre(pad->GetObject(), on.half);
        on.centre = centre.value_or(on.centre);
        on.half += kWellInside + walkerRadius_;
        const bool touches = centre && on.Contains(at);
        if (pad->price != watched.price && touches) watched.steppingOff = true;
        if (!touches) watched.steppingOff = false;
        watched.price = pad->price;
    }
}

std::optional<Autopilot::Target> Autopilot::AffordablePad() const {
    const Character& player = *Character::s;
    std::optional<Target> best;
    int64_t bestLeft = std::numeric_limits<int64_t>::max();
    // A pad that refuses the player now is no target; the pad itself says so.
    auto consider = [&](const PurchasePad& pad, bool refuses) {
        Object& o = pad.GetObject();
        const int64_t left = pad.price - pad.paid;
        if (refuses || !pad.Accepts() || left <= 0 || left > player.money || left >= bestLeft) return;
        Target t;
        const std::optional<glm::vec2> centre = BoxCentre(o, t.half);
        if (!centre) return;
        t.what = &o;
        t.centre = *centre;
        best = t;
        bestLeft = left;
    };
    if (Matrasses::s)
        for (const Ref<MatrassBuyCollider>& pad : Matrasses::s->matrassBuyColliders)
            if (pad) consider(*pad, false);
    for (const Ref<ZoneBuyCollider>& pad : zonePads_)
        if (pad) consider(*pad, false);
    for (const Ref<NewZoneBuyCollider>& pad : newZonePads_)
        if (pad) consider(*pad, false);
    if (Serfs::s)
        for (const Ref<SerfBuyCollider>& pad : Serfs::s->serfBuyColliders)
            if (pad) consider(*pad, false);
    for (const StayingPad& watched : stayingPads_)
        if (const PurchasePad* pad = watched.pad.get(); pad && !watched.upgrade) consider(*pad, watched.steppingOff);
    // An upgrade only when no new feature is affordable: what is new to the resort comes first.
    if (best) return best;
    for (const StayingPad& watched : stayingPads_)
        if (const PurchasePad* pad = watched.pad.get(); pad && watched.upgrade) consider(*pad, watched.steppingOff);
    return best;
}

// The station that has waited longest, first among those no hired manager has claimed: managers go to
// the nearest one, so a far station would wait for ever if the player did the same.
std::optional<Autopilot::Target> Autopilot::WaitingStation(int32_t& waiting) {
    waiting = 0;
    std::optional<Target> longest;
    std::pair<bool, double> longestKey{true, 0.0};
    Object* longestStation = nullptr;  // named once chosen: a name costs more than a look
    for (size_t i = 0; i < stations_.size(); ++i) {
        const auto& [station, trigger] = stations_[i];
        double& since = waitingSince_[i];
        const bool wants = station && !station->acceptedItemQuantity.empty() && station->acceptedItemQuantity[0] > 0;
        glm::vec2 half{0.0f};
        const std::optional<glm::vec2> centre = wants && trigger ? BoxCentre(*trigger, half) : std::nullopt;
        if (!centre) {  // served, not bought, or still appearing
            since = -1.0;
            continue;
        }
        if (since < 0.0) since = scene_.clock.time;
        ++waiting;
        const std::pair<bool, double> key{!station->waitingForMat, since};
        if (!longest || key < longestKey) {
            longest = Target{{}, *centre, half};
            longestKey = key;
            longestStation = &station->GetObject();
        }
    }
    if (longest) longest->what = longestStation;
    return longest;
}

std::optional<Autopilot::Target> Autopilot::LiveZone(const PickZones& zones) const {
    for (const auto& [zone, trigger] : zones) {
        Target t;
        if (const std::optional<glm::vec2> centre = trigger ? BoxCentre(*trigger, t.half) : std::nullopt) {
            t.what = zone ? &zone->GetObject() : nullptr;
            t.centre = *centre;
            return t;
        }
    }
    return std::nullopt;
}

// A bought station whose circle shows, and that no surf manager has claimed.
std::optional<Autopilot::Target> Autopilot::WaitingSurfStation(const glm::vec2& at) const {
    if (!Serfs::s) return std::nullopt;
    std::optional<Target> nearest;
    for (const Ref<SerfsZone>& station : Serfs::s->serfZones) {
        if (!station || station->serfPlaced || !station->serfWaitingCircle ||
            !station->serfWaitingCircle->ActiveInHierarchy())
            continue;
        Target t;
        const std::optional<glm::vec2> centre = BoxCentre(station->GetObject(), t.half);
        if (!centre) continue;
        t.centre = *centre;
        if (nearest && glm::length(t.centre - at) >= glm::length(nearest->centre - at)) continue;
        t.what = &station->GetObject();  // named only when taken: a name costs more than a look
        nearest = t;
    }
    return nearest;
}

std::optional<Autopilot::Target> Autopilot::NearestMoney(const glm::vec2& at, int32_t atLeast) {
    bricks_.clear();
    const Object* planned = planned_ ? planned_->what.get() : nullptr;
    for (const Ref<MoneyCollector>& pile : cashPiles_) {
        if (!pile) continue;
        for (const Ref<MoneyCollider>& ref : pile->cashPiles) {
            MoneyCollider* brick = ref.get();
            if (!brick || brick->grabbed || brick->collected || brick->amount < atLeast ||
                Unreachable(&brick->GetObject()))
                continue;
            const glm::vec3 p = brick->GetObject().Position();
            if (p.y < -1.0f) continue;  // fallen through the floor: it comes back by itself
            // Keep after the brick already on the way to, so that two equally near ones do not take turns. A detour
            // goes where it pays most for the walk: a far pile that grows fast would otherwise wait for ever behind
            // the near ones that are just worth it.
            const float walk = glm::length(Flat(p) - at);
            const float d = planned == &brick->GetObject() ? 0.0f
                            : atLeast > 0                  ? walk / static_cast<float>(brick->amount)
                                                           : walk;
            bricks_.push_back({d, brick, Flat(p)});
        }
    }
    std::sort(bricks_.begin(), bricks_.end(), [](const Brick& a, const Brick& b) { return a.distance < b.distance; });
    for (const Brick& b : bricks_) {
        const float radius = b.brick->sphereCollider ? b.brick->sphereCollider->radius : 0.5f;
        const Target t{&b.brick->GetObject(), b.at, {radius + walkerRadius_ - kPickupMargin, -1.0f}};
        if (Reachable(t)) return t;
    }
    return std::nullopt;
}

bool Autopilot::Reachable(const Target& t) {
    if (!map_.Built()) return true;  // walk straight until the beach is mapped
    if (Unreachable(t.what.get())) return false;
    if (planned_ && planned_->Serves(t.what) && glm::length(planned_->centre - t.centre) < kReplanMoved) return true;
    planned_ = t;
    const glm::vec2 reach = t.half.y < 0.0f ? glm::vec2(t.half.x) : t.half;
    if (!map_.Plan([&t](const glm::vec2& p) { return t.Contains(p); }, t.centre - reach, t.centre + reach)) {
        unreachable_.push_back(t.what);
        planned_.reset();
        return false;
    }
    return true;
}

bool Autopilot::Unreachable(const Object* what) const {
    return what &&
           std::any_of(unreachable_.begin(), unreachable_.end(), [what](const Ref<Object>& o) { return o == what; });
}

void Autopilot::Walk(const glm::vec2& at, const Target& t) {
    // On the way's last cell the rest is straight to the target: a target that has moved a little since the
    // way was planned may lie beyond that cell's centre, and the player would pace about it for ever.
    const bool last = map_.Built() && map_.OnGoal(at);
    const std::optional<glm::vec2> waypoint = map_.Built() && !last ? map_.NextWaypoint(at) : std::nullopt;
    glm::vec2 way = (waypoint ? *waypoint : t.centre) - at;
    if (glm::length(way) < 1e-3f) way = t.centre - at;
    const glm::vec2 centre = scene_.screenSize * glm::vec2(0.5f, 0.35f);
    Press(centre);
    // Screen right is world +x, screen up is world +z.
    scene_.QueueInput({InputEvent::Type::Drag, centre + glm::normalize(way) * kKnobPixels});
}

// A tap, as a player's: the panel takes the touch before the joystick does.
bool Autopilot::PressCollect() {
    const WelcomeBack* panel = WelcomeBack::s.get();
    if (!panel || !panel->Shown() || !panel->collectButton) return false;
    Release();
    const UiRect button = panel->collectButton->ScreenRect();
    scene_.QueueInput({InputEvent::Type::Press, (button.min + button.max) * 0.5f});
    scene_.QueueInput({InputEvent::Type::Release, {}});
    return true;
}

void Autopilot::Press(const glm::vec2& at) {
    if (pressed_) return;
    scene_.QueueInput({InputEvent::Type::Press, at});
    pressed_ = true;
}

void Autopilot::Release() {
    if (!pressed_) return;
    scene_.QueueInput({InputEvent::Type::Release, {}});
    pressed_ = false;
}

}  // namespace sunbed
