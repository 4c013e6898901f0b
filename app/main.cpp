#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"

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
        try {
            game.Load();
        } catch (const SceneError& e) {
            std::fprintf(stderr, "sunbed: %s\n", e.what());
            return 2;
        }
        return command.options.headless ? RunHeadless(game) : RunWindowed(game);
    } catch (const SceneError& e) {
        std::fprintf(stderr, "sunbed: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sunbed: %s\n", e.what());
        return 1;
    }
}
