#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "DumpMoney.h"
#include "ProgramRun.h"

namespace sunbed::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// The program over a save folder in which something is missing or in the way: a game played for half a
// minute must come back from what is left, and later saves must keep it.
struct SaveFolderRun : ::testing::Test {
    const std::string dir = Temp("save");
    const std::string file = dir + "/set.tsf";
    int runs = 0;

    SaveFolderRun() { fs::remove_all(dir); }
    ~SaveFolderRun() override {
        ::chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }

    /// One run's state dump; `environment` goes before the program (another user's rights).
    Json Run(const std::string& args, const std::string& environment = "") {
        const std::string state = Temp("state-" + std::to_string(++runs) + ".json");
        const Outcome outcome =
            RunGame("--headless --seed 7 --save-dir " + dir + " --state-out " + state + " " + args, environment);
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        std::ifstream in(state);
        const Json dump = in ? Json::parse(in) : Json::object();
        fs::remove(state);
        return dump;
    }
    Json Played() {
        const Json played = Run("--autopilot --seconds 30");
        EXPECT_GT(Progress(played)[0].get<int>(), 0) << "the autopilot should have earned money";
        return played;
    }
    /// The wallet as the save keeps it and the mattresses bought.
    static Json Progress(const Json& dump) {
        Json progress = {MoneyOf(dump).Saved(), 0};
        for (const Json& object : dump["objects"])
            for (const Json& c : object["components"]) {
                if (c["type"] == "Matrasses") progress[1] = c["fields"]["matrassesBought"];
            }
        return progress;
    }
    static std::string Log(const Json& dump) { return dump["log"].dump(); }
};

TEST_F(SaveFolderRun, AMissingSaveResumesFromItsBackupAndTheBackupKeepsTheGame) {
    const Json played = Played();
    fs::copy_file(file, file + ".bak", fs::copy_options::overwrite_existing);
    fs::remove(file);
    const Json resumed = Run("--seconds 0");
    EXPECT_EQ(Progress(resumed), Progress(played));
    EXPECT_THAT(Log(resumed), HasSubstr("Save file set.tsf is missing: loaded the backup set.tsf.bak"));

    // Two more runs save twice: the backup they leave still holds the game.
    Run("--seconds 0");
    Run("--seconds 0");
    fs::remove(file);
    EXPECT_EQ(Progress(Run("--seconds 0")), Progress(played));
}

// Where the folder cannot be written, a damaged save still gives way to its backup's game.
TEST_F(SaveFolderRun, AFolderThatCannotBeWrittenStartsADamagedSaveFromItsBackup) {
    const Json played = Played();
    fs::copy_file(file, file + ".bak", fs::copy_options::overwrite_existing);
    Write(file, "damaged");
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    // Modes do not stop root: the program then runs with another user's rights, which must reach the
    // test's own folder (made for its owner alone) to find the save and write its state dump.
    const std::string asNobody = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    ASSERT_EQ(::chmod(TempFolder().c_str(), 01777), 0);
    const Json resumed = Run("--seconds 0", asNobody);
    EXPECT_EQ(Progress(resumed), Progress(played));
    EXPECT_THAT(Log(resumed), HasSubstr("cannot be kept aside: loaded the backup"));
    EXPECT_EQ(ReadAll(file), "damaged");
}

// A link at the temporary file's name once led every save onto its target, and a folder there
// stopped every save.
TEST_F(SaveFolderRun, WhateverStandsAtTheTemporaryNameIsMovedAsideAndTheGameIsSaved) {
    const std::string target = Temp("link-target");
    for (const bool link : {true, false}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(target, "not a save");
        if (link)
            fs::create_symlink(target, file + ".tmp");
        else
            fs::create_directories(file + ".tmp");
        const Json played = Played();
        EXPECT_THAT(Log(played), HasSubstr("kept as set.tsf.tmp.damaged-1")) << link;
        EXPECT_EQ(Progress(Run("--seconds 0")), Progress(played)) << link;
        EXPECT_EQ(ReadAll(target), "not a save") << link;
    }
    fs::remove(target);
}

}  // namespace
}  // namespace sunbed::test
