#include "app/run/Game.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/autopilot/Autopilot.h"
#include "app/demo/DemoComponents.h"
#include "app/run/PlayArea.h"
#include "app/run/ScreenReport.h"
#include "persistence/WallClock.h"
#include "platform/core/FileBytes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/StateDump.h"
#include "resort/Resort.h"

namespace sunbed {

Game::Game(const RunOptions& options) : options_(options), scene_(std::make_unique<Scene>(options.seed)) {
    scene_->screenSize = glm::vec2(PlayArea::In({options.width, options.height}).size);
    const auto& [top, right, bottom, left] = options.safeArea;
    scene_->safeArea = glm::vec4(top, right, bottom, left);
    if (options_.log.empty())
        scene_->log.EchoToStderr(true);
    else if (const std::string fault = scene_->log.EchoToFile(options_.log); !fault.empty())
        throw OutputError(options_.log + ": cannot write the log (" + fault + ")");
}

std::string Game::DefaultScenePath() { return std::string(SUNBED_ASSETS_DIR) + "/scenes/resort.json"; }

// The demo scene's behaviours are the program's own; everything else is the resort's.
void Game::Install() {
    InstallResort(*scene_, registry_,
                  {options_.saveDir, std::string(SUNBED_ASSETS_DIR) + "/sounds", true, options_.newGame});
    if (options_.now) {
        // A test's clock starts where it says and runs on with the game.
        const Clock& clock = scene_->clock;
        scene_->AddSystem<WallClock>(
            [start = *options_.now, &clock] { return start + static_cast<int64_t>(std::max(0.0, clock.time)); });
    }
    RegisterDemoComponents(registry_);
}

void Game::Load() {
    Install();
    if (!options_.input.empty()) script_ = InputScript::Load(options_.input);
    SceneLoader(*scene_, registry_).LoadFile(options_.scene.empty() ? DefaultScenePath() : options_.scene);
    if (options_.autopilot) autopilot_ = std::make_unique<Autopilot>(*scene_);
    scene_->dumpSections["screen"] = [this] { return ScreenReport(*scene_); };
}

void Game::Frame(double step) {
    // The clock advances by the step at the start of the frame, so events are matched against that time.
    const double next = NextRunTime(step);
    if (scene_->standStill) stillTime_ = next - scene_->clock.time;
    for (const InputEvent& e : script_.Due(next)) {
        if (e.type == InputEvent::Type::Quit)
            quitRequested_ = true;
        else
            scene_->QueueInput(e);
    }
    if (autopilot_) {
        const auto& rest = options_.autopilotRest;
        if (rest && next + Clock::kTolerance >= rest->first && next < rest->second)
            autopilot_->Rest();
        else
            autopilot_->Steer();
    }
    scene_->Frame(step);
}

double Game::RunTime() const { return scene_->clock.time + stillTime_; }

double Game::NextRunTime(double step) const {
    const Clock& c = scene_->clock;
    if (c.frame < 0) return 0.0;
    return RunTime() + (scene_->standStill ? step : step * c.scale);
}

bool Game::TimeIsUp() const {
    return options_.seconds && scene_->clock.frame >= 0 && RunTime() + Clock::kTolerance >= *options_.seconds;
}

void Game::Finish() {
    if (finished_) return;
    finished_ = true;
    // However the run ends (a quit, the end of --seconds, the window closed), the app goes away: the
    // game hears the pause that saves.
    scene_->SendAppPause(true);
    if (!options_.stateOut.empty())
        if (const std::string fault = WriteFileBytes(options_.stateOut, DumpState(*scene_).dump(1) + "\n");
            !fault.empty())
            throw OutputError(options_.stateOut + ": cannot write the state dump (" + fault + ")");
    if (const std::string& fault = scene_->log.EchoFault(); !fault.empty())
        throw OutputError(options_.log + ": cannot write the log (" + fault + ")");
}

}  // namespace sunbed
