#pragma once

// The shipped resort, installed as the program installs it and run headless at 60 frames a second,
// with a fresh save folder of its own so that no earlier run is restored.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/scene/SceneLoader.h"
#include "platform/services/SaveStore.h"
#include "resort/Resort.h"

namespace sunbed::test {

struct ShippedResort {
    /// ctest runs the cases side by side: each gets its own folder, named after the case and the process.
    /// `saved`, if given, writes a saved game for the resort to restore.
    explicit ShippedResort(const std::string& saveFolder, const std::function<void(SaveStore&)>& saved = {}) {
        const std::string saveDir =
            std::filesystem::temp_directory_path() /
            (saveFolder + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
             std::to_string(::getpid()));
        std::filesystem::remove_all(saveDir);
        if (saved) {
            DebugLog log;
            SaveStore store(log, saveDir);
            saved(store);
            store.Write();
        }
        InstallResort(scene, registry, {saveDir, std::string(SUNBED_SOURCE_DIR) + "/assets/sounds"});
        SceneLoader(scene, registry).LoadFile(std::string(SUNBED_SOURCE_DIR) + "/assets/scenes/resort.json");
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) scene.Frame(1.0 / 60.0);
    }

    Scene scene;
    ComponentRegistry registry;
};

}  // namespace sunbed::test
