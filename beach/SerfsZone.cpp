/*
 * Takes one surf station through its cycle, driven by trigger entries and carried on by tasks. A
 * board arrives through PlaceSerf or TakeBoard, and SerfReady offers the station to the waiting
 * visitor or queues it in Serfs. The visitor's entry takes the board and pays,
 * StartSerfingAnimation sends a separate figure out in the visitor's look, and SerfReset opens the
 * station again. serfPlaced keeps a second board away, while serfPut marks a board as ready.
 */
#include "beach/SerfsZone.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "audio/AudioManager.h"
#include "beach/Bot.h"
#include "beach/FigureParts.h"
#include "beach/Serfs.h"
#include "beach/Visitors.h"
#include "catalogue/Figure.h"
#include "catalogue/Item.h"
#include "catalogue/ItemType.h"
#include "money/MoneyCollector.h"
#include "platform/core/Maths.h"
#include "platform/core/Motion.h"
#include "platform/scene/PartLookup.h"
#include "player/Character.h"

namespace sunbed {

namespace {

constexpr float kBoardFlightSeconds = 0.4f;
constexpr float kRideOutSeconds = 10.0f;  // plus up to one more, drawn per ride
constexpr float kRideBackSeconds = 3.0f;  // the same
constexpr int32_t kFewestBricks = 8;      // a ride pays 8 to 11 bricks
// The upper bound of the draw is exclusive, hence 12 for at most 11 bricks.
constexpr int32_t kMostBricksPlusOne = 12;
// At 24 a brick, a ride brings in from 8 * 24 = 192 to 11 * 24 = 264.
constexpr int32_t kBrickValue = 24;

// The figure takes the visitor's shape and its own material copies, so it looks like the visitor.
void Dress(const Ref<SkinnedRenderer>& figurePart, const Ref<SkinnedRenderer>& visitorPart) {
    if (!figurePart || !visitorPart) return;
    figurePart->SetMesh(visitorPart->mesh);
    figurePart->materials = visitorPart->materials;
}

// Looks at the front item alone, the one GiveBottomItem is expected to hand over in PlaceSerf.
bool CarriesBoardAtBottom(const Character& player) {
    if (player.items.empty() || !player.items.front()) return false;
    const Item* item = player.items.front()->Get<Item>();
    return item && item->type == ItemType::kSerf;
}

}  // namespace

void SerfsZone::Reflect(Reflector& r) {
    r.State("serfPlaseZone", serfPlaseZone);
    r.State("serfPlaced", serfPlaced);
    r.State("serfWaitingCircle", serfWaitingCircle);
    r.State("serf", serf);
    r.State("moveToZone", moveToZone);
    r.State("moveToOcean", moveToOcean);
    r.State("oceanEnd", oceanEnd);
    r.State("botSerfer", botSerfer);
    r.State("botSerferAnim", botSerferAnim);
    r.State("currentBot", currentBot);
    r.State("skinMesh", skinMesh);
    r.State("shortsMesh", shortsMesh);
    r.State("hairMesh", hairMesh);
    r.State("glassesMesh", glassesMesh);
    r.State("boardMesh", boardMesh);
    r.State("moneyCollector", moneyCollector);
    r.State("serfPut", serfPut);
    r.State("waitingSince", waitingSince);
    r.State("longestWaitForBoard", longestWaitForBoard);
}

// The parts of the surf group that the station works with.
static PartLookup OfGroup() { return PartLookup::Of<SerfsZone>().Parent(); }
static const PartLookup& kWhereToPlace = DeclarePart(OfGroup().Child("WhereToPlace"));
static const PartLookup& kWaitingCircle = DeclarePart(OfGroup().Child("Bottom Round"));
static const PartLookup& kWalkPoint = DeclarePart(OfGroup().Child("Walk Point"));
static const PartLookup& kWalkPointNearOcean = DeclarePart(OfGroup().Child("Walk Point Near Ocean"));
static const PartLookup& kOceanEnd = DeclarePart(OfGroup().Child("BotAnimationOceanEnd"));
static const PartLookup& kSurfer = DeclarePart(OfGroup().Child("Bot").With<Animator>());
static const PartLookup& kSurferBoard =
    DeclarePart(OfGroup().Child("Bot").Child("scp_sb_surfboard_03 (1)").With<MeshHolder>());
static const FigureParts kSurferParts = FigureParts::Declare(OfGroup().Child("Bot"));

void SerfsZone::Create() {
    // The collector sits on the station's own object; the parts looked up below belong to its
    // parent group.
    moneyCollector = GetObject().Get<MoneyCollector>();
    serfPlaseZone = kWhereToPlace.Find(*this);
    serfWaitingCircle = kWaitingCircle.Find(*this);
    moveToZone = kWalkPoint.Find(*this);
    moveToOcean = kWalkPointNearOcean.Find(*this);
    oceanEnd = kOceanEnd.Find(*this);
    botSerfer = kSurfer.Find(*this);
    boardMesh = kSurferBoard.Get<MeshHolder>(*this);
    botSerferAnim = kSurfer.Get<Animator>(*this);
    serfPlaced = false;
    skinMesh = kSurferParts.skin.Get<SkinnedRenderer>(*this);
    shortsMesh = kSurferParts.shorts.Get<SkinnedRenderer>(*this);
    hairMesh = kSurferParts.hair.Get<SkinnedRenderer>(*this);
    glassesMesh = kSurferParts.glasses.Get<SkinnedRenderer>(*this);
    serfPut = false;
    waitingSince = Time().time;  // first shown when bought: it waits for its first board
}

void SerfsZone::TriggerEnter(Object& other) {
    switch (FigureOf(other)) {
        case Figure::kPlayer:
            // PlaceSerf sets serfPlaced before its first wait, so coming in again during the
            // flight does not hand over a second board.
            if (const Character* player = Character::s.get(); !serfPlaced && player && CarriesBoardAtBottom(*player))
                StartTask(PlaceSerf());
            break;
        case Figure::kVisitor:
            // The visitor must have been sent to this very station; one crossing the trigger on
            // its way to another neither takes the board nor pays.
            if (Bot* visitor = other.Get<Bot>(); serfPlaced && visitor && visitor->currentSerf.get() == this) {
                if (serf) visitor->PickAnyItem(*serf);
                // The ride reads this later for the look to copy and the visitor to bring back, so
                // it has to be set before StartSerfingAnimation.
                currentBot = visitor;
                visitor->ThrowDollar(Rand().Range(kFewestBricks, kMostBricksPlusOne), kBrickValue, moneyCollector);
            }
            break;
        case Figure::kSurfManager:
            // The surf manager lays its board out only at the station it claimed.
            if (CarryStack* manager = CarryStack::Of(other)) manager->EnterStation(*this);
            break;
        default:
            break;
    }
}

// Relies on the checks in TriggerEnter: the player exists and its bottom item is a board. The
// station is marked as taken before anything is moved.
Task SerfsZone::PlaceSerf() {
    SerfPlaced();
    Character* player = Character::s.get();
    // Boards are carried alone; anything above one would stay on the player's back.
    const Ref<Object> board = player->GiveBottomItem();
    serf = board;
    // Under the group the board has the same parent as "WhereToPlace", so their local positions
    // can be blended directly.
    board->SetParent(GetObject().Parent(), true);
    // The figure later rides the board that was delivered: boards come in several shapes.
    if (const MeshHolder* delivered = board->Get<MeshHolder>(); delivered && boardMesh)
        boardMesh->SetMesh(delivered->mesh);

    const glm::vec3 startPosition = board->LocalPosition();
    const glm::quat startRotation = board->Rotation();
    // Without a target the end equals the start: the board stays where it is, and the station
    // still becomes ready after the flight time.
    const glm::vec3 endPosition = serfPlaseZone ? serfPlaseZone->LocalPosition() : startPosition;
    const glm::quat endRotation = serfPlaseZone ? serfPlaseZone->Rotation() : startRotation;
    for (Motion m(kBoardFlightSeconds, TimeBase::kGame); m.Advance(Time());) {
        // The board can vanish between two frames, so it is tested again after each wait before it
        // is moved.
        if (!board) co_return;
        const float progress = m.Progress();
        board->SetLocalPosition(Lerp(startPosition, endPosition, progress));
        board->SetRotation(Nlerp(startRotation, endRotation, progress));
        co_await NextFrame();
    }
    if (AudioManager::s) AudioManager::s->PlaySound(Clip::MatOnMatrass);
    SerfReady();
}

void SerfsZone::SerfPlaced() {
    serfPlaced = true;
    // Measured against the last start of waiting: a station waiting since 100 s and taken at 130 s
    // raises a record of 20 s to 30 s, while a shorter wait leaves the record alone.
    longestWaitForBoard = std::max(longestWaitForBoard, Time().time - waitingSince);
    if (serfWaitingCircle) serfWaitingCircle->SetActive(false);
}

// The visitor already waiting comes before the queue. The station enters the ready list only when
// there is none, so it is not offered twice.
void SerfsZone::SerfReady() {
    serfPut = true;
    Visitors* visitors = Visitors::s.get();
    if (visitors && visitors->botReadyToGoToSerfing) {
        // Handed over in the same call, so no other visitor can take the station in between.
        visitors->botReadyToGoToSerfing->MoveToSerf(*this);
        return;
    }
    Serfs* serfs = Serfs::s.get();
    if (!serfs) return;
    serfs->StationReady(*this);
}

void SerfsZone::StartSerfingAnimation() { StartTask(SerfingAnimationCOR()); }

// A figure gone from the scene ends the ride at once: the visitor still comes back.
Task SerfsZone::SerfingAnimationCOR() {
    // Local references keep the ride tied to the visitor and figure it began with, even if the
    // fields change during the waits.
    const Ref<Bot> visitor = currentBot;
    const Ref<Object> figure = botSerfer;
    if (figure) figure->SetActive(true);
    if (visitor) {
        Dress(skinMesh, visitor->skinMesh);
        Dress(glassesMesh, visitor->glassesMesh);
        Dress(shortsMesh, visitor->shortsMesh);
        Dress(hairMesh, visitor->hairMesh);
    }

    if (botSerferAnim) botSerferAnim->Play("SerfingForward");
    // Read once before moving, because the way back heads for this same point.
    const glm::vec3 from = figure ? figure->Position() : glm::vec3(0.0f);
    // With no end point the figure stays in place, but the ride still takes its full time.
    const glm::vec3 to = oceanEnd ? oceanEnd->Position() : from;
    const float outSeconds = Rand().Value() + kRideOutSeconds;
    // The ride runs on the real time base, unlike the board's flight, which uses game time. The
    // figure is tested before the motion advances, so a missing one skips the leg.
    for (Motion m(outSeconds, TimeBase::kReal); figure && m.Advance(Time());) {
        figure->SetPosition(Lerp(from, to, m.Progress()));
        co_await NextFrame();
    }

    if (botSerferAnim) botSerferAnim->Play("SerfingBackwards");
    const float backSeconds = Rand().Value() + kRideBackSeconds;
    for (Motion m(backSeconds, TimeBase::kReal); figure && m.Advance(Time());) {
        figure->SetPosition(Lerp(to, from, m.Progress()));
        co_await NextFrame();
    }

    if (figure) figure->SetActive(false);
    // A visitor that left the scene during the ride is skipped, yet the station is still reset
    // below.
    if (visitor) {
        visitor->ReturnBoard();
        Object& shown = visitor->GetObject();
        shown.SetActive(true);
        // Half a turn about the vertical axis: a visitor that faced 30 degrees now faces 210, away
        // from the water it was walking to.
        shown.SetLocalRotation(shown.LocalRotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
        visitor->GoForAdditionalActivities();
    }
    SerfReset();
}

// Releases the visitor and restarts the waiting time before Unclaim, whose signal may bring a new
// claim at once. The waiting time restarts here and not in Unclaim, so a manager giving up its
// claim does not shorten the measured wait.
void SerfsZone::SerfReset() {
    if (Bot* visitor = currentBot.get()) visitor->LeaveSerf();
    serfPut = false;
    waitingSince = Time().time;
    Unclaim();
}

void SerfsZone::Unclaim() {
    // Cleared before the call for a manager: a listener may claim the station during the signal,
    // and clearing the flag afterwards would undo that claim.
    serfPlaced = false;
    if (serfWaitingCircle) serfWaitingCircle->SetActive(true);
    CheckForManager();
}

// Hangs the board on "WhereToPlace" itself, whereas PlaceSerf hangs it on the group. It neither
// sets serfPlaced nor offers the station to a visitor; SerfReady does the offering.
void SerfsZone::TakeBoard(const Ref<Object>& board) {
    serf = board;
    if (board) board->SetParent(serfPlaseZone.get(), true);
    serfPut = true;
}

void SerfsZone::CheckForManager() { callsForManager.Send(*this); }

}  // namespace sunbed
