#include "app/web/BrowserRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/render/RenderScale.h"
#include "app/screen/GameScreen.h"
#include "app/web/Page.h"
#include "audio/SettingsMenu.h"
#include "audio/Vibration.h"
#include "platform/scene/StateDump.h"

namespace sunbed {

namespace {

constexpr double kLongestStep = 0.1;  // as on the desktop: a slow frame never moves the game further
constexpr double kFirstStep = 1.0 / 60;

bool IsFocusOrVisibility(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

// The canvas as the render scale sees it: its CSS size and the device's own ratio (SDL asks for
// the game's ratio instead, through web/render-scale.js).
RenderScale PageScale() {
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    const double device = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
    return RenderScale::For(glm::vec2(width, height), static_cast<float>(device));
}

// The browser's loop: each animation frame runs 1. events, 2. the game's frame with rendering,
// 3. the HUD, 4. the save folder's write-back. The browser shows the canvas when the frame returns.
class BrowserRun {
public:
    explicit BrowserRun(std::unique_ptr<Game> game)
        : game_(std::move(game)),
          scene_(game_->GetScene()),
          screen_(*game_, PageScale().multisample ? RenderScale::kSamples : 0) {}

    void Start() {
        if (Vibration* vibration = Vibration::s.get())
            Vibration::buzzed.Listen(*vibration, [](int32_t milliseconds) { page::Vibrate(milliseconds); });
        emscripten_set_visibilitychange_callback(this, false, &BrowserRun::OnVisibilityChange);
        emscripten_request_animation_frame_loop(&BrowserRun::OnAnimationFrame, this);
    }

    std::string StateJson() const { return DumpState(scene_).dump(); }

private:
    // A fault in a frame ends the game with its reason on the page, as the desktop's ends the program.
    static EM_BOOL OnAnimationFrame(double milliseconds, void* self) {
        try {
            static_cast<BrowserRun*>(self)->AnimationFrame(milliseconds);
            return EM_TRUE;
        } catch (const std::exception& e) {
            page::ShowFailure(e.what());
            return EM_FALSE;
        }
    }

    static EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        static_cast<BrowserRun*>(self)->SetHidden(event->hidden);
        return EM_FALSE;
    }

    void AnimationFrame(double milliseconds) {
        if (hidden_) return;  // a paused game stands still, should the browser keep sending frames
        const double step = lastFrame_ < 0 ? kFirstStep : std::min((milliseconds - lastFrame_) / 1000.0, kLongestStep);
        lastFrame_ = milliseconds;
        Frame(step);
        if (!shown_) {
            shown_ = true;
            page::ShowGame();
        }
    }

    void Frame(double step) {
        PollEvents();
        screen_.Fit();
        scene_.safeArea = page::SafeArea();
        screen_.hud.BeginFrame();
        game_->Frame(step);
        screen_.hud.EndFrame(scene_);
        page::SyncSaveFolder();
    }

    // A hidden page gets no animation frames, so its pause (and the save that the pause writes)
    // runs in a frame of its own, at once, in which no time passes.
    void SetHidden(bool hidden) {
        if (hidden == hidden_) return;
        hidden_ = hidden;
        std::vector<InputEvent> events;
        if (hidden) screen_.input.EndPointer(events);  // a touch that was on must not keep the player walking
        events.push_back({hidden ? InputEvent::Type::Pause : InputEvent::Type::Resume, {}});
        for (const InputEvent& event : events) scene_.QueueInput(event);
        if (hidden)
            Frame(0.0);
        else
            lastFrame_ = -1;  // the time spent hidden is no game time
        screen_.sound.SetHeld(hidden);
    }

    // The page's visibility is the app's focus; a page is never quit from inside, nor has it a screenshot key.
    void PollEvents() {
        screen_.PollEvents([](const SDL_Event& e) { return IsFocusOrVisibility(e) || e.type == SDL_QUIT; });
    }

    std::unique_ptr<Game> game_;
    Scene& scene_;
    GameScreen screen_;
    double lastFrame_ = -1;
    bool shown_ = false;
    bool hidden_ = false;
};

// The page runs one game for as long as it is open.
std::unique_ptr<BrowserRun> running;

}  // namespace

void RunInBrowser(std::unique_ptr<Game> game) {
    running = std::make_unique<BrowserRun>(std::move(game));
    running->Start();
}

void ShowStorageNote() {
    if (SettingsMenu* menu = SettingsMenu::s.get()) menu->ShowStorageNote();
}

std::string BrowserStateJson() { return running ? running->StateJson() : "null"; }

}  // namespace sunbed

// SDL sizes the canvas by the device pixel ratio, at its creation and at every resize: the page
// answers with this one, so that the budget holds after a turn of the phone too.
extern "C" EMSCRIPTEN_KEEPALIVE double sunbed_render_ratio(double cssWidth, double cssHeight, double deviceRatio) {
    return sunbed::RenderScale::For(glm::vec2(cssWidth, cssHeight), static_cast<float>(deviceRatio)).ratio;
}
