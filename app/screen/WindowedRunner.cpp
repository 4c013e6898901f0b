#include "app/screen/WindowedRunner.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "app/render/Screenshot.h"
#include "app/screen/GameScreen.h"
#include "app/window/PicturesFolder.h"

namespace sunbed {

namespace {

constexpr double kLongestStep = 0.1;  // a slow frame never moves the game further than this

// The window's loop: 1. events, 2. the frame's time, 3. the game's frame with rendering,
// 4. the HUD, 5. screenshots, 6. the picture on the screen.
class WindowedRun {
public:
    explicit WindowedRun(Game& game) : game_(game), screen_(game) {}

    int Run() {
        auto last = std::chrono::steady_clock::now();
        bool quitting = false;
        std::string screenshotFault;
        while (!quitting) {
            quitting = PollEvents();
            screen_.sound.SetHeld(screen_.input.Minimised());
            if (screen_.input.Minimised() && !quitting) {
                SDL_WaitEventTimeout(nullptr, 100);  // the clock, and the music, stand still while minimised
                last = std::chrono::steady_clock::now();
                continue;
            }
            const auto now = std::chrono::steady_clock::now();
            const double step = std::min(std::chrono::duration<double>(now - last).count(), kLongestStep);
            last = now;
            screen_.Fit();
            screen_.hud.BeginFrame();
            game_.Frame(step);
            screen_.hud.EndFrame(game_.GetScene());
            quitting = quitting || game_.TimeIsUp() || game_.QuitRequested();
            if (screenshotNow_) TakeScreenshot();
            if (quitting && !Screenshot().empty()) screenshotFault = WriteScreenshot(Screenshot(), DrawableSize());
            screen_.window.Swap();
        }
        game_.Finish();  // closing the window saves like any other end of the run
        if (!screenshotFault.empty())
            throw OutputError(Screenshot() + ": cannot write the screenshot (" + screenshotFault + ")");
        return 0;
    }

private:
    bool PollEvents() {
        bool quit = false;
        for (const WindowCommand command : screen_.PollEvents()) {
            if (command == WindowCommand::Quit) quit = true;
            if (command == WindowCommand::Screenshot) screenshotNow_ = true;
        }
        return quit;
    }

    const std::string& Screenshot() const { return game_.Options().screenshot; }
    glm::ivec2 DrawableSize() const { return screen_.window.DrawableSize(); }

    // The screenshot key: a picture in the user's pictures folder, and a note that names it.
    void TakeScreenshot() {
        screenshotNow_ = false;
        const std::string folder = PicturesFolder(ReadEnvironment);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = ScreenshotPath(folder);
        const std::string fault = WriteScreenshot(path, DrawableSize());
        screen_.hud.ShowNote(fault.empty() ? "Screenshot saved: " + path : "Cannot write " + path + ": " + fault);
    }

    Game& game_;
    GameScreen screen_;
    bool screenshotNow_ = false;
};

}  // namespace

int RunWindowed(Game& game) {
    WindowedRun run(game);
    return run.Run();
}

}  // namespace sunbed
