/*
 * Runs the built program as a separate process and judges it by what it leaves behind: the exit
 * status, the text on standard error and the JSON state file. Scenes, input scripts and results go
 * to paths from Temp, which carry the running test's name, so tests do not overwrite each other's
 * files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "platform/core/Reflection.h"

namespace sunbed {
namespace {

using test::Outcome;
using test::RunGame;
using test::Temp;
using test::Write;

std::string DemoScene() { return test::SourcePath("assets/scenes/demo.json"); }

TEST(Program, BadArgumentsScenesAndInputFilesExitWithStatusTwoAndOneLine) {
    // Both files are well-formed JSON, so the errors must come from checking the content: an
    // unknown component type, and a press without a position.
    Write(Temp("bad_scene.json"), R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    Write(Temp("bad_input.jsonl"), "{\"t\": 0, \"type\": \"press\"}\n");
    struct Case {
        std::string args;
        std::string line;
    };
    const Case cases[] = {
        {"--headless --seconds 1 --size huge",
         "sunbed: --size: expected WxH in pixels, such as 540x960, each from 1 to 16384, not \"huge\"\n"},
        {"--headless", "sunbed: a headless run needs --seconds or an --input file that quits\n"},
        {"--headless --seconds 1 --scene " + Temp("bad_scene.json"),
         "sunbed: " + Temp("bad_scene.json") + ": /objects/0/components/0/type: unknown component type \"Nope\"\n"},
        {"--headless --seconds 1 --scene /nonexistent.json",
         "sunbed: /nonexistent.json: /: cannot be opened: No such file or directory\n"},
        {"--headless --seconds 1 --input " + Temp("bad_input.jsonl"),
         "sunbed: " + Temp("bad_input.jsonl") + ":1: /x: a press needs \"x\" and \"y\"\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunGame(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        // The whole of standard error is compared, so an extra line fails the case as surely as a
        // wrong message.
        EXPECT_EQ(o.errors, c.line) << c.args;
    }
}

// The dynamic loader lists every library it loads, dlopen's included, when asked to.
TEST(Program, AHeadlessRunLoadsNoWindowSoundOrVideoLibrary) {
    // The trailing space after LD_DEBUG=libs is needed: RunGame puts this text directly before the
    // program's path. The loader writes its listing to standard error, which RunGame captures.
    const Outcome o =
        RunGame("--headless --seconds 0.5 --scene " + DemoScene() + " --save-dir " + Temp("save"), "LD_DEBUG=libs ");
    ASSERT_EQ(o.status, 0) << o.errors;
    ASSERT_THAT(o.errors, ::testing::HasSubstr("libBulletDynamics"));  // the listing is there
    // These checks would also pass on empty output; the Bullet check above is what gives a missing
    // name its meaning.
    for (const char* library : {"libSDL2", "libopenal", "libepoxy", "libGL", "libEGL", "libX11", "libwayland",
                                "libpulse", "libasound", "libdrm", "libavcodec"})
        EXPECT_THAT(o.errors, ::testing::Not(::testing::HasSubstr(library))) << library;
}

TEST(Program, AHeadlessRunOfTheDemoSceneEndsOnTimeAndDumpsItsState) {
    const std::string state = Temp("state.json");
    const Outcome o = RunGame("--headless --seconds 2 --fps 30 --scene " + DemoScene() + " --log " + Temp("log.txt") +
                              " --state-out " + state);
    ASSERT_EQ(o.status, 0) << o.errors;
    std::ifstream in(state);
    const Json dump = Json::parse(in);
    EXPECT_EQ(dump["time"], 2.0);
    // Two seconds at 30 frames a second are 60 steps, and the frame at time 0 makes 61.
    EXPECT_EQ(dump["frames"], 61);
    // Other messages may stand in the log, and the order is not checked.
    EXPECT_THAT(
        dump["log"].get<std::vector<std::string>>(),
        ::testing::IsSupersetOf({"Spawned Balloon(Clone) 1", "Spawned Balloon(Clone) 2", "Spawned Balloon(Clone) 3"}));
    EXPECT_TRUE(dump["analytics"].is_array());
    // Without this flag the loop would pass on a dump that has no DemoSpawner at all.
    bool sawSpawner = false;
    for (const Json& object : dump["objects"]) {
        EXPECT_TRUE(object.contains("path") && object.contains("active") && object.contains("position"));
        for (const Json& c : object["components"])
            if (c["type"] == "DemoSpawner") {
                sawSpawner = true;
                EXPECT_EQ(c["fields"]["spawned"], 3);
                // A reference to a template is dumped as its name after an @.
                EXPECT_EQ(c["fields"]["itemTemplate"], "@Balloon");
            }
    }
    EXPECT_TRUE(sawSpawner);
}

TEST(Program, AScriptedQuitEndsTheRunAfterItsFrame) {
    const std::string input = Temp("quit.jsonl");
    Write(input, "{\"t\": 0.5, \"type\": \"quit\"}\n");
    const std::string state = Temp("quit_state.json");
    // No --seconds is given, so the scripted quit is what ends this run.
    const Outcome o = RunGame("--headless --scene " + DemoScene() + " --input " + input + " --log " + Temp("log.txt") +
                              " --state-out " + state);
    ASSERT_EQ(o.status, 0) << o.errors;
    std::ifstream in(state);
    const Json dump = Json::parse(in);
    // The quit at 0.5 s takes effect in the frame of that time, which still counts: 0.5 * 60 + 1 =
    // 31.
    EXPECT_EQ(dump["frames"], 31);
}

}  // namespace
}  // namespace sunbed
