/*
 * Drives the joystick with queued touches and direct calls, then checks the player, the pad and
 * the camera. Each test builds its own JoyStickScene, whose constructor wires a small world,
 * starts it and runs one frame. Queued touches take effect when frames run, so a test queues
 * input, advances the clock and then reads positions and flags. The later tests start camera
 * flights and check them against frame numbers, at sixty frames a second, comparing the camera
 * with a marker or with the follow position.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "player/JoyStick.h"
#include "tests/stations/StationFixture.h"

namespace sunbed::test {
namespace {

bool Close(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-3f; }

// The joystick panel under a screen canvas, with its pad, knob, finger hint and the money bar beside
// it; the camera; seven viewpoint markers and the five objects that flights reveal.
struct JoyStickScene {
    // Screen and canvas reference get the same size, so a test that wants the canvas to scale has
    // to change the reference afterwards. The joystick's references are filled in before the world
    // starts. Its pad, stick and list of viewpoints are not assigned here: the joystick gets them
    // from the hierarchy, so the nesting built below matters.
    explicit JoyStickScene(glm::vec2 screen = {540, 960}) {
        w.scene.screenSize = screen;
        player = &w.Player({0, 0, 0});
        camera = &w.scene.CreateObject("Main Camera");
        // The player stands at the origin, so this position is also the camera's offset from the
        // player, read back later as camToPlayerDistance (0, 10, -8).
        camera->SetPosition({0, 10, -8});
        camera->Add<Camera>();
        Object& canvas = w.scene.CreateObject("Canvas");
        canvas.Add<UiCanvas>().referenceSize = screen;
        Object& panel = w.scene.CreateObject("JoyStick", &canvas);
        panel.Add<UiPanel>();
        Object& pad = w.scene.CreateObject("Pad", &panel);
        pad.Add<UiImage>();
        w.scene.CreateObject("Stick", &pad).Add<UiImage>();
        pad.SetActive(false);
        moneyBar = &w.scene.CreateObject("Money Bar", &canvas);
        moneyBar->SetLocalPosition({400, 900, 0});
        finger = &w.scene.CreateObject("Finger", &canvas);
        Object& markers = w.scene.CreateObject("Cinematic Positions");
        for (int i = 0; i < 7; ++i)
            w.scene.CreateObject("Marker " + std::to_string(i), &markers).SetPosition({10.0f * i, 20, 0});
        joy = &panel.Add<JoyStick>();
        joy->player = &player->GetObject();
        joy->cam = camera;
        joy->moveSpeed = 6.0f;
        joy->character = player;
        joy->joyStickFinger = finger;
        joy->cinematicCamPositionsParent = &markers;
        // Pointers to the fields let one loop fill them all. The objects start inactive so that
        // ActiveSelf tells whether a flight has revealed them.
        for (auto [field, name] : {std::pair{&joy->iceCreamObject, "Ice Cream"},
                                   {&joy->secondZoneObject, "Second Zone"},
                                   {&joy->serfGivePoint, "Serf Give Point"},
                                   {&joy->buffObject, "Buff"},
                                   {&joy->thirdZoneObject, "Third Zone"}}) {
            *field = &w.scene.CreateObject(name);
            (*field)->SetActive(false);
        }
        w.Start();
        w.Frames(1);
    }

    // Only queues the event, so run a frame before checking its effect. A release needs no
    // position, hence the default.
    void Touch(InputEvent::Type type, glm::vec2 at = {}) { w.scene.QueueInput({type, at}); }
    bool Walking() const { return player->GetObject().Get<Animator>()->GetFlag("IsWalking"); }
    // The position the follow should give the camera. It uses CameraOffset, which is fitted to the
    // screen and longer than camToPlayerDistance, so comparing with the raw distance would fail.
    glm::vec3 Behind() const { return player->GetObject().Position() + joy->CameraOffset(); }
    /// Where a flight to marker `i` holds: the marker seen as the follow sees the player.
    glm::vec3 Marker(int i) const {
        // The subtraction leaves just what the fitting to the screen adds to the scene's own
        // distance. With nothing added, marker 2 would give its own position, (20, 20, 0).
        return joy->cinematicCamPositions[static_cast<size_t>(i)]->Position() + joy->CameraOffset() -
               joy->camToPlayerDistance;
    }

    StationWorld w;
    Character* player;
    Object* camera;
    Object* moneyBar;
    Object* finger;
    JoyStick* joy;
};

using Press = InputEvent::Type;

// The canvas sizes the HUD for every screen: the joystick leaves its own scale and the money bar's
// alone, and reaches as far as its pad is large.
TEST(JoyStick, LeavesTheHudsSizeToTheCanvasAndReachesAsFarAsItsPadIsLarge) {
    for (const glm::vec2 screen : {glm::vec2(600, 800), {540, 960}, {1170, 2532}, {2532, 1170}}) {
        JoyStickScene s(screen);
        // Replaces the matching size set by the fixture, so that the scale factor differs between
        // these screens and the expected reach with it.
        s.joy->GetObject().Parent()->Get<UiCanvas>()->referenceSize = {540, 960};
        s.w.Frames(1);
        const float scale = s.joy->GetObject().Parent()->Get<UiCanvas>()->ScaleFactor();
        EXPECT_EQ(s.joy->GetObject().LocalScale(), glm::vec3(1)) << screen.x;
        EXPECT_EQ(s.moneyBar->LocalScale(), glm::vec3(1)) << screen.x;
        EXPECT_EQ(s.joy->moneyBarScale, glm::vec3(1)) << screen.x;
        s.Touch(Press::Press, {200, 300});
        s.w.Frames(1);
        EXPECT_FLOAT_EQ(s.joy->maxJoyStickDistance, 85.8f * scale) << screen.x;
        EXPECT_EQ(s.joy->camToPlayerDistance, glm::vec3(0, 10, -8));
        EXPECT_EQ(s.joy->cinematicCamPositions.size(), 7u);
    }
}

// The scene's camera is posed for a 9:16 phone. On every screen the follow sees at least as wide a
// strip at the player's feet and the same ground below them; only a wide screen sees wider still.
TEST(JoyStick, TheCameraFollowsFramedForTheScreensShape) {
    // Dividing by the screen size makes views on different resolutions comparable; y is 0 at the
    // bottom edge.
    const auto seen = [](JoyStickScene& s, const glm::vec3& world) {
        const glm::vec3 p = Camera::Main(s.w.scene)->WorldToScreen(world);
        return glm::vec2(p) / s.w.scene.screenSize;  // 0..1 across the screen
    };
    JoyStickScene design;
    design.camera->SetRotation(EulerToQuat({62, 0, 0}));
    // Puts the reference camera at the raw distance, without the fitting to the screen. No frame
    // runs on this scene afterwards, so the follow cannot move it away again.
    design.camera->SetPosition(design.player->GetObject().Position() + design.joy->camToPlayerDistance);
    // The ground at the 9:16 screen's left edge level with the player, and at its bottom edge, as the
    // scene's pose shows them.
    const glm::vec3 edge{-0.5f / (0.5f - seen(design, {-1, 0, 0}).x), 0, 0};
    // Bisects for the z where the ground meets the bottom edge. The first probe is z = -25; a
    // point seen below the screen raises lo, any other lowers hi. Sixty halvings of a range of 50
    // go beyond float precision.
    float lo = -50, hi = 0;
    for (int i = 0; i < 60; ++i) (seen(design, {0, 0, (lo + hi) / 2}).y < 0 ? lo : hi) = (lo + hi) / 2;
    const glm::vec3 bottom{0, 0, hi};
    for (const glm::vec2 screen : {glm::vec2(540, 960), {1170, 2532}, {1080, 2520}, {768, 1024}, {2532, 1170}}) {
        JoyStickScene s(screen);
        // The constructor's frame ran before this tilt, so one more frame is needed for the follow
        // to place the tilted camera.
        s.camera->SetRotation(EulerToQuat({62, 0, 0}));
        s.w.Frames(1);
        EXPECT_TRUE(Close(s.camera->Position(), s.player->GetObject().Position() + s.joy->CameraOffset()));
        EXPECT_GT(glm::length(s.joy->CameraOffset()), glm::length(s.joy->camToPlayerDistance)) << screen.x;
        // The point sat at x = 0 in the reference view, so zero or more means that it is still on
        // the screen.
        EXPECT_GE(seen(s, edge).x, -1e-4f) << "no narrower at the feet, " << screen.x;
        EXPECT_NEAR(seen(s, bottom).y, 0.0f, 1e-3f) << "the same ground below the player, " << screen.x;
    }
}

TEST(JoyStick, PressingAndHoldingShowsThePadAndWalksOnTheSpotWithoutMovingOrTurning) {
    JoyStickScene s;
    const glm::quat heading = s.player->GetObject().Rotation();
    s.Touch(Press::Press, {200, 300});
    s.w.Frames(30);
    EXPECT_TRUE(s.Walking());
    EXPECT_TRUE(s.joy->oneDrag);
    EXPECT_TRUE(s.joy->pad->ActiveSelf() && s.joy->stick->ActiveSelf());
    EXPECT_TRUE(Close(s.joy->pad->Position(), {200, 300, 0}));
    EXPECT_TRUE(Close(s.joy->stick->Position(), {200, 300, 0}));
    // Without a drag there is no direction to walk in, so position and heading must be exactly
    // unchanged after thirty frames, not merely close.
    EXPECT_EQ(s.player->GetObject().Position(), glm::vec3(0));
    EXPECT_EQ(s.player->GetObject().Rotation(), heading);
    EXPECT_TRUE(s.joy->firstTouchDone);
    EXPECT_FALSE(s.finger->ActiveSelf());
}

// The knob stays within its reach, and the speed never depends on how far it is pushed.
TEST(JoyStick, DraggingWalksThePlayerAtItsSpeedTowardsTheKnobAndTheCameraFollows) {
    struct Case {
        glm::vec2 drag;
        glm::vec3 direction;
    };
    // The drag {30, 40} is 50 long, so its direction is (0.6, 0.8), with screen y turned into
    // world z. The second case goes far past the reach and the third barely leaves the centre, yet
    // both must walk at the same speed.
    for (const Case& k : {Case{{30, 40}, {0.6f, 0, 0.8f}}, Case{{2000, 0}, {1, 0, 0}}, Case{{0, -5}, {0, 0, -1}}}) {
        JoyStickScene s;
        const glm::vec2 pad{200, 300};
        s.Touch(Press::Press, pad);
        s.Touch(Press::Drag, pad + k.drag);
        s.w.Frames(1);
        const glm::vec2 knob = glm::length(k.drag) > s.joy->maxJoyStickDistance
                                   ? glm::normalize(k.drag) * s.joy->maxJoyStickDistance
                                   : k.drag;
        EXPECT_TRUE(Close(s.joy->stick->Position(), glm::vec3(pad + knob, 0)));
        EXPECT_TRUE(Close(s.joy->moveDirection, k.direction));
        // Sixty frames are one second, so a speed of 6 ends 6 units out. The frame that handled
        // the touches adds no step; with it the distance would be 6.1.
        s.w.Frames(60);
        EXPECT_TRUE(Close(s.player->GetObject().Position(), k.direction * 6.0f));
        EXPECT_TRUE(Close(s.camera->Position(), s.Behind()));
        EXPECT_TRUE(Close(s.player->GetObject().Forward(), k.direction));
    }
}

TEST(JoyStick, ASecondFingerIsIgnoredAndAnyReleaseEndsTheDrag) {
    JoyStickScene s;
    s.Touch(Press::Press, {200, 300});
    s.Touch(Press::Drag, {200, 400});
    s.w.Frames(10);
    // A second press while the first is held must not move the pad to the new point.
    s.Touch(Press::Press, {400, 600});
    s.w.Frames(1);
    EXPECT_TRUE(Close(s.joy->pad->Position(), {200, 300, 0}));
    s.Touch(Press::Release);
    s.w.Frames(1);
    // Read after the frame that handles the release, so that any later movement shows up as a
    // difference.
    const glm::vec3 stopped = s.player->GetObject().Position();
    EXPECT_FALSE(s.joy->oneDrag);
    EXPECT_FALSE(s.joy->playerMoveCOR);
    EXPECT_FALSE(s.joy->pad->ActiveSelf() || s.joy->stick->ActiveSelf());
    EXPECT_FALSE(s.Walking());
    EXPECT_EQ(s.joy->moveDirection, glm::vec3(0));
    s.w.Frames(30);
    EXPECT_EQ(s.player->GetObject().Position(), stopped);
}

// Calls the handler directly, skipping the press that would start the walk. The direction alone
// must not move the player.
TEST(JoyStick, ADragWithoutAPressSetsTheDirectionButMovesNoOne) {
    JoyStickScene s;
    s.joy->DragHandler({{100, 0}});
    s.w.Frames(30);
    EXPECT_EQ(s.joy->moveDirection, glm::vec3(1, 0, 0));
    EXPECT_EQ(s.player->GetObject().Position(), glm::vec3(0));
}

// ----- camera flights

TEST(CameraFlight, FliesOutInOneAndAHalfSecondsShowsTheThingHoldsTwoAndComesBackInOneAndAHalf) {
    using Entry = std::function<void(JoyStick&, JoyStick::CinematicTurnOn)>;
    // Gives the entries without a parameter the same signature as the others by dropping the
    // action, which is why their cases expect no caller's action.
    const auto own = [](void (JoyStick::*entry)()) { return Entry([entry](JoyStick& j, auto) { (j.*entry)(); }); };
    struct Case {
        Entry entry;
        int marker;
        std::vector<Ref<Object> JoyStick::*> shown;
        int callersActions;  // the flights that show a higher part's things run the caller's action
    };
    const Case cases[] = {
        {&JoyStick::BuyCircleAppear, 1, {}, 1},
        {own(&JoyStick::IceCreamAppear), 2, {&JoyStick::iceCreamObject}, 0},
        {&JoyStick::SecondZoneAppear, 3, {&JoyStick::secondZoneObject, &JoyStick::serfGivePoint}, 1},
        {&JoyStick::BuyCircleAppearSefring, 4, {}, 1},
        {own(&JoyStick::BuffAppear), 5, {&JoyStick::buffObject}, 0},
        {own(&JoyStick::ThirdZoneAppear), 6, {&JoyStick::thirdZoneObject}, 0},
    };
    for (const Case& k : cases) {
        JoyStickScene s;
        int actions = 0;
        // Adds the revealed objects to the actions run, so one number covers both kinds of flight.
        // The second zone's flight, for example, must reach 2 + 1 = 3.
        const auto shown = [&] {
            int n = 0;
            for (auto field : k.shown) n += ((*s.joy).*field)->ActiveSelf() ? 1 : 0;
            return n + actions;
        };
        const int64_t start = s.w.scene.clock.frame;
        k.entry(*s.joy, [&actions] { ++actions; });
        EXPECT_TRUE(s.joy->cinematicAnimation);
        // One and a half seconds are 90 steps. The camera is on the marker at frame 89, not at 88,
        // and the reveal follows at 90. Two seconds of holding end at 210, the way back arrives at
        // 299, and the flag clears at 300.
        s.w.RunTo(start + 88);
        EXPECT_FALSE(Close(s.camera->Position(), s.Marker(k.marker)));
        s.w.RunTo(start + 89);
        EXPECT_TRUE(Close(s.camera->Position(), s.Marker(k.marker))) << k.marker;
        EXPECT_EQ(shown(), 0);
        s.w.RunTo(start + 90);
        EXPECT_EQ(shown(), static_cast<int>(k.shown.size()) + k.callersActions);
        s.w.RunTo(start + 209);
        EXPECT_TRUE(Close(s.camera->Position(), s.Marker(k.marker)));
        s.w.RunTo(start + 210);
        EXPECT_FALSE(Close(s.camera->Position(), s.Marker(k.marker)));
        s.w.RunTo(start + 299);
        EXPECT_TRUE(Close(s.camera->Position(), s.Behind()));
        EXPECT_TRUE(s.joy->cinematicAnimation);
        s.w.RunTo(start + 300);
        EXPECT_FALSE(s.joy->cinematicAnimation);
    }
}

TEST(CameraFlight, TheWayBackEndsBehindWhereverThePlayerWalkedMeanwhile) {
    JoyStickScene s;
    const int64_t start = s.w.scene.clock.frame;
    s.joy->IceCreamAppear();
    // Frame 100 lies in the hold, between 90 and 210, so this press shows that steering still
    // works during a flight.
    s.w.RunTo(start + 100);
    s.Touch(Press::Press, {200, 300});
    s.Touch(Press::Drag, {300, 300});
    s.w.RunTo(start + 200);
    EXPECT_TRUE(Close(s.camera->Position(), s.Marker(2)));  // the camera does not follow during the flight
    s.w.RunTo(start + 299);
    // About 198 frames at 0.1 units each take the player close to x = 20, so a way back aimed at
    // the starting point would miss by far.
    EXPECT_GT(s.player->GetObject().Position().x, 10.0f);
    EXPECT_TRUE(Close(s.camera->Position(), s.Behind()));
    s.w.RunTo(start + 320);
    EXPECT_TRUE(Close(s.camera->Position(), s.Behind()));  // and follows again once it has ended
}

TEST(CameraFlight, StartingWhileThePlayerSteersEndsTheDrag) {
    JoyStickScene s;
    s.Touch(Press::Press, {200, 300});
    s.Touch(Press::Drag, {300, 300});
    s.w.Frames(10);
    // The drag has to end within this call, as the checks below run before another frame. No
    // release is queued, so the later frames also show that the old touch does not resume the
    // walk.
    s.joy->BuffAppear();
    EXPECT_FALSE(s.joy->oneDrag);
    EXPECT_FALSE(s.joy->pad->ActiveSelf());
    EXPECT_FALSE(s.Walking());
    const glm::vec3 stopped = s.player->GetObject().Position();
    s.w.Frames(30);
    EXPECT_EQ(s.player->GetObject().Position(), stopped);
}

}  // namespace
}  // namespace sunbed::test
