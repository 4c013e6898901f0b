/*
 * Plays the shipped binary headless with scripted presses and checks the settings menu through the
 * JSON state each run dumps at its end. A test joins press scripts, Play runs the program on them
 * and parses the dump, and the lookup helpers pick objects and fields out of it. A run's own
 * folder holds just its script and dump, while the save folder is what one launch hands to the
 * next. Tests of what is remembered therefore pass one save folder to several runs and empty it
 * once, at the start.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "platform/core/Reflection.h"

namespace sunbed {
namespace {

// The shipped resort at its reference size (540 x 960): the gear sits in the top-left corner, the
// menu's panel in the middle with its close button at its top-right corner.
constexpr const char* kOpen = R"({"t": 1.0, "type": "press", "x": 50, "y": 910}
{"t": 1.1, "type": "release"}
)";
// The scripts are joined end to end, so each keeps its final newline (one event a line) and its
// own second: open at 1, act at 2, close at 3. Screen y grows upwards: the gear's 910 of 960 is
// near the top.
constexpr const char* kSetMusic = R"({"t": 2.0, "type": "press", "x": 200, "y": 510}
{"t": 2.1, "type": "release"}
)";

// The same tap turns the switch off or on, depending on the state the launch started with.
constexpr const char* kTapPointerSwitch = R"({"t": 2.0, "type": "press", "x": 270, "y": 255}
{"t": 2.1, "type": "release"}
)";
constexpr const char* kClose = R"({"t": 3.0, "type": "press", "x": 450, "y": 620}
{"t": 3.1, "type": "release"}
)";

// Empties the folder as well as making it: a second call with the same name throws away what an
// earlier run saved there.
std::string Folder(const std::string& name) {
    const std::string dir = test::Temp(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Json Play(const std::string& dir, const std::string& script, double seconds, const std::string& saveDir,
          const std::string& more = "") {
    // The temporary stream closes at the end of this statement, so the script is whole on disk
    // before the program starts.
    std::ofstream(dir + "/input.jsonl") << script;
    const std::string command = std::string(SUNBED_BINARY) + " --headless " + more + " --seconds " +
                                std::to_string(seconds) + " --input " + dir + "/input.jsonl --save-dir " + saveDir +
                                " --state-out " + dir + "/state.json >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // An expectation rather than an assertion, as gtest's fatal assertions need a function
    // returning void. If no dump was written, the parse below throws and ends the test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dir + "/state.json");
    return Json::parse(in);
}

// The result points into the dump, which must outlive it. When nothing matches, the failure is
// recorded and a null value returned; looking up a key in that throws.
const Json& ObjectAt(const Json& dump, const std::string& path) {
    for (const Json& o : dump["objects"])
        if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path;
    static const Json none;
    return none;
}

// Takes the first component of the type in dump order, so it suits types the scene holds once.
const Json& FieldsOf(const Json& dump, const std::string& type) {
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"])
            if (c["type"] == type) return c["fields"];
    ADD_FAILURE() << "no " << type;
    static const Json none;
    return none;
}

float MusicSliderValue(const Json& dump) {
    // Counts on the slider being the object's first component.
    return ObjectAt(dump, "/Canvas/Settings/Sound Settings/Music Slider")["components"][0]["fields"]["value"];
}

TEST(SettingsMenu, TheGameStandsStillWhileTheMenuIsOpenAndItsCloseButtonEndsThat) {
    const std::string dir = Folder("run");
    const Json dump = Play(dir, std::string(kOpen) + R"({"t": 3.0, "type": "press", "x": 450, "y": 620}
{"t": 3.1, "type": "release"}
)",
                           5, Folder("save"));
    // Open from the release at 1.1 to the one at 3.1: 5 - 2 = 3 seconds of game time.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 3.0) << "two seconds of the five were spent in the menu";
    EXPECT_FALSE(ObjectAt(dump, "/Canvas/Settings")["activeSelf"].get<bool>());
}

TEST(SettingsMenu, ATapOutsideThePanelClosesIt) {
    const std::string dir = Folder("run");
    const Json open = Play(dir, kOpen, 2, Folder("save"));
    EXPECT_TRUE(ObjectAt(open, "/Canvas/Settings")["activeSelf"].get<bool>());
    // A fresh save folder again, so nothing from the first run carries over. The menu is open from
    // 1.1 to 1.6, which leaves 2 - 0.5 = 1.5 seconds of game time.
    const Json closed = Play(dir, std::string(kOpen) + R"({"t": 1.5, "type": "press", "x": 270, "y": 120}
{"t": 1.6, "type": "release"}
)",
                             2, Folder("save"));
    EXPECT_FALSE(ObjectAt(closed, "/Canvas/Settings")["activeSelf"].get<bool>());
    EXPECT_DOUBLE_EQ(closed["time"].get<double>(), 1.5);
}

TEST(SettingsMenu, TheShippedResortRemembersTheMusicLevelAcrossLaunches) {
    const std::string save = Folder("save");
    const Json first =
        Play(Folder("first"), std::string(kOpen) + kSetMusic + R"({"t": 3.0, "type": "press", "x": 450, "y": 620}
{"t": 3.1, "type": "release"}
)",
             4, save);
    const float set = MusicSliderValue(first);
    EXPECT_GT(set, 0.01f);
    EXPECT_LT(set, 0.2f) << "the press landed near the slider's left end";
    ASSERT_TRUE(std::filesystem::exists(save + "/volume.json"));

    // Opening the menu in the next launch shows the level that was kept.
    const Json second = Play(Folder("second"), kOpen, 2, save);
    // The menu is left open in this run, and no press touches the slider, so its value can come
    // only from the save folder.
    EXPECT_NEAR(MusicSliderValue(second), set, 1e-4f);
}

// The arrow to the next goal shows once the tutorial is done: two minutes of the autopilot see to that.
TEST(SettingsMenu, TheGoalArrowsSwitchHidesTheArrowAndItsLineAndStaysOffInTheNextLaunch) {
    const std::string save = Folder("save");
    Play(Folder("tutorial"), "", 120, save, "--new-game --autopilot --seed 1");
    const auto arrowShown = [](const Json& dump) {
        return ObjectAt(dump, "/Canvas/Goal Pointer")["active"].get<bool>() &&
               ObjectAt(dump, "/Canvas/Money Bar/Goal Text")["active"].get<bool>();
    };
    const Json before = Play(Folder("before"), "", 2, save);
    // Without this check the later "not shown" expectations would pass even if the switch did
    // nothing.
    ASSERT_TRUE(FieldsOf(before, "NextGoal")["shown"].get<bool>()) << "the arrow needs to show for this test";
    EXPECT_TRUE(arrowShown(before));

    const Json flipped = Play(Folder("flipped"), std::string(kOpen) + kTapPointerSwitch + kClose, 4, save);
    EXPECT_FALSE(FieldsOf(flipped, "NextGoal")["pointerOn"].get<bool>());
    EXPECT_FALSE(FieldsOf(flipped, "NextGoal")["shown"].get<bool>());
    EXPECT_FALSE(ObjectAt(flipped, "/Canvas/Goal Pointer")["active"].get<bool>());
    EXPECT_FALSE(ObjectAt(flipped, "/Canvas/Money Bar/Goal Text")["active"].get<bool>());
    EXPECT_FALSE(Json::parse(std::ifstream(save + "/volume.json"))["goalPointer"].get<bool>());

    const Json next = Play(Folder("next"), "", 2, save);
    EXPECT_FALSE(FieldsOf(next, "NextGoal")["shown"].get<bool>()) << "the switch is kept across launches";
    EXPECT_FALSE(arrowShown(next));

    // One tap brings the arrow back only if this launch began with the switch off, as the earlier
    // run left it.
    const Json onAgain = Play(Folder("on-again"), std::string(kOpen) + kTapPointerSwitch + kClose, 4, save);
    EXPECT_TRUE(FieldsOf(onAgain, "NextGoal")["shown"].get<bool>());
    EXPECT_TRUE(arrowShown(onAgain));
}

}  // namespace
}  // namespace sunbed
