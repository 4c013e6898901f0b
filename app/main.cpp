#include <cstdio>
#include <exception>

#include "app/run/CommandLine.h"
#include "app/run/Game.h"
#include "app/run/HeadlessRunner.h"
#ifdef SUNBED_HEADLESS_PROGRAM
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#else
#include "app/screen/WindowedRunner.h"
#include "app/window/Window.h"
#endif

namespace {
// Bad data, files that cannot be written and a window with no display are for the user to mend (2);
// anything else is a fault of ours (1).
int ExitStatusOf(const std::exception& e) {
    using namespace sunbed;
    bool usersToMend = dynamic_cast<const SceneError*>(&e) || dynamic_cast<const DataError*>(&e) ||
                       dynamic_cast<const OutputError*>(&e);
#ifndef SUNBED_HEADLESS_PROGRAM
    usersToMend = usersToMend || dynamic_cast<const NoDisplayError*>(&e);
#endif
    return usersToMend ? 2 : 1;
}

#ifdef SUNBED_HEADLESS_PROGRAM
// The window program sits beside this one; it gets the very same arguments. Returns only if it cannot start.
int RunInTheWindowProgram(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = (error ? std::filesystem::path(argv[0]) : self).parent_path() / "sunbed-window";
    execv(program.c_str(), argv);
    std::fprintf(stderr, "sunbed: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
#endif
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
#ifdef SUNBED_HEADLESS_PROGRAM
    if (!command.options.headless) return RunInTheWindowProgram(argv);
#endif
    try {
        Game game(command.options);
        game.Load();
#ifdef SUNBED_HEADLESS_PROGRAM
        return RunHeadless(game);
#else
        return command.options.headless ? RunHeadless(game) : RunWindowed(game);
#endif
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sunbed: %s\n", e.what());
        return ExitStatusOf(e);
    }
}
