#include "app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/GlRenderer.h"
#include "app/Hud.h"
#include "app/InputMapper.h"
#include "app/PicturesFolder.h"
#include "app/Screenshot.h"
#include "app/SoundOutput.h"
#include "app/Window.h"

namespace sunbed {

namespace {

constexpr double kLongestStep = 0.1;  // a slow frame never moves the game further than this

// The window's loop: 1. events, 2. the frame's time, 3. the game's frame with rendering,
// 4. the HUD, 5. screenshots, 6. the picture on the screen.
class WindowedRun {
public:
    explicit WindowedRun(Game& game)
        : game_(game),
          scene_(game.GetScene()),
          window_("Sunbed", game.Options().width, game.Options().height),
          hud_(window_),
          renderer_(scene_.AddSystem<GlRenderer>(scene_, window_.GlslVersion(), &hud_.Layer())) {
        scene_.rendering = true;
        InstallSoundOutput(scene_);
        FitScreen();
    }

    int Run() {
        auto last = std::chrono::steady_clock::now();
        bool quitting = false;
        while (!quitting) {
            quitting = PollEvents();
            if (input_.Minimised() && !quitting) {
                SDL_WaitEventTimeout(nullptr, 100);  // the clock stands still while minimised
                last = std::chrono::steady_clock::now();
                continue;
            }
            const auto now = std::chrono::steady_clock::now();
            const double step = std::min(std::chrono::duration<double>(now - last).count(), kLongestStep);
            last = now;
            FitScreen();
            hud_.BeginFrame();
            game_.Frame(step);
            hud_.EndFrame(scene_);
            quitting = quitting || game_.TimeIsUp() || game_.QuitRequested();
            if (screenshotNow_) TakeScreenshot();
            if (quitting && !game_.Options().screenshot.empty()) WriteScreenshotTo(game_.Options().screenshot);
            window_.Swap();
        }
        game_.Finish();  // closing the window saves like any other end of the run
        return 0;
    }

    ~WindowedRun() {
        // The scene outlives the window: its renderer lets go of the GL context first.
        scene_.rendering = false;
        renderer_.Release();
    }

private:
    bool PollEvents() {
        std::vector<InputEvent> events;
        bool quit = false;
        input_.SetUiCapturesPointer(hud_.WantsPointer());
        input_.SetUiCapturesKeys(hud_.WantsKeyboard());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            hud_.ProcessEvent(e);
            switch (input_.Map(e, events)) {
                case WindowCommand::Quit:
                    quit = true;
                    break;
                case WindowCommand::ToggleSettings:
                    hud_.ToggleSettings();
                    break;
                case WindowCommand::ToggleFullscreen:
                    window_.ToggleFullscreen();
                    break;
                case WindowCommand::ToggleInspector:
                    hud_.ToggleInspector();
                    break;
                case WindowCommand::Screenshot:
                    screenshotNow_ = true;
                    break;
                case WindowCommand::Resized:
                    FitScreen();
                    break;
                case WindowCommand::None:
                    break;
            }
        }
        for (const InputEvent& event : events) scene_.QueueInput(event);
        return quit;
    }

    // The window's size is read every frame: going fullscreen and back does not always announce itself.
    void FitScreen() {
        const glm::ivec2 size = window_.DrawableSize();
        if (size == fitted_) return;
        fitted_ = size;
        const PlayArea area = PlayArea::In(size);
        scene_.screenSize = glm::vec2(area.size);
        input_.SetScreen(size, area, window_.PixelScale());
        renderer_.SetPlayArea(area, size);
        hud_.Layer().SetPlayArea(area, size);
    }

    bool WriteScreenshotTo(const std::string& path) {
        screenshotNow_ = false;
        if (WriteScreenshot(path, window_.DrawableSize())) return true;
        std::fprintf(stderr, "sunbed: cannot write %s\n", path.c_str());
        return false;
    }

    // The screenshot key: a picture in the user's pictures folder, and a note that names it.
    void TakeScreenshot() {
        const std::string folder = PicturesFolder(ReadEnvironment);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = ScreenshotPath(folder);
        hud_.ShowNote(WriteScreenshotTo(path) ? "Screenshot saved: " + path : "Cannot write " + path);
    }

    Game& game_;
    Scene& scene_;
    Window window_;
    Hud hud_;
    GlRenderer& renderer_;
    InputMapper input_;
    bool screenshotNow_ = false;
    glm::ivec2 fitted_{0};
};

}  // namespace

int RunWindowed(Game& game) {
    WindowedRun run(game);
    return run.Run();
}

}  // namespace sunbed
