// The program in the browser: the page passes the command line (web/page/index.html); the game
// then runs on the browser's animation frames, after main has returned.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/web/BrowserRunner.h"

namespace {

EM_JS(void, PageShowsFailure, (const char* reason), {
    if (Module.onFailure) Module.onFailure(UTF8ToString(reason));
});

int Fail(const std::string& reason) {
    PageShowsFailure(reason.c_str());
    return 2;
}

}  // namespace

// The page's test hooks.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* sunbed_state_json() { return strdup(sunbed::BrowserStateJson().c_str()); }

EMSCRIPTEN_KEEPALIVE double sunbed_headless_frames(int frames) { return sunbed::RunBrowserFramesHeadless(frames); }

}  // extern "C"

int main(int argc, char** argv) {
    using namespace sunbed;
    const CommandLineResult command = ParseCommandLine(argc, argv);
    if (command.kind != CommandLineResult::Kind::Run) return Fail(command.message);
    try {
        auto game = std::make_unique<Game>(command.options);
        game->Load();
        RunInBrowser(std::move(game));
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
