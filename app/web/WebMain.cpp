// The program in the browser: the page passes the command line (web/page/index.html); the game
// then runs on the browser's animation frames, after main has returned. A page opened with
// ?headless loads the game with no canvas or sound, for benchmarks to run frames of it.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "app/run/CommandLine.h"
#include "app/run/Game.h"
#include "app/web/BrowserRunner.h"
#include "app/web/Page.h"

namespace {

int Fail(const std::string& reason) {
    sunbed::page::ShowFailure(reason);
    return 2;
}

std::unique_ptr<sunbed::Game> headless;

}  // namespace

// The page's calls: its test hooks, and what it learns from the browser.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* sunbed_state_json() { return strdup(sunbed::BrowserStateJson().c_str()); }

// The browser would not promise to keep the site's storage (web/storage.js asks it).
EMSCRIPTEN_KEEPALIVE void sunbed_save_may_be_cleared() { sunbed::ShowStorageNote(); }

// Runs frames of the headless game at its fixed step and returns the milliseconds they took.
EMSCRIPTEN_KEEPALIVE double sunbed_headless_frames(int frames) {
    if (!headless) return -1.0;
    const double step = 1.0 / headless->Options().fps;
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) headless->Frame(step);
    return emscripten_get_now() - start;
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace sunbed;
    const CommandLineResult command = ParseCommandLine(argc, argv);
    if (command.kind != CommandLineResult::Kind::Run) return Fail(command.message);
    try {
        auto game = std::make_unique<Game>(command.options);
        game->Load();
        if (command.options.headless) {
            headless = std::move(game);
            page::ReportHeadlessGame();
        } else {
            RunInBrowser(std::move(game));
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
