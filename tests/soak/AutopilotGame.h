#pragma once

// A headless autopilot game that saves into a folder of its own under the temp folder; the folder and
// its log go with the game.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/run/Game.h"

namespace sunbed {

class AutopilotGame {
public:
    /// `options` holds what the caller chooses (the seed, a screen size, a rest); the folder, the log
    /// and the headless autopilot are set here. `name` tells the folders of different programs apart.
    AutopilotGame(const std::string& name, RunOptions options)
        : folder_(std::filesystem::temp_directory_path().string() + "/sunbed-" + name + "-" +
                  std::to_string(::getpid())) {
        std::filesystem::remove_all(folder_);
        options.headless = true;
        options.autopilot = true;
        options.saveDir = folder_;
        options.log = folder_ + ".log";
        game_ = std::make_unique<Game>(options);
        game_->Load();
    }
    ~AutopilotGame() {
        std::filesystem::remove_all(folder_);
        std::filesystem::remove(folder_ + ".log");
    }
    AutopilotGame(const AutopilotGame&) = delete;
    AutopilotGame& operator=(const AutopilotGame&) = delete;

    Game* operator->() const { return game_.get(); }

private:
    std::string folder_;
    std::unique_ptr<Game> game_;
};

}  // namespace sunbed
