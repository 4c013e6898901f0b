/*
 * Turns the program's arguments into a RunOptions, or into a help text or a one-line error. CLI11
 * does the first pass, writing simple values straight into the options and the others into local
 * variables. Those locals are then checked and copied over one by one, and the first check that
 * fails ends the parse with its message. The order counts for the size, which must be read before
 * the safe area that is measured against it. Output files are not opened here; only their folders
 * are looked up.
 */
#include "app/run/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "app/run/InputScript.h"

namespace sunbed {

namespace {
// SDL refuses a larger window; a headless screen keeps the same bound.
constexpr int kLargestSide = 16384;

// At most five digits a side keep stoi far from overflow; 0 and 16385 match the pattern but are
// refused by the range. The outputs may already be overwritten when it returns false, so the
// caller must give up then.
bool ParseSize(const std::string& text, int& width, int& height) {
    static const std::regex pattern(R"(([0-9]{1,5})x([0-9]{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    width = std::stoi(m[1]);
    height = std::stoi(m[2]);
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

// Insets leave a part of the screen to play on.
bool ParseSafeArea(const std::string& text, const RunOptions& o, std::array<int, 4>& insets) {
    static const std::regex pattern(R"(([0-9]{1,5}),([0-9]{1,5}),([0-9]{1,5}),([0-9]{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    for (size_t i = 0; i < insets.size(); ++i) insets[i] = std::stoi(m[i + 1]);
    // Opposite insets are summed and must stay strictly below the side: 141 + 102 = 243 leaves 717
    // of 960 rows, while a sum of 960 is refused.
    return insets[0] + insets[2] < o.height && insets[1] + insets[3] < o.width;
}

// Files written at the end of a run: a missing folder is found now, not after the whole run has played.
std::string MissingFolder(const std::string& file) {
    // An empty result means there is nothing to report: no file was asked for, or its folder
    // exists.
    if (file.empty()) return {};
    std::string folder = std::filesystem::path(file).parent_path().string();
    // A bare name such as shot.png has no parent path and goes into the working directory.
    if (folder.empty()) folder = ".";
    // With an error code is_directory returns false instead of throwing, so a folder that cannot
    // be examined is reported as missing.
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? std::string() : folder;
}
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    RunOptions& o = result.options;
    CLI::App app("Sunbed: run a beach resort.", "sunbed");
    std::string size, safeArea;
    double seconds = 0.0;
    app.add_option("--scene", o.scene, "scene file (default: the resort)");
    app.add_option("--save-dir", o.saveDir, "folder of the save store (default: the user's data folder)");
    app.add_flag("--new-game", o.newGame, "start a new game; the saved one is kept aside, not deleted");
    app.add_option("--seed", o.seed, "seed of the random generator");
    app.add_option("--size", size, "screen size in pixels, WxH (default 540x960)");
    app.add_option("--safe-area", safeArea,
                   "TOP,RIGHT,BOTTOM,LEFT: pixels of the screen's edges that the notch, rounded corners and "
                   "home indicator take (default 0,0,0,0)");
    app.add_flag("--headless", o.headless, "run with no window, at a fixed time step");
    app.add_option("--fps", o.fps, "frames per second of the fixed step (default 60)");
    app.add_option("--seconds", seconds, "end after this much game time");
    app.add_option("--input", o.input, "JSON-lines file of touch and app events");
    app.add_flag("--autopilot", o.autopilot, "let the autopilot play");
    std::string rest;
    app.add_option("--autopilot-rest", rest, "FROM:TO, seconds of run time in which the autopilot plays nothing");
    int64_t now = 0;
    app.add_option("--now", now, "the wall-clock time at the launch, in seconds since 1970 (default: the system's)");
    app.add_option("--state-out", o.stateOut, "write the state dump here at the end");
    app.add_option("--screenshot", o.screenshot, "write the last frame here as PNG");
    app.add_option("--log", o.log, "write the debug log here (default: standard error)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught before the general handler,
        // or --help would come out as an error.
        result.kind = CommandLineResult::Kind::Help;
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.kind = CommandLineResult::Kind::Error;
        result.message = e.what();
        return result;
    }
    auto fail = [&](std::string reason) {
        result.kind = CommandLineResult::Kind::Error;
        result.message = std::move(reason);
        return result;
    };
    // Without --size the defaults in RunOptions stand, and the safe area below is checked against
    // those.
    if (!size.empty() && !ParseSize(size, o.width, o.height))
        return fail("--size: expected WxH in pixels, such as 540x960, each from 1 to " + std::to_string(kLargestSide) +
                    ", not \"" + size + "\"");
    if (!safeArea.empty() && !ParseSafeArea(safeArea, o, o.safeArea))
        return fail(
            "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT in pixels, such as 141,0,102,0, leaving part of the "
            "screen, not \"" +
            safeArea + "\"");
    if (o.fps < 1 || o.fps > 1000) return fail("--fps: expected a whole number from 1 to 1000");
    // The count tells a given 0 from an absent option, which leaves o.seconds unset and the run
    // without a time limit. The negated range test also refuses NaN.
    if (app.count("--seconds")) {
        if (!(seconds >= 0.0 && seconds <= InputScript::kMaxSeconds))
            return fail("--seconds: expected a number of seconds from 0 to 1e7");
        o.seconds = seconds;
    }
    // Only the window draws: a headless run has no picture to write.
    if (o.headless && !o.screenshot.empty())
        return fail(
            "--screenshot: a headless run draws no picture; run with a window (SDL_VIDEODRIVER=offscreen "
            "needs no display)");
    if (app.count("--autopilot-rest")) {
        double from = 0.0, to = 0.0;
        char colon = 0, extra = 0;
        // Exactly three conversions must succeed: 400:1500 gives three, 400:1500s gives four
        // because the last %c catches the trailing letter, and 400 alone gives one.
        const bool read = std::sscanf(rest.c_str(), "%lf%c%lf%c", &from, &colon, &to, &extra) == 3 && colon == ':';
        if (!read || !(from >= 0.0 && from < to && to <= InputScript::kMaxSeconds))
            return fail("--autopilot-rest: expected FROM:TO in seconds, such as 400:1500, FROM below TO, not \"" +
                        rest + "\"");
        o.autopilotRest = std::pair{from, to};
    }
    if (app.count("--now")) {
        if (now < 0) return fail("--now: expected whole seconds since 1970, 0 or more");
        o.now = now;
    }
    for (const auto& [flag, file] :
         {std::pair{"--state-out", o.stateOut}, {"--screenshot", o.screenshot}, {"--log", o.log}})
        if (const std::string folder = MissingFolder(file); !folder.empty())
            return fail(std::string(flag) + ": no folder \"" + folder + "\" to write into");
    return result;
}

}  // namespace sunbed
