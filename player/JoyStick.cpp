/*
 * Turns one touch into walking and keeps the camera with the player, except while a camera flight
 * has it. A press starts PlayerMoveCOR, drags set the moveDirection that this task reads every
 * frame, and the release stops it. The Appear methods pair a marker with an action: the flight
 * ends the drag, moves the camera to the marker, runs the action, holds and returns. The flag
 * cinematicAnimation decides who may write the camera's position. Create must come first, as it
 * measures the camera's offset and collects the markers.
 */
#include "player/JoyStick.h"

#include <glm/geometric.hpp>

#include "platform/core/Maths.h"
#include "platform/core/Motion.h"
#include "platform/render/Camera.h"
#include "platform/scene/PartLookup.h"
#include "platform/ui/UiPanel.h"
#include "player/CameraFraming.h"
#include "player/Character.h"

namespace sunbed {

namespace {

// This is the time of one leg: out, hold and back make about 1.5 + 2 + 1.5 = 5 seconds.
constexpr float kFlightSeconds = 1.5f;
constexpr double kHoldSeconds = 2.0;
// At 60 frames per second the factor is 17 / 60, so each frame closes about 28% of the remaining
// angle.
constexpr float kTurnRate = 17.0f;    // slerp factor per second of frame time
constexpr float kReachUnits = 85.8f;  // the knob's reach from the pad's centre, in layout units (the pad is 190 wide)

}  // namespace

void JoyStick::Reflect(Reflector& r) {
    r.State("pad", pad);
    r.State("stick", stick);
    r.State("maxJoyStickDistance", maxJoyStickDistance);
    r.Field("player", player);
    r.Field("cam", cam);
    r.State("moveDirection", moveDirection);
    r.Field("moveSpeed", moveSpeed);
    r.State("speedFactor", speedFactor);
    r.State("playerMoveCOR", playerMoveCOR);
    r.Field("character", character);
    r.State("camToPlayerDistance", camToPlayerDistance);
    r.State("oneDrag", oneDrag);
    r.Field("joyStickFinger", joyStickFinger);
    r.State("firstTouchDone", firstTouchDone);
    r.State("cinematicAnimation", cinematicAnimation);
    r.State("joyStickParent", joyStickParent);
    r.State("moneyBarParent", moneyBarParent);
    r.State("moneyBarScale", moneyBarScale);
    r.State("cinematicCamPositions", cinematicCamPositions);
    r.Field("cinematicCamPositionsParent", cinematicCamPositionsParent);
    r.Field("iceCreamObject", iceCreamObject);
    r.Field("secondZoneObject", secondZoneObject);
    r.Field("serfGivePoint", serfGivePoint);
    r.Field("buffObject", buffObject);
    r.Field("thirdZoneObject", thirdZoneObject);
    r.Field("juiceStandObject", juiceStandObject);
}

// These paths fix the scene's layout: the money bar hangs beside the joystick under the same
// parent, the pad is the joystick's first child and the stick the pad's first child. Reordering
// those children makes the lookups find other objects.
static const PartLookup& kMoneyBar = DeclarePart(PartLookup::Of<JoyStick>().Parent().Child("Money Bar"));
static const PartLookup& kPad = DeclarePart(PartLookup::Of<JoyStick>().ChildAt(0));
static const PartLookup& kStick = DeclarePart(PartLookup::Of<JoyStick>().ChildAt(0).ChildAt(0));
static const PartLookup& kCamera = DeclarePart(PartLookup::Of<JoyStick>().Field("cam").With<Camera>());
static const PartLookup& kPlayer = DeclarePart(PartLookup::Of<JoyStick>().Field("player"));
static const PartLookup& kCharacter = DeclarePart(PartLookup::Of<JoyStick>().Field("character").With<Character>());
static const PartLookup& kCinematicPositions =
    DeclarePart(PartLookup::Of<JoyStick>().Field("cinematicCamPositionsParent"));

void JoyStick::Create() {
    ClaimSlot(s, *this);
    joyStickParent = &GetObject();
    moneyBarParent = kMoneyBar.Find(*this);
    moneyBarScale = moneyBarParent->LocalScale();
    kCamera.Get<Camera>(*this);  // the follow reads the camera's view: a scene without it stops here
    pad = kPad.Find(*this);
    stick = kStick.Find(*this);
    maxJoyStickDistance = Reach();
    oneDrag = false;
    firstTouchDone = false;
    cinematicAnimation = false;
    // The distance is measured once, from the pose the scene was laid out with. CameraOffset
    // derives every later offset from it, so neither object may have moved before this.
    camToPlayerDistance = cam->Position() - kPlayer.Find(*this)->Position();
    // The markers keep the order of the parent's children, which is what the numbers passed to Fly
    // refer to.
    cinematicCamPositions.clear();
    for (const auto& marker : kCinematicPositions.Find(*this)->Children())
        cinematicCamPositions.emplace_back(marker.get());
    // Without a panel on this object no touch arrives, but the camera still follows and flights
    // still work.
    if (UiPanel* panel = GetObject().Get<UiPanel>()) {
        panel->onPress.Listen(*this, [this](const PointerEvent& e) { PressHandler(e); });
        panel->onDrag.Listen(*this, [this](const PointerEvent& e) { DragHandler(e); });
        panel->onRelease.Listen(*this, [this](const PointerEvent& e) { ReleaseHandler(e); });
    }
}

// The camera keeps its place behind the player however the player was moved (a restored game, a
// resized window), except while a flight owns it.
void JoyStick::EachFrame() {
    if (!cinematicAnimation) cam->SetPosition(player->Position() + CameraOffset());
}

// Touch positions are in pixels, so the layout reach is scaled: at a world scale of 2 the knob may
// go 171.6 pixels.
float JoyStick::Reach() const { return kReachUnits * GetObject().LossyScale().x; }

// Worked out anew on each call, so that a change of the screen's shape takes effect at once.
glm::vec3 JoyStick::CameraOffset() const { return FramedOffset(*cam->Get<Camera>(), camToPlayerDistance); }

// ----- steering ------------------------------------------------------------------------------------

void JoyStick::PressHandler(const PointerEvent& event) {
    if (oneDrag) return;  // only one finger steers
    TurnJoyStickVisible(true);
    maxJoyStickDistance = Reach();  // the screen may have turned or been resized since
    // The knob is centred on the pad, and as its child it comes along when the pad moves under the
    // finger.
    stick->SetLocalPosition(glm::vec3(0.0f));
    pad->SetPosition({event.position.x, event.position.y, 0.0f});
    character->StartMovingAnimation();
    playerMoveCOR = StartTask(PlayerMoveCOR());
    oneDrag = true;
    if (!firstTouchDone) {
        firstTouchDone = true;
        joyStickFinger->SetActive(false);
    }
}

void JoyStick::DragHandler(const PointerEvent& event) {
    const glm::vec3 padPosition = pad->Position();
    glm::vec2 offset = event.position - glm::vec2(padPosition);
    // Only a drag beyond the reach is shortened, so normalize never gets a zero vector here.
    if (glm::length(offset) > maxJoyStickDistance) offset = glm::normalize(offset) * maxJoyStickDistance;
    stick->SetPosition({padPosition.x + offset.x, padPosition.y + offset.y, 0.0f});
    // The knob's local position is read back and screen up becomes +z on the ground. A knob at
    // (30, 40) has length 50 and gives the direction (0.6, 0, 0.8). Only the direction counts: a
    // small tilt walks as fast as a full one.
    const glm::vec3 knob = stick->LocalPosition();
    const glm::vec3 ground(knob.x, 0.0f, knob.y);
    moveDirection = glm::length(ground) > 0.0f ? glm::normalize(ground) : glm::vec3(0.0f);
}

void JoyStick::ReleaseHandler(const PointerEvent&) { FinishDrag(); }

// This can run twice for one touch: when a flight starts during the drag, and again when the
// finger lifts. It must therefore also work with no drag in progress.
void JoyStick::FinishDrag() {
    TurnJoyStickVisible(false);
    pad->SetActive(false);
    moveDirection = glm::vec3(0.0f);
    character->EndMovingAnimation();
    StopTask(playerMoveCOR);
    oneDrag = false;
}

void JoyStick::TurnJoyStickVisible(bool state) {
    pad->SetActive(state);
    stick->SetActive(state);
}

// The loop has no end of its own; FinishDrag stops it through playerMoveCOR.
Task JoyStick::PlayerMoveCOR() {
    for (;;) {
        const float dt = Time().delta;
        player->Translate(moveDirection * (moveSpeed * speedFactor) * dt);
        // The camera is set after the step, from the player's new position, so it does not trail
        // by a frame's walk.
        if (!cinematicAnimation) cam->SetPosition(player->Position() + CameraOffset());
        // A zero direction has nothing to look along, so a player at rest keeps its last facing.
        if (moveDirection != glm::vec3(0.0f))
            player->SetRotation(Slerp(player->Rotation(), LookRotation(moveDirection), kTurnRate * dt));
        co_await NextFrame();
    }
}

// ----- camera flights ------------------------------------------------------------------------------

void JoyStick::BuyCircleAppear(CinematicTurnOn showPad) { Fly(1, std::move(showPad)); }
void JoyStick::IceCreamAppear() {
    Fly(2, [this] { IceCreamAppearAnimation(); });
}
void JoyStick::SecondZoneAppear(CinematicTurnOn showStations) {
    // The stations' callback may be empty, so it is tested; it runs after the zone's own objects
    // are switched on.
    Fly(3, [this, showStations = std::move(showStations)] {
        SecondZoneAppearAnimation();
        if (showStations) showStations();
    });
}
void JoyStick::BuyCircleAppearSefring(CinematicTurnOn showPad) { Fly(4, std::move(showPad)); }
void JoyStick::BuffAppear() {
    Fly(5, [this] { BuffAppearAnimation(); });
}
void JoyStick::ThirdZoneAppear() {
    Fly(6, [this] { ThirdZoneAppearAnimation(); });
}
void JoyStick::JuiceStandAppear() {
    Fly(7, [this] { JuiceStandAppearAnimation(); });
}

void JoyStick::IceCreamAppearAnimation() { iceCreamObject->SetActive(true); }

void JoyStick::SecondZoneAppearAnimation() {
    secondZoneObject->SetActive(true);
    serfGivePoint->SetActive(true);
}

void JoyStick::BuffAppearAnimation() { buffObject->SetActive(true); }
void JoyStick::ThirdZoneAppearAnimation() { thirdZoneObject->SetActive(true); }
void JoyStick::JuiceStandAppearAnimation() { juiceStandObject->SetActive(true); }

// Markers count from 0 and the calls above use 1 to 7, so the markers' parent needs at least eight
// children; at() throws if one is lacking.
void JoyStick::Fly(int marker, CinematicTurnOn action) {
    FlyTo(cinematicCamPositions.at(static_cast<size_t>(marker)), std::move(action));
}

void JoyStick::FlyTo(Ref<Object> camPosition, CinematicTurnOn action) {
    // The action is stored before the task starts, as the task takes it from this member and not
    // as an argument.
    cinematicTurnOn = std::move(action);
    CinematicAnimationStart(std::move(camPosition));
}

void JoyStick::CinematicAnimationStart(Ref<Object> camPosition) { StartTask(CinematicAnimationCOR(camPosition)); }

Task JoyStick::CinematicAnimationCOR(Ref<Object> camPosition) {
    // The drag ends first, so the player does not walk on out of view. A new press during the
    // flight can still steer.
    FinishDrag();
    // From here on neither EachFrame nor PlayerMoveCOR writes the camera's position, which would
    // undo each step of the flight.
    cinematicAnimation = true;
    const glm::vec3 start = cam->Position();
    // A viewpoint is placed for a 9:16 screen: another shape sees it as it sees the player.
    const glm::vec3 target = camPosition->Position() + CameraOffset() - camToPlayerDistance;
    for (Motion m(kFlightSeconds, TimeBase::kReal); m.Advance(Time());) {
        cam->SetPosition(Lerp(start, target, m.Progress()));
        co_await NextFrame();
    }
    // The action is read only now: an entry point called meanwhile has replaced it.
    if (const CinematicTurnOn action = cinematicTurnOn) action();
    co_await WaitSeconds(kHoldSeconds);
    for (Motion m(kFlightSeconds, TimeBase::kReal); m.Advance(Time());) {
        // The end point is read again every frame because the player may be walking; with a fixed
        // one the camera would jump when the follow resumes.
        cam->SetPosition(Lerp(target, player->Position() + CameraOffset(), m.Progress()));
        co_await NextFrame();
    }
    // Cleared only after the way back, which hands the camera to the follow again.
    cinematicAnimation = false;
}

}  // namespace sunbed
