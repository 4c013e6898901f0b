// A visitor, in the order of its life: creation, the main route (Route names its legs), the special
// activities after the mattress, the items it takes on the way, looks, payment. Every motion is one
// TurnThenWalkCOR, started by StartMove so that at most one runs.

#include "beach/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "beach/FigureParts.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "beach/Visitors.h"
#include "catalogue/Constants.h"
#include "money/MoneyCollector.h"
#include "money/MoneyCollider.h"
#include "platform/core/Motion.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/PartLookup.h"
#include "player/Character.h"
#include "purchases/Upgrades.h"
#include "stations/PickZone.h"

namespace sunbed {

namespace {

// Rotations this close count as equal: no turn.
constexpr float kSameRotation = 0.999999f;
// A turn lasts 0.3 s per 100 degrees.
constexpr float kTurnSecondsPerDegree = 0.3f / 100.0f;
constexpr float kFrontTurnSeconds = 0.2f;
// The bricks of one payment leave within this time.
constexpr float kThrowSpread = 0.3f;
// Bricks start this far above the visitor.
constexpr float kThrowHeight = 0.7f;

// The bricks of one payment raised by an income upgrade: the payment grows by the factor, rounded to
// whole money, and is shared out over the same bricks, the first ones one more than the rest, so that a
// small brick still gains by a small factor.
std::vector<int32_t> UpgradedBricks(int32_t number, int32_t valuePerOne, double factor) {
    if (number <= 0) return {};
    if (factor == 1.0) return std::vector<int32_t>(static_cast<size_t>(number), valuePerOne);
    const double total = std::clamp<double>(std::round(static_cast<double>(number) * valuePerOne * factor), number,
                                            static_cast<double>(number) * INT32_MAX);
    const auto whole = static_cast<int64_t>(total);
    std::vector<int32_t> bricks(static_cast<size_t>(number), static_cast<int32_t>(whole / number));
    for (int64_t i = 0; i < whole % number; ++i) ++bricks[static_cast<size_t>(i)];
    return bricks;
}

// The second line takes a newcomer while it holds at most this many visitors.
constexpr size_t kSecondLineRoom = 3;

// The eating and growing that follow an item's landing.
constexpr double kEffectDelay = 0.5;
constexpr double kEatingSeconds = 2.5;
constexpr float kGrowingSeconds = 2.0f;

// A juice brick: five or six of them pay for one, more than a buff, as the farthest walk should.
constexpr int32_t kJuiceBrickValue = 30;

// The body parts that a buff item scales, by child index from the visitor's root: girls' thighs
// with their shins, boys' upper arms with their forearms. The inner parts inherit the outer scale.
struct BuffedPart {
    std::vector<size_t> path;
    glm::vec3 endScale;
};
const std::vector<BuffedPart> kGirlBuff = {{{0, 0}, {1.6f, 1.0f, 1.6f}},
                                           {{0, 1}, {1.6f, 1.0f, 1.6f}},
                                           {{0, 0, 0}, {0.55f, 1.0f, 0.55f}},
                                           {{0, 1, 0}, {0.55f, 1.0f, 0.55f}}};
const std::vector<BuffedPart> kBoyBuff = {{{0, 2, 0, 0, 0, 0}, {2.0f, 1.0f, 2.0f}},
                                          {{0, 2, 0, 0, 2, 0}, {2.0f, 1.0f, 2.0f}},
                                          {{0, 2, 0, 0, 0, 0, 0}, {0.5f, 1.0f, 0.5f}},
                                          {{0, 2, 0, 0, 2, 0, 0}, {0.5f, 1.0f, 0.5f}}};

Object* ChildAt(Object& root, const std::vector<size_t>& path) {
    Object* at = &root;
    for (size_t index : path) {
        at = at->Child(index);
        if (!at) return nullptr;
    }
    return at;
}

float TurnSeconds(const glm::quat& from, const glm::quat& to) {
    const float dot = Dot(from, to);
    if (dot > kSameRotation) return 0.0f;
    const float degrees = glm::degrees(2.0f * std::acos(std::min(std::abs(dot), 1.0f)));
    return degrees * kTurnSecondsPerDegree;
}

Color RandomHsv(Random& rand, float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax) {
    const float h = rand.Range(hueMin, hueMax);
    const float s = rand.Range(satMin, satMax);
    const float v = rand.Range(valMin, valMax);
    return HsvToRgb(h, s, v);
}

}  // namespace

void Bot::Reflect(Reflector& r) {
    r.State("number", number);
    r.State("walkPoint", walkPoint);
    r.State("visitors", visitors);
    r.State("moveToNextPointCOR", moveToNextPointCOR);
    r.State("isWalkingAnimation", isWalkingAnimation);
    r.State("victoryAnimation", victoryAnimation);
    r.State("iceCreamAnimation", iceCreamAnimation);
    r.State("animator", animator);
    r.State("zeroQuaternion", zeroQuaternion);
    r.State("numerOfWalkPoints", numerOfWalkPoints);
    r.State("numerOfBackWalkPoints", numerOfBackWalkPoints);
    r.State("currentMatrass", currentMatrass);
    r.Field("mesh", mesh);
    r.State("skinMesh", skinMesh);
    r.State("shortsMesh", shortsMesh);
    r.State("hairMesh", hairMesh);
    r.State("glassesMesh", glassesMesh);
    r.Field("moneyBrickPrefab", moneyBrickPrefab);
    r.State("hairMaterial", hairMaterial);
    r.State("glassesMaterial", glassesMaterial);
    r.State("skinMaterial", skinMaterial);
    r.State("shortsMaterial", shortsMaterial);
    r.State("hairColor", hairColor);
    r.State("glassesColor", glassesColor);
    r.State("skinColor", skinColor);
    r.State("shortsColor", shortsColor);
    r.State("rotateBotCOR", rotateBotCOR);
    r.State("currentPickZone", currentPickZone);
    r.State("pickingItemsCOR", pickingItemsCOR);
    r.State("startPickingItemCOR", startPickingItemCOR);
    r.State("alreadyPicking", alreadyPicking);
    r.State("currentItemsNumber", currentItemsNumber);
    r.Field("maxItemsNumber", maxItemsNumber);
    r.Field("baseLoadingTime", baseLoadingTime);
    r.Field("items", items);
    r.State("currentItemHight", currentItemHight);
    r.State("currentRowDepth", currentRowDepth);
    r.Field("pickedObjectsParent", pickedObjectsParent);
    r.State("currentSpecialActivityType", currentSpecialActivityType);
    r.State("specialActivitiesStepsCurrent", specialActivitiesStepsCurrent);
    r.State("specialActivitiesStepsMax", specialActivitiesStepsMax);
    r.State("girl", girl);
    r.State("lineStopper", lineStopper);
    r.State("serfAnimationFinished", serfAnimationFinished);
    r.State("slotWalkStepHeldBack", slotWalkStepHeldBack);
    r.State("returnedFromSecondZone", returnedFromSecondZone);
    r.State("iceCreamTaken", iceCreamTaken);
    r.State("serfingDone", serfingDone);
    r.State("currentSerf", currentSerf);
    r.State("buffDone", buffDone);
    r.State("juiceDone", juiceDone);
}

// Visitors are cloned into the spawner's "Bots"; without the spawner a visitor has no walk network.
static const PartLookup& kVisitors = DeclarePart(PartLookup::Of<Bot>().Parent().Parent().With<Visitors>().Optional());
static const FigureParts kLooks = FigureParts::Declare(PartLookup::Of<Bot>());

void Bot::Create() {
    walkPoint = 0;
    visitors = kVisitors.Get<Visitors>(*this);
    animator = GetObject().Get<Animator>();
    if (visitors) ReadWalkNetwork();

    isWalkingAnimation = FlagHash("IsWalking");
    victoryAnimation = FlagHash("Victory");
    iceCreamAnimation = FlagHash("EatIceCream");
    skinMesh = kLooks.skin.Get<SkinnedRenderer>(*this);
    shortsMesh = kLooks.shorts.Get<SkinnedRenderer>(*this);
    hairMesh = kLooks.hair.Get<SkinnedRenderer>(*this);
    glassesMesh = kLooks.glasses.Get<SkinnedRenderer>(*this);

    SetBotGender();
    SetBotColors();

    alreadyPicking = false;
    currentItemsNumber = 0;
    maxItemsNumber = 1;
    lineStopper = serfAnimationFinished = buffDone = returnedFromSecondZone = juiceDone = false;
}

void Bot::ReadWalkNetwork() {
    if (!visitors->walkPointsTrans.empty() && visitors->walkPointsTrans[0])
        zeroQuaternion = visitors->walkPointsTrans[0]->Rotation();
    numerOfWalkPoints = static_cast<int32_t>(visitors->walkPoints.size());
    numerOfBackWalkPoints = static_cast<int32_t>(visitors->walkBackPoints.size());
    specialActivitiesStepsCurrent.assign(visitors->specialActivityMovePoints.size(), 0);
    specialActivitiesStepsMax.clear();
    for (const auto& movePoints : visitors->specialActivityMovePoints)
        specialActivitiesStepsMax.push_back(static_cast<int32_t>(movePoints.size()));
}

void Bot::FirstFrame() {
    if (Character::s) baseLoadingTime = Character::s->baseLoadingTime;
}

// ----- the main route

LineManager& Bot::FirstLine() const { return visitors->firstLineManager; }

void Bot::MoveToNextPoint() {
    if (!visitors) return;
    using Leg = Route::Leg;
    const Leg leg = MainRoute().LegOf(walkPoint);
    switch (leg) {
        case Leg::WalkingIn:
        case Leg::ToMatrass:
            Move();
            break;
        case Leg::JoiningLine:
            visitors->JoinLine(FirstLine(), *this);
            Move();
            break;
        case Leg::InLine:
            // Only the front visitor turns, and only while nobody else waits for a station.
            if (FirstLine().IndexOf(*this) == 0 && !visitors->botReadyToGoToMatrass && !moveToNextPointCOR)
                rotateBotCOR = StartTask(RotateBotCOR(FirstLine()));
            break;
        case Leg::AtMatrass:
            LieOnMatrass();
            break;
        case Leg::LeftMatrass:
        case Leg::WalkingOut:
            // A visitor turning at the front of the second line waits there for its surf station.
            if (rotateBotCOR) break;
            if (leg == Leg::LeftMatrass && CheckAdditionalActivities())
                GoForAdditionalActivities();
            else
                Move();
            break;
        case Leg::AtExit:
            GetScene().Destroy(GetObject());
            break;
    }
}

void Bot::Move() { StartMove(MoveToNextPointCOR()); }

// A move of no length ends inside StartTask and may already have started the next move, which
// then holds the handle.
void Bot::StartMove(Task move) {
    StopTask(moveToNextPointCOR);
    TaskHandle started = StartTask(std::move(move));
    if (started.Running()) moveToNextPointCOR = started;
}

Object* Bot::GetWhereToGo() {
    const Route route = MainRoute();
    switch (route.LegOf(walkPoint)) {
        case Route::Leg::WalkingIn:
            return visitors->walkPointsTrans.at(static_cast<size_t>(Route::NextWalkPoint(walkPoint))).get();
        case Route::Leg::JoiningLine:
            return &visitors->SlotMarker(FirstLine(), *this);
        case Route::Leg::ToMatrass:
            return currentMatrass ? currentMatrass->visitorComeLocation.get() : nullptr;
        case Route::Leg::LeftMatrass:
        case Route::Leg::WalkingOut:
            return visitors->walkBackPointsTrans.at(static_cast<size_t>(route.NextWalkBackPoint(walkPoint))).get();
        default:
            return nullptr;  // no move starts from the other legs
    }
}

Task Bot::MoveToNextPointCOR() {
    const Object* target = GetWhereToGo();
    return TurnThenWalkCOR(target ? target->Position() : GetObject().Position(), &Bot::NextPointReached);
}

void Bot::NextPointReached() {
    ++walkPoint;
    MoveToNextPoint();
}

// Every visitor motion: turn in place at 0.3 s per 100 degrees (unscaled time), then walk straight
// at the visitors' speed (scaled time); the walk's first step runs in the frame the turn ends.
Task Bot::TurnThenWalkCOR(glm::vec3 target, MoveEnd arrived) {
    Object& self = GetObject();
    const glm::vec3 start = self.Position();
    const float distance = glm::length(target - start);
    if (distance > 0.0f) {
        const glm::quat q0 = self.Rotation();
        const glm::quat qEnd = LookRotation((target - start) / distance);
        const float turnTime = TurnSeconds(q0, qEnd);
        for (Motion m(turnTime, TimeBase::kReal); m.Advance(Time());) {
            self.SetRotation(Nlerp(q0, qEnd, m.Progress()));
            co_await NextFrame();
        }
    }

    if (animator) animator->SetFlag(isWalkingAnimation, true);
    // A walk of no length takes no time, whatever the speed (0 / 0 would stall it on a NaN).
    const float walkTime = distance > 0.0f ? distance / visitors->visitorSpeed : 0.0f;
    for (Motion m(walkTime, TimeBase::kGame); m.Advance(Time());) {
        self.SetPosition(Lerp(start, target, m.Progress()));
        co_await NextFrame();
    }

    if (animator) animator->SetFlag(isWalkingAnimation, false);
    moveToNextPointCOR.Clear();
    if (arrived) (this->*arrived)();
}

Task Bot::RotateBotCOR(LineManager& line) {
    Object& self = GetObject();
    const glm::quat qs = self.Rotation();
    for (Motion m(kFrontTurnSeconds, TimeBase::kGame); m.Advance(Time());) {
        self.SetRotation(Nlerp(qs, zeroQuaternion, m.Progress()));
        co_await NextFrame();
    }
    // The line's slots are not rebuilt: the ready visitor keeps slot 0.
    visitors->ReadyVisitor(line) = this;
    line.Remove(*this);
    if (animator) animator->SetFlag(isWalkingAnimation, false);
    if (&line == &FirstLine())
        TryToGetToMatrass();
    else
        TryToGetToSerf();
    rotateBotCOR.Clear();
}

void Bot::MoveUpInLine() {
    walkPoint = MainRoute().JoiningLine();
    Move();
}

void Bot::TryToGetToMatrass() {
    Matrasses* registry = visitors->matrasses.get();
    if (registry && !registry->matrassesReady.empty()) MoveToMatrass(registry->matrassesReady.front().get());
}

void Bot::MoveToMatrass(MatrassPlaceZone* matrass) {
    visitors->botReadyToGoToMatrass = nullptr;
    if (Matrasses* registry = visitors->matrasses.get()) registry->StationTaken(matrass);
    currentMatrass = matrass;
    walkPoint = MainRoute().ToMatrass();
    Move();
    visitors->MoveAllWaitingBots(FirstLine());
}

// The station lays the visitor down; the visitor gets up in GetUpFrom when the station is done.
void Bot::LieOnMatrass() {
    MatrassPlaceZone* station = currentMatrass.get();
    ++walkPoint;
    visitors->BotLaidDown(*this);
    if (station) station->LayDown(*this);
}

void Bot::GetUpFrom(MatrassPlaceZone& station) {
    if (station.botOnMatrassForAnim) station.botOnMatrassForAnim->SetActive(false);
    GetObject().SetActive(true);
    GetObject().SetRotation(station.visitorLeaveQuaternion);
}

bool Bot::CheckAdditionalActivities() const {
    return (visitors->serfingOpened && !serfingDone) || (visitors->iceCreamOpened && !iceCreamTaken) ||
           (visitors->juiceOpened && !juiceDone);
}

// ----- special activities

LineManager& Bot::SecondLine() const { return visitors->secondLineManager; }

void Bot::GoForAdditionalActivities() {
    if (!visitors) return;
    GiveBackHeldStep();
    SetAdditionalType();
    if (currentSpecialActivityType == kNoActivity)
        MoveToNextPoint();
    else
        StartMove(MoveToNextPointAdvancedCOR());
}

// Surfing, the buff house, the juice stand, the way back from the second zone, the ice cream: the
// order of the walk, east to the farthest zone and back west to the cart by the way out. A
// visitor who finds the surf queue full skips straight to the ice cream and asks about surfing again
// afterwards; with no ice cream left it gives everything up and walks out.
void Bot::SetAdditionalType() {
    const bool queueFull = !serfingDone && Open(kSurfing) && SecondLineFull();
    if (!queueFull) {
        if (!serfingDone && Open(kSurfing)) {
            if (Step(kSurfing) == kInSecondLine) visitors->JoinLine(SecondLine(), *this);
            currentSpecialActivityType = kSurfing;
            return;
        }
        if (Choose(kBuff, buffDone) || Choose(kJuice, juiceDone) ||
            Choose(kReturnFromSecondZone, returnedFromSecondZone))
            return;
    }
    if (Choose(kIceCream, iceCreamTaken)) return;
    AllActivitiesDone();
    currentSpecialActivityType = kNoActivity;
}

bool Bot::SecondLineFull() const {
    const LineManager& line = SecondLine();
    return line.bots.size() > kSecondLineRoom && !line.Contains(*this) &&
           specialActivitiesStepsCurrent[kSurfing] < kToSerf;
}

// An attraction without move points cannot be visited: counting it open would send the visitor to
// a point that is not there, or keep it choosing the same empty activity for ever.
bool Bot::Open(SpecialActivity activity) const {
    if (specialActivitiesStepsMax.at(static_cast<size_t>(activity)) <= 0) return false;
    switch (activity) {
        case kSurfing:
            // A line that no bought station serves would hold its visitors for good.
            return visitors->serfingOpened && Serfs::s && Serfs::s->serfsOpened > 0;
        case kReturnFromSecondZone:
            return visitors->serfingOpened;
        case kBuff:
            return visitors->buffOpened;
        case kIceCream:
            return visitors->iceCreamOpened;
        case kJuice:
            return visitors->juiceOpened;
        default:
            return false;
    }
}

// An activity walked point by point is finished once its last point is chosen.
bool Bot::Choose(SpecialActivity activity, bool& finished) {
    if (finished || !Open(activity)) return false;
    if (Step(activity) + 1 == specialActivitiesStepsMax[static_cast<size_t>(activity)]) finished = true;
    currentSpecialActivityType = activity;
    return true;
}

Task Bot::MoveToNextPointAdvancedCOR() {
    lineStopper = false;
    const Object* target = GetWhereToGoAdvanced();
    // A visitor that left without surfing is gone: it makes no further move.
    const MoveEnd arrived = GetObject().IsDestroyPending() ? nullptr : &Bot::ActivityPointReached;
    return TurnThenWalkCOR(target ? target->Position() : GetObject().Position(), arrived);
}

Object* Bot::GetWhereToGoAdvanced() {
    const int32_t surfing = Step(kSurfing);
    LineManager& line = SecondLine();
    if (surfing == kToSerf && !currentSerf) {
        LeaveWithoutSurfing();
        return nullptr;
    }
    if (surfing == kInSecondLine && line.Contains(*this)) {
        // Only the front visitor, with nobody ready before it, walks on to the front stage.
        if (line.IndexOf(*this) != 0 || visitors->botReadyToGoToSerfing) {
            --Step(currentSpecialActivityType);
            slotWalkStepHeldBack = true;
        }
        lineStopper = true;
        return &visitors->SlotMarker(line, *this);
    }
    if (surfing == kToOcean) return currentSerf ? currentSerf->moveToOcean.get() : nullptr;
    if (surfing == kToSerf) return currentSerf->moveToZone.get();
    return MovePoint(currentSpecialActivityType, Step(currentSpecialActivityType));
}

// A step past the end of the list (a second-line visitor that reached the front stage behind
// another one) has no point: the visitor stays where it is.
Object* Bot::MovePoint(SpecialActivity activity, int32_t step) const {
    const auto& points = visitors->specialActivityMovePoints.at(static_cast<size_t>(activity));
    if (step < 0 || static_cast<size_t>(step) >= points.size()) return nullptr;
    return points[static_cast<size_t>(step)].get();
}

void Bot::LeaveWithoutSurfing() {
    LineManager& line = SecondLine();
    line.Remove(*this);
    // A station that becomes ready later in this frame must not be handed to a visitor who is gone.
    if (visitors->botReadyToGoToSerfing.get() == this) visitors->botReadyToGoToSerfing = nullptr;
    visitors->MoveAllWaitingBots(line);
    GetScene().Destroy(GetObject());
}

void Bot::ActivityPointReached() {
    slotWalkStepHeldBack = false;
    ++Step(currentSpecialActivityType);
    if (!CheckForSpecialMoves() && !lineStopper) GoForAdditionalActivities();
}

// A walk to a slot that the line's moving up cut short never got to count its step again: without
// it back the visitor would take itself for one still outside the line and walk out to the zone's
// way in before its new slot.
void Bot::GiveBackHeldStep() {
    if (!slotWalkStepHeldBack) return;
    slotWalkStepHeldBack = false;
    ++Step(kSurfing);
}

bool Bot::CheckForSpecialMoves() {
    if (serfingDone) return false;
    const int32_t surfing = Step(kSurfing);
    if (surfing == kAtSecondLineFront && SecondLine().IndexOf(*this) == 0) {
        rotateBotCOR = StartTask(RotateBotCOR(SecondLine()));
        return true;
    }
    if (surfing == kSurfingStage) {
        // The station shows the visitor again when the ride ends and sends it on.
        serfingDone = true;
        if (currentSerf) currentSerf->StartSerfingAnimation();
        GetObject().SetActive(false);
        return true;
    }
    return false;
}

void Bot::TryToGetToSerf() {
    if (SerfsZone* ready = Serfs::s ? Serfs::s->FirstReady() : nullptr) MoveToSerf(*ready);
}

void Bot::MoveToSerf(SerfsZone& serf) {
    if (Serfs::s) Serfs::s->StationTaken(serf);
    currentSerf = &serf;
    if (!visitors) return;
    visitors->botReadyToGoToSerfing = nullptr;
    ++Step(kSurfing);
    StartMove(MoveToNextPointAdvancedCOR());
    visitors->MoveAllWaitingBots(SecondLine());
}

void Bot::ReturnBoard() {
    if (!items.empty() && items.front()) GetScene().Destroy(*items.front());
    DropItems();
}

void Bot::LeaveSerf() {
    DropItems();
    currentSerf = nullptr;
}

void Bot::AllActivitiesDone() {
    iceCreamTaken = true;
    serfingDone = true;
    juiceDone = true;
}

// ----- items: the carry stack's picking, one item at a time after a delay

void Bot::StartPickingItems(PickZone& pickZone) {
    // A zone entered while still inside another one replaces it: a task left running would go on
    // picking after the visitor has walked away.
    StopTask(pickingItemsCOR);
    currentPickZone = &pickZone;
    pickingItemsCOR = StartTask(PickingItemsCOR());
}

void Bot::StopPickingItems() {
    StopTask(pickingItemsCOR);
    StopPickingItem();
}

void Bot::TakeFromZone() {
    if (!alreadyPicking) StartPickingItem();
}

void Bot::StartPickingItem() {
    alreadyPicking = true;
    startPickingItemCOR = StartTask(StartPickingItemCOR());
}

// Unscaled time, as the player's delay is meant in seconds of the player's own.
Task Bot::StartPickingItemCOR() {
    for (Motion m(baseLoadingTime, TimeBase::kReal); m.Advance(Time());) co_await NextFrame();
    alreadyPicking = false;
    if (currentPickZone && !currentPickZone->items.empty()) PickOneItem();
}

void Bot::StopPickingItem() {
    StopTask(startPickingItemCOR);
    alreadyPicking = false;
}

void Bot::PickAnyItem(Object& serf) {
    serf.SetParent(&GetObject(), true);
    Add(&serf);
    StartTask(MoveOneItemCOR(&serf, Flight::kOntoStack, currentPlaceZone, false));
}

// What the landed item is decides the effect; a surf board has none.
void Bot::ItemLanded(Object& item) {
    if (item.Name() == "Item IceCream(Clone)")
        StartTask(IceCreamTaken());
    else if (item.Name() == "Item Buff(Clone)")
        StartTask(BuffTaken());
    else if (item.Name() == "Item Juice(Clone)")
        StartTask(JuiceTaken());
}

void Bot::DestroyItem() {
    if (items.empty()) return;
    if (const Ref<Object> item = GiveBottomItem()) GetScene().Destroy(*item);
}

Task Bot::IceCreamTaken() {
    ThrowDollar(Rand().Range(2, 4), 2, Constants::s ? Constants::s->moneyCollectorIceCream : nullptr);
    co_await WaitSeconds(kEffectDelay);
    if (animator) animator->SetFlag(iceCreamAnimation, true);
    co_await WaitSeconds(kEatingSeconds);
    DestroyItem();
    if (animator) animator->SetFlag(iceCreamAnimation, false);
}

Task Bot::JuiceTaken() {
    const int32_t bricks = Rand().Range(5, 7);
    ThrowDollar(bricks, kJuiceBrickValue, Constants::s ? Constants::s->moneyCollectorJuice : nullptr);
    if (visitors)
        visitors->juiceMoneyThrown = SaturatingAdd(visitors->juiceMoneyThrown, int64_t{bricks} * kJuiceBrickValue);
    co_await WaitSeconds(kEffectDelay);
    if (animator) animator->SetFlag(iceCreamAnimation, true);
    co_await WaitSeconds(kEatingSeconds);
    DestroyItem();
    if (animator) animator->SetFlag(iceCreamAnimation, false);
}

Task Bot::BuffTaken() {
    ThrowDollar(Rand().Range(4, 6), 24, Constants::s ? Constants::s->moneyCollectorBuff : nullptr);
    co_await WaitSeconds(kEffectDelay);
    if (animator) animator->SetFlag(iceCreamAnimation, true);
    std::vector<std::pair<Ref<Object>, glm::vec3>> parts;
    for (const BuffedPart& part : girl ? kGirlBuff : kBoyBuff)
        if (Object* found = ChildAt(GetObject(), part.path)) parts.emplace_back(found, part.endScale);
    for (Motion m(kGrowingSeconds, TimeBase::kGame); m.Advance(Time());) {
        for (const auto& [part, endScale] : parts)
            if (part) part->SetLocalScale(Lerp(glm::vec3(1.0f), endScale, m.Progress()));
        co_await NextFrame();
    }
    if (animator) animator->SetFlag(iceCreamAnimation, false);
    DestroyItem();
}

// ----- looks

void Bot::SetBotGender() {
    girl = Rand().Value() > 0.5f;
    if (animator) animator->SetFlag("Girl", girl);
    if (!girl || !Constants::s) return;
    const auto& shorts = Constants::s->botShortsMeshes;
    const auto& hair = Constants::s->botHairMeshes;
    if (shortsMesh && shorts.size() > 1) shortsMesh->SetMesh(shorts[1]);
    if (hairMesh && hair.size() > 1) hairMesh->SetMesh(hair[1]);
}

void Bot::SetBotColors() {
    const auto copyOf = [](const Material* from) { return from ? from->Copy() : std::make_shared<Material>(); };
    hairMaterial = copyOf(hairMesh ? hairMesh->GetMaterial() : nullptr);
    glassesMaterial = copyOf(visitors ? visitors->transparentMaterialForGlasses.get() : nullptr);
    skinMaterial = copyOf(skinMesh ? skinMesh->GetMaterial() : nullptr);
    shortsMaterial = copyOf(shortsMesh ? shortsMesh->GetMaterial() : nullptr);
    if (hairMesh) hairMesh->SetMaterial(hairMaterial);
    if (glassesMesh) glassesMesh->SetMaterial(glassesMaterial);
    if (skinMesh) skinMesh->SetMaterial(skinMaterial);
    if (shortsMesh) shortsMesh->SetMaterial(shortsMaterial);

    Random& rand = Rand();
    hairColor = RandomHsv(rand, 0.1f, 0.15f, 0.5f, 1.0f, 0.0f, 1.0f);
    const float d = rand.Value() / 30.0f;
    const Color skin = skinMaterial->color;
    skinColor = {Clamp01(skin.r - d), Clamp01(skin.g - d), Clamp01(skin.b - d), 1.0f};
    shortsColor = RandomHsv(rand, 0.0f, 1.0f, 0.5f, 1.0f, 0.0f, 1.0f);
    if (rand.Value() > 0.7f) {
        glassesColor = Color(0.0f);
    } else {
        glassesColor = RandomHsv(rand, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        glassesColor.a = rand.Range(0.8f, 1.0f);
    }
    hairMaterial->color = hairColor;
    glassesMaterial->color = glassesColor;
    skinMaterial->color = skinColor;
    shortsMaterial->color = shortsColor;
}

// ----- payment

void Bot::ThrowDollar(int32_t number, int32_t valuePerOne, Ref<MoneyCollector> moneyCollector) {
    if (visitors) ++visitors->payments;
    // The attraction's income upgrade raises the payment; the cash pile says which attraction it is.
    const double factor = moneyCollector ? Upgrades::IncomeFactor(moneyCollector->GetObject()) : 1.0;
    for (const int32_t value : UpgradedBricks(number, valuePerOne, factor))
        StartTask(ThrowDollarCOR(value, moneyCollector));
    // Asked for before any brick exists: every throw waits first.
    if (moneyCollector) moneyCollector->StartMoneyMerge(valuePerOne);
}

Task Bot::ThrowDollarCOR(int32_t value, Ref<MoneyCollector> moneyCollector) {
    const double delay = Rand().Value() * kThrowSpread;
    co_await WaitSeconds(delay);
    if (!moneyBrickPrefab) co_return;
    Object& brick = GetScene().Clone(*moneyBrickPrefab);
    const glm::vec3 start = GetObject().Position() + glm::vec3(0.0f, kThrowHeight, 0.0f);
    brick.SetPosition(start);
    if (MoneyCollider* collider = brick.Get<MoneyCollider>()) {
        collider->Thrown(value, start);
        if (moneyCollector) moneyCollector->TakeBrick(*collider);
        if (visitors) visitors->moneyThrown = SaturatingAdd(visitors->moneyThrown, value);
    }
    const float x = Rand().Range(-2.0f, 2.0f);
    const float y = Rand().Range(4.0f, 5.0f);
    const float z = Rand().Range(-2.0f, 2.0f);
    if (PhysicsBody* body = brick.Get<PhysicsBody>()) body->SetVelocity({x, y, z});
}

}  // namespace sunbed
