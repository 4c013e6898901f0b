#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace sunbed {

/// What the command line asked for.
struct RunOptions {
    std::string scene;     ///< scene file; the default scene when empty
    std::string saveDir;   ///< where the save store lives; the user's data folder when empty
    bool newGame = false;  ///< start new, keeping the saved game aside
    uint32_t seed = 1;
    int width = 540;
    int height = 960;
    /// Pixels that the notch, the rounded corners and the home indicator take from the screen's
    /// edges: top, right, bottom, left.
    std::array<int, 4> safeArea{0, 0, 0, 0};
    bool headless = false;
    int fps = 60;                   ///< frames per second of the fixed step of headless runs
    std::optional<double> seconds;  ///< end after this much game time
    std::string input;              ///< JSON-lines file of touch and app events
    bool autopilot = false;
    /// Run times, from and to, during which the autopilot lets go and plays nothing.
    std::optional<std::pair<double, double>> autopilotRest;
    /// The wall-clock time at the launch, in seconds since 1970, running on with the game's time; the
    /// system's clock when empty.
    std::optional<int64_t> now;
    std::string stateOut;  ///< where the state dump goes at the end
    std::string screenshot;
    std::string log;
};

}  // namespace sunbed
