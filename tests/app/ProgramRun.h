#pragma once

// Runs the built program as a player or a script would, for tests of exit statuses and messages.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sunbed::test {

struct Outcome {
    int status;          ///< the exit status, or -1 for a signal
    std::string errors;  ///< standard error
};

/// This test process's own folder, made new for it: ctest runs the tests of a file side by side, two
/// build trees may run their suites at once, and a process id comes round again (the kernel hands out at
/// most 32768 here) to meet what an earlier test of that id left behind. It goes when the process ends,
/// unless a test failed.
inline const std::string& TempFolder() {
    struct Folder {
        std::string path = ::testing::TempDir() + "sunbed_test_XXXXXX";
        Folder() {
            if (!::mkdtemp(path.data())) throw std::runtime_error("cannot make a folder in " + ::testing::TempDir());
        }
        ~Folder() {
            std::error_code ignored;
            if (::testing::UnitTest::GetInstance()->Passed()) std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

/// A temporary path named after the running test, in this process's own folder.
inline std::string Temp(const std::string& name) {
    return TempFolder() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

inline std::string SourcePath(const std::string& relative) { return std::string(SUNBED_SOURCE_DIR) + "/" + relative; }

inline void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

/// A copy of the shipped resort without the upgrade corner and the money record, in this test's own
/// folder: the game as it plays with no upgrade to buy.
inline std::string ResortWithoutUpgrades() {
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(SourcePath("assets/scenes/resort.json")));
    auto& objects = scene["objects"];
    const auto before = objects.size();
    objects.erase(
        std::remove_if(objects.begin(), objects.end(),
                       [](const nlohmann::json& o) { return o["name"] == "Upgrades" || o["name"] == "Money Record"; }),
        objects.end());
    EXPECT_EQ(objects.size() + 2, before) << "the shipped resort has its corner and its money record";
    const std::string path = Temp("resort-without-upgrades.json");
    Write(path, scene.dump(1));
    return path;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs the program with these arguments; standard error is captured. `environment` goes before the
/// program on the shell's command line ("env -u DISPLAY ").
inline Outcome RunGame(const std::string& args, const std::string& environment = "") {
    const std::string errors = Temp("stderr.txt");
    const std::string command =
        environment + std::string(SUNBED_BINARY) + " " + args + " 2>" + errors + " >/dev/null </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(errors)};
}

}  // namespace sunbed::test
