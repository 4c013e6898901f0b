#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/run/InputScript.h"
#include "app/run/RunOptions.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace sunbed {

/// A file that the run was asked to write could not be written: the file and the reason.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One run of the game: the scene with every engine service installed, the loaded scene file,
/// the scripted input, and the state dump at the end. Headless and windowed runs share it.
class Game {
public:
    explicit Game(const RunOptions& options);

    /// Installs the services and reads the scene and input files; throws SceneError on bad data.
    void Load();
    /// Runs one frame: scripted events due by this frame's time go in first.
    void Frame(double step);
    /// Ends the run: the app pause that saves, then the state dump if one was asked for; throws
    /// OutputError when the state dump or the log could not be written.
    void Finish();

    bool QuitRequested() const { return quitRequested_; }
    /// The time that --seconds asked for has been reached.
    bool TimeIsUp() const;
    /// The run's time, which the input file and --seconds count: the game time plus the time that
    /// the game stood still (the settings menu open), so a script can close the menu it opened.
    double RunTime() const;
    Scene& GetScene() { return *scene_; }
    ComponentRegistry& Registry() { return registry_; }
    const RunOptions& Options() const { return options_; }

    static std::string DefaultScenePath();

private:
    void Install();
    double NextRunTime(double step) const;

    RunOptions options_;
    std::unique_ptr<Scene> scene_;
    ComponentRegistry registry_;
    InputScript script_;
    std::unique_ptr<Autopilot> autopilot_;
    double stillTime_ = 0.0;  // run time spent standing still
    bool quitRequested_ = false;
    bool finished_ = false;
};

}  // namespace sunbed
