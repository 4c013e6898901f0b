/*
 * Tests two parsers inside the test process: the one that turns program arguments into RunOptions,
 * and the one that turns a script of JSON lines into timed input events. They report faults
 * differently: ParseCommandLine returns a result whose kind is Error and whose message gives the
 * reason, while InputScript::Parse throws a SceneError that names file, line and field. Tables of
 * bad inputs pin the wording of both, and one test holds the README against the help text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/run/CommandLine.h"
#include "app/run/InputScript.h"

namespace sunbed {
namespace {

// Puts the program's name in front, as the first argument is by convention the program itself. The
// vector is taken by value, so a caller's list stays unchanged and its args[0] is still the option
// under test.
CommandLineResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "sunbed");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
    // --headless is missing on purpose: together with --screenshot it is an error, so it is parsed
    // alone further down. The width 16384 is the largest one accepted, which pins the upper limit
    // from the inside.
    const auto r = Parse({"--scene", "s.json",     "--save-dir",  "/tmp/x",      "--seed",           "9",
                          "--size",  "16384x1920", "--fps",       "30",          "--seconds",        "2.5",
                          "--input", "in.jsonl",   "--autopilot", "--state-out", "o.json",           "--screenshot",
                          "p.png",   "--log",      "l.txt",       "--new-game",  "--autopilot-rest", "400:1500.5",
                          "--now",   "1798761600", "--safe-area", "141,3,102,4"});
    // Stops here on a refusal, with its reason, since the options would otherwise yield a string
    // of misleading failures.
    ASSERT_EQ(r.kind, CommandLineResult::Kind::Run) << r.message;
    const RunOptions& o = r.options;
    EXPECT_EQ(o.scene, "s.json");
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_TRUE(o.newGame);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.width, 16384);
    EXPECT_EQ(o.height, 1920);
    EXPECT_TRUE(o.autopilot);
    EXPECT_TRUE(Parse({"--headless"}).options.headless);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.input, "in.jsonl");
    EXPECT_EQ(o.stateOut, "o.json");
    EXPECT_EQ(o.screenshot, "p.png");
    EXPECT_EQ(o.log, "l.txt");
    // The outer parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(o.autopilotRest, (std::pair{400.0, 1500.5}));
    EXPECT_EQ(o.now, 1798761600);
    EXPECT_EQ(o.safeArea, (std::array{141, 3, 102, 4}));
    EXPECT_EQ(Parse({}).options.safeArea, (std::array{0, 0, 0, 0}));
    // Options left out stay without a value, which keeps "not given" apart from a given zero.
    EXPECT_FALSE(Parse({}).options.now.has_value());
    EXPECT_FALSE(Parse({}).options.autopilotRest.has_value());
    EXPECT_FALSE(Parse({}).options.seconds.has_value());
    EXPECT_FALSE(Parse({}).options.newGame);
}

TEST(CommandLine, BadArgumentsGiveOneLineReasons) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    };
    // Several rows sit right at a limit: 16385 is one pixel too many, and insets of 500 + 344 =
    // 844 or 200 + 190 = 390 use up exactly the whole height or width and leave no screen. Others
    // check that text after a valid number, as in "1500x", is refused and that two options valid
    // alone can clash.
    const Case cases[] = {
        {{"--size", "540by960"},
         "--size: expected WxH in pixels, such as 540x960, each from 1 to 16384, not \"540by960\""},
        {{"--size", "0x960"}, "--size: expected WxH in pixels, such as 540x960, each from 1 to 16384, not \"0x960\""},
        {{"--size", "540x16385"},
         "--size: expected WxH in pixels, such as 540x960, each from 1 to 16384, not \"540x16385\""},
        {{"--headless", "--screenshot", "p.png"}, "--screenshot: a headless run draws no picture"},
        {{"--fps", "0"}, "--fps: expected a whole number from 1 to 1000"},
        {{"--seconds", "-1"}, "--seconds: expected a number of seconds from 0 to 1e7"},
        {{"--seed", "many"}, "--seed = many"},
        {{"--colour"}, "not expected: --colour"},
        {{"--scene"}, "--scene: 1 required TEXT missing"},
        {{"--autopilot-rest", "400-1500"}, "--autopilot-rest: expected FROM:TO in seconds"},
        {{"--autopilot-rest", "1500:400"}, "FROM below TO, not \"1500:400\""},
        {{"--autopilot-rest", "400:1500x"}, "--autopilot-rest: expected FROM:TO"},
        {{"--now", "-5"}, "--now: expected whole seconds since 1970"},
        {{"--now", "noon"}, "--now = noon"},
        {{"--safe-area", "141,0,102"}, "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT in pixels"},
        {{"--safe-area", "-1,0,0,0"}, "not \"-1,0,0,0\""},
        {{"--size", "390x844", "--safe-area", "500,0,344,0"}, "leaving part of the screen"},
        {{"--size", "390x844", "--safe-area", "0,200,0,190"}, "leaving part of the screen"},
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        EXPECT_EQ(r.kind, CommandLineResult::Kind::Error) << c.args[0];
        EXPECT_THAT(r.message, ::testing::HasSubstr(c.reason)) << c.args[0];
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << c.args[0];
    }
}

// The README's synopsis and --help name the same options, so neither forgets a new one.
TEST(CommandLine, TheHelpAndTheReadmesSynopsisNameTheSameOptions) {
    // Collects the long option names of a text into a set, so order and repetition do not count.
    // --help is dropped from both sides, so either text may leave it out.
    const auto options = [](const std::string& text) {
        static const std::regex option("--[a-z][a-z-]*");
        std::set<std::string> found;
        for (std::sregex_iterator i(text.begin(), text.end(), option), end; i != end; ++i) found.insert(i->str());
        found.erase("--help");
        return found;
    };
    // A README that cannot be opened gives an empty text, which the assertion on the synopsis then
    // reports.
    std::ifstream readme(std::string(SUNBED_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    // The synopsis is found by its opening fence and first word. The search for the closing fence
    // starts three characters on, past the opening one, which it would otherwise find again.
    const size_t from = all.find("```\nsunbed ["), to = all.find("```", from + 3);
    // Must come before substr, which throws when the start lies beyond the text.
    ASSERT_NE(from, std::string::npos) << "no synopsis in the README";
    const auto help = Parse({"--help"});
    ASSERT_EQ(help.kind, CommandLineResult::Kind::Help);
    EXPECT_EQ(options(all.substr(from, to - from)), options(help.message));
}

TEST(InputScript, EventsComeDueAtTheirTimesInFileOrder) {
    // The pause is written last but is due first, so the script has to be ordered by time, with
    // press and drag keeping their file order at the shared 0.5. The blank line is passed over.
    InputScript script = InputScript::Parse(
        "{\"t\": 0.5, \"type\": \"press\", \"x\": 270, \"y\": 300}\n"
        "\n"
        "{\"t\": 0.5, \"type\": \"drag\", \"x\": 270, \"y\": 420}\n"
        "{\"t\": 3.0, \"type\": \"release\"}\n"
        "{\"t\": 0.1, \"type\": \"pause\"}\n",
        "in.jsonl");
    // Due hands out the events up to and including the given time and removes them: 0.1 gives the
    // pause, 0.49 nothing, 0.5 the press and the drag, and 10 the release from 3.0, after which
    // the script is empty.
    auto first = script.Due(0.1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, InputEvent::Type::Pause);
    EXPECT_TRUE(script.Due(0.49).empty());
    auto second = script.Due(0.5);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].type, InputEvent::Type::Press);
    EXPECT_EQ(second[1].position, glm::vec2(270, 420));
    EXPECT_EQ(script.Due(10).size(), 1u);
    EXPECT_TRUE(script.Empty());
}

TEST(InputScript, BadLinesNameTheFileLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"t\": 1, \"type\": \"jump\"}", "in.jsonl:1: /type: unknown event type \"jump\""},
        {"\n{\"t\": 1, \"type\": \"press\", \"x\": 3}", "in.jsonl:2: /y: a press needs \"x\" and \"y\""},
        {"{\"type\": \"quit\"}", "in.jsonl:1: /t: missing the time \"t\""},
        {"{\"t\": -1, \"type\": \"quit\"}", "in.jsonl:1: /t: a time must be from 0 to 1e7 seconds"},
        {"{\"t\": 66666666666666.5, \"type\": \"quit\"}", "in.jsonl:1: /t: a time must be from 0 to 1e7 seconds"},
        {"{\"t\": \"soon\", \"type\": \"quit\"}", "in.jsonl:1: /t: expected a number"},
        {"{\"t\": 1, \"type\": \"quit\", \"force\": true}", "in.jsonl:1: /force: unknown field \"force\""},
        {"press at 1", "in.jsonl:1: /: invalid JSON: parse error at line 1, column 1"},
        {"{\"t\": 1e400, \"type\": \"quit\"}",
         "in.jsonl:1: /: invalid JSON: number overflow parsing '1e400' at line 1"},
        {"{\"t\": 0, \"type\": \"press\", \"x\": 1e39, \"y\": 0}",
         "in.jsonl:1: /x: a number beyond the range of a float (at most 3.4e38)"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "in.jsonl");
            // Reached when the text was accepted without an exception. An exception of another
            // type is not caught here and fails the test as a whole.
            ADD_FAILURE() << c.text;
        } catch (const SceneError& e) {
            // The start is enough, because the JSON library's own wording may follow it.
            EXPECT_THAT(e.what(), ::testing::StartsWith(c.error));
        }
    }
}

}  // namespace
}  // namespace sunbed
