/*
 * Feeds hand-made SDL events to the input mapper and compares what comes out. An event can have
 * two results: input events for the game, appended to a list, and a window command, returned by
 * the call. The fixture's helpers fill in the SDL structures, and Taken turns the list into short
 * strings and empties it. Most of the tests turn on which source owns the single touch: mouse,
 * finger or keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/InputMapper.h"

namespace sunbed {
namespace {

// A 540x960 window on a screen with two drawable pixels per window unit.
struct WindowInput : ::testing::Test {
    InputMapper input;
    std::vector<InputEvent> events;
    WindowInput() { input.SetScreen({1080, 1920}, PlayArea::In({1080, 1920}), {2, 2}); }

    WindowCommand Send(const SDL_Event& e) { return input.Map(e, events); }
    // SDL_Event is a union, so motion and button events must fill different members. The which
    // field tells a real mouse from the one SDL makes up for a touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    // Finger positions are fractions of the window, from 0 to 1 with y downwards, unlike the
    // mouse's window units.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    WindowCommand Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.sym = key;
        return Send(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Send(e);
    }
    std::vector<std::string> Taken() {
        std::vector<std::string> out;
        // Indexed by the event type's number, so the order must match the enum. The first three
        // carry a position, which is cut to whole pixels, not rounded.
        const char* names[] = {"press", "drag", "release", "pause", "resume", "quit"};
        for (const InputEvent& e : events) {
            std::string s = names[static_cast<int>(e.type)];
            if (e.type <= InputEvent::Type::Release)
                s += " " + std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y));
            out.push_back(s);
        }
        // Emptying the list makes the next call tell only what came after this one.
        events.clear();
        return out;
    }
};

using Events = std::vector<std::string>;

TEST_F(WindowInput, TheMouseDragsInDrawablePixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // hovering is no touch
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    // Window units are doubled and y is turned over: x = 150 * 2 = 300, y = 1920 - 800 * 2 = 320.
    Mouse(SDL_MOUSEMOTION, 150, 800);
    Mouse(SDL_MOUSEBUTTONUP, 150, 800);
    EXPECT_EQ(Taken(), (Events{"press 200,120", "drag 300,320", "release 300,320"}));
}

TEST_F(WindowInput, OneFingerAtATimeAndItsMouseEchoIsIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.75f);
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 720, SDL_TOUCH_MOUSEID);
    // Finger 7 holds the touch until it lifts, so finger 8 leaves no trace, not even its release.
    // The press of finger 7 lands at 0.5 * 1080 = 540 and 1920 * (1 - 0.75) = 480.
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    EXPECT_EQ(Taken(), (Events{"press 540,480", "drag 270,960", "release 270,960"}));
}

TEST_F(WindowInput, ArrowsAndWasdDriveAVirtualTouchFromAFixedPoint) {
    Key(SDL_KEYDOWN, SDLK_UP);  // press at (540, 576), drag straight up by a fifth of the width
    // The drag keeps its length of 216 on the diagonal: each axis gets 216 * 0.707 = 152.7, giving
    // 692.7 and 728.7, cut to 692 and 728. Straight right it is 540 + 216 = 756.
    Key(SDL_KEYDOWN, SDLK_d);   // up and right
    Key(SDL_KEYUP, SDLK_UP);    // right only
    Key(SDL_KEYUP, SDLK_d);
    EXPECT_EQ(Taken(), (Events{"press 540,576", "drag 540,792", "drag 692,728", "drag 756,576", "release 540,576"}));
}

TEST_F(WindowInput, KeysWaitWhileAFingerIsDown) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // The key is pressed and let go while the finger still holds the touch, so neither a drag nor
    // a release may appear.
    Key(SDL_KEYDOWN, SDLK_LEFT);
    Key(SDL_KEYUP, SDLK_LEFT);
    EXPECT_EQ(Taken(), (Events{"press 540,960"}));
}

TEST_F(WindowInput, LosingFocusEndsTheDragAndPausesUntilFocusReturns) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // The release comes before the pause and at the last known position, so the game is not left
    // with a touch that never ends.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Mouse(SDL_MOUSEMOTION, 120, 100);  // the lost drag sends nothing more
    Mouse(SDL_MOUSEBUTTONUP, 120, 100);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Taken(), (Events{"press 200,1720", "release 200,1720", "pause", "resume"}));
}

TEST_F(WindowInput, MinimisingPausesOnceAndStopsTheClockUntilRestored) {
    Window(SDL_WINDOWEVENT_MINIMIZED);
    // Being minimised and lacking focus are two separate reasons to pause. The second adds no new
    // pause event, and resume is sent only once both are gone.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(input.Minimised());
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(input.Minimised());
    EXPECT_TRUE(input.Paused()) << "still without focus";
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Taken(), (Events{"pause", "resume"}));
}

TEST_F(WindowInput, AClickThatTheHudTakesNeverReachesTheGame) {
    input.SetUiCapturesPointer(true);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // The release must be swallowed with its press, or the game would see the end of a touch that
    // never began.
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(WindowInput, TypingIntoTheHudSteersNothingButItsKeysStillWork) {
    Key(SDL_KEYDOWN, SDLK_w);
    input.SetUiCapturesKeys(true);
    // Without the capture this key would turn the drag towards the upper left. The W key went down
    // before the capture, so its release must still get through to end the touch.
    Key(SDL_KEYDOWN, SDLK_a);
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_F1), WindowCommand::ToggleInspector);
    Key(SDL_KEYUP, SDLK_w);
    EXPECT_EQ(Taken(), (Events{"press 540,576", "drag 540,792", "release 540,576"}));
}

TEST_F(WindowInput, FunctionKeysAndClosingBecomeWindowCommands) {
    struct Case {
        SDL_Keycode key;
        WindowCommand command;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, WindowCommand::ToggleSettings},
                          Case{SDLK_F11, WindowCommand::ToggleFullscreen}, Case{SDLK_F12, WindowCommand::Screenshot},
                          Case{SDLK_F1, WindowCommand::ToggleInspector}, Case{SDLK_q, WindowCommand::None}})
        EXPECT_EQ(Key(SDL_KEYDOWN, c.key), c.command) << SDL_GetKeyName(c.key);
    // Commands come from the key going down; if letting go gave one too, a single tap would toggle
    // the settings twice.
    EXPECT_EQ(Key(SDL_KEYUP, SDLK_ESCAPE), WindowCommand::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), WindowCommand::Quit);
    EXPECT_TRUE(Taken().empty());
}

}  // namespace
}  // namespace sunbed

namespace sunbed {
namespace {

// The HUD keeps to the screen's corners and the camera frames any aspect: every window plays whole.
TEST(PlayArea, EveryWindowIsUsedWhole) {
    // The empty window is included: it must give an empty area.
    for (const glm::ivec2 window : {glm::ivec2(540, 960), {1080, 2340}, {1000, 500}, {1920, 1080}, {0, 0}}) {
        const PlayArea area = PlayArea::In(window);
        EXPECT_EQ(area.origin, glm::ivec2(0)) << window.x << "x" << window.y;
        EXPECT_EQ(area.size, window) << window.x << "x" << window.y;
    }
}

TEST_F(WindowInput, InAWideWindowTouchesArePositionsInTheWholeWindow) {
    input.SetScreen({1000, 500}, PlayArea::In({1000, 500}), {1, 1});
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 250);
    // The mouse button is still down, so the finger is ignored even though it points to the same
    // spot. The release at the window's top-left then gives y = 500 - 0 = 500.
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    EXPECT_EQ(Taken(), (Events{"press 500,250", "release 0,500"})) << "the top-left corner is the left edge's top";
}

}  // namespace
}  // namespace sunbed
