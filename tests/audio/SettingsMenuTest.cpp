/*
 * Checks that the goal arrow's switch works at once and is remembered from one launch to the next.
 * A launch builds a small scene over a folder, a tap is sent through the switch panel's press
 * event, and the result is read from the label, from the static query and from the settings file
 * on disk. Two launches over the same folder stand for two runs of the game, with the file
 * carrying the choice between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "audio/AudioComponents.h"
#include "audio/SettingsMenu.h"
#include "audio/VolumeSettings.h"
#include "platform/audio/Audio.h"
#include "platform/services/UserData.h"
#include "tests/audio/SoundManagerFixture.h"

namespace sunbed::test {
namespace {

// One launch: the sound manager that keeps the settings file, and the menu with the arrow's switch.
struct Launch {
    // The menu gets its panel and label between BeginLoad and EndLoad, so both are set before the
    // load ends, and one frame runs before a test looks at anything.
    explicit Launch(const std::string& folder) {
        InstallAudio(scene, registry, "");
        scene.AddSystem<UserData>(folder);
        scene.BeginLoad();
        AddSoundManager(scene, {Clip::AmbienceMusic}, [](Clip) { return "music"; });
        Object& button = scene.CreateObject("Pointer Switch");
        menu = &scene.CreateObject("Settings Button").Add<SettingsMenu>();
        menu->pointerSwitch = &button.Add<UiPanel>();
        menu->pointerSwitchText = text = &scene.CreateObject("Switch Text", &button).Add<UiText>();
        scene.EndLoad();
        scene.Frame(1.0 / 60.0);
    }
    void TapSwitch() { menu->pointerSwitch->onPress.Send(PointerEvent{}); }

    Scene scene;
    ComponentRegistry registry;
    SettingsMenu* menu = nullptr;
    UiText* text = nullptr;
};

// The test's name is part of the folder's name, so tests do not read each other's settings; the
// folder is removed before as well as after, in case an interrupted run left one.
struct GoalPointerSwitch : ::testing::Test {
    std::string folder =
        (std::filesystem::temp_directory_path() /
         ("sunbed-pointer-switch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
            .string();
    GoalPointerSwitch() { std::filesystem::remove_all(folder); }
    ~GoalPointerSwitch() override { std::filesystem::remove_all(folder); }
    // Reads through a UserData of its own, so it sees what is stored and not what a launch holds
    // in memory. The file must exist by then, as the result is dereferenced unchecked.
    Json File() const { return Json::parse(*UserData(folder).Read(VolumeSettings::kFileName)); }
};

TEST_F(GoalPointerSwitch, IsOnWithNoMenuAndInANewGameAndATapTurnsItOffAndOnAgain) {
    EXPECT_TRUE(SettingsMenu::GoalPointerOn()) << "a scene with no menu shows the arrow";
    Launch game(folder);
    EXPECT_TRUE(SettingsMenu::GoalPointerOn());
    EXPECT_EQ(game.text->GetText(), "Goal arrow: on");
    game.TapSwitch();
    EXPECT_FALSE(SettingsMenu::GoalPointerOn());
    EXPECT_EQ(game.text->GetText(), "Goal arrow: off");
    EXPECT_FALSE(File()["goalPointer"].get<bool>()) << "written at once, not at the end of the run";
    game.TapSwitch();
    EXPECT_TRUE(SettingsMenu::GoalPointerOn());
    EXPECT_TRUE(File()["goalPointer"].get<bool>());
}

TEST_F(GoalPointerSwitch, IsRememberedInTheSettingsFileBesideTheOtherSettingsWhichStayAsTheyWere) {
    // Written before the launch, which must find a file that lacks the arrow's key.
    UserData(folder).Write(VolumeSettings::kFileName, R"({"sfxVolume": -20, "musicVolume": -80, "vibration": false})");
    {
        Launch first(folder);
        EXPECT_TRUE(first.menu->goalPointerOn) << "a file from before the switch reads as on";
        first.TapSwitch();
        // The whole document is compared, so a lost, changed or extra setting fails too.
        EXPECT_EQ(File(),
                  Json::parse(R"({"sfxVolume": -20, "musicVolume": -80, "vibration": false, "goalPointer": false})"));
    }
    Launch second(folder);
    EXPECT_FALSE(SettingsMenu::GoalPointerOn());
    EXPECT_EQ(second.text->GetText(), "Goal arrow: off");
}

TEST(VolumeSettingsFile, ReadsTheArrowsSwitchAsOnUnlessItSaysFalse) {
    struct Case {
        const char* file;
        bool on;
    };
    // Only a real false turns the arrow off: a missing key and the string "off" both read as on.
    for (const Case& c : {Case{R"({"sfxVolume": 0, "musicVolume": 0})", true},
                          {R"({"sfxVolume": 0, "musicVolume": 0, "goalPointer": false})", false},
                          {R"({"sfxVolume": 0, "musicVolume": 0, "goalPointer": true})", true},
                          {R"({"sfxVolume": 0, "musicVolume": 0, "goalPointer": "off"})", true}}) {
        const VolumeSettings read = *VolumeSettings::Parse(c.file);
        EXPECT_EQ(read.goalPointer, c.on) << c.file;
        EXPECT_TRUE(read.vibration) << c.file << ": one switch never moves the other";
    }
}

}  // namespace
}  // namespace sunbed::test
