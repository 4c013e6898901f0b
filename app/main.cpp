#include <cstdio>
#include <exception>

#include "app/run/CommandLine.h"
#include "app/run/Game.h"
#include "app/run/HeadlessRunner.h"
#include "app/screen/WindowedRunner.h"
#include "app/window/Window.h"

namespace {
// Bad data, files that cannot be written and a window with no display are for the user to mend (2);
// anything else is a fault of ours (1).
int ExitStatusOf(const std::exception& e) {
    using namespace sunbed;
    const bool usersToMend = dynamic_cast<const SceneError*>(&e) || dynamic_cast<const DataError*>(&e) ||
                             dynamic_cast<const OutputError*>(&e) || dynamic_cast<const NoDisplayError*>(&e);
    return usersToMend ? 2 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace sunbed;
    const CommandLineResult command = ParseCommandLine(argc, argv);
    if (command.kind == CommandLineResult::Kind::Help) {
        std::printf("%s", command.message.c_str());
        return 0;
    }
    if (command.kind == CommandLineResult::Kind::Error) {
        std::fprintf(stderr, "sunbed: %s\n", command.message.c_str());
        return 2;
    }
    if (command.options.headless && !command.options.seconds && command.options.input.empty()) {
        std::fprintf(stderr, "sunbed: a headless run needs --seconds or an --input file that quits\n");
        return 2;
    }
    try {
        Game game(command.options);
        game.Load();
        return command.options.headless ? RunHeadless(game) : RunWindowed(game);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sunbed: %s\n", e.what());
        return ExitStatusOf(e);
    }
}
