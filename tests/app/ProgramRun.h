#pragma once

// Runs the built program as a player or a script would, for tests of exit statuses and messages.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace sunbed::test {

struct Outcome {
    int status;          ///< the exit status, or -1 for a signal
    std::string errors;  ///< standard error
};

/// A temporary path named after the running test and this process: ctest runs the tests of a file side
/// by side, and two build trees may run their suites at once.
inline std::string Temp(const std::string& name) {
    return ::testing::TempDir() + "sunbed_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

inline std::string SourcePath(const std::string& relative) { return std::string(SUNBED_SOURCE_DIR) + "/" + relative; }

inline void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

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
