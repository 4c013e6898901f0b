/*
 * Checks that buzzes reach the device only while the vibration switch is on, and that the switch
 * is remembered in the settings file. A launch builds the scene over a folder and listens to the
 * buzz event in place of a device, noting each length in milliseconds. Tests tap the switch
 * through its panel's press event, ask for buzzes through the static call, then compare the notes,
 * the label and the file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "audio/AudioComponents.h"
#include "audio/Vibration.h"
#include "audio/VolumeSettings.h"
#include "platform/audio/Audio.h"
#include "platform/services/UserData.h"
#include "tests/audio/SoundManagerFixture.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;

// One launch: the sound manager that keeps the settings file, and vibration with its switch.
struct Launch {
    explicit Launch(const std::string& folder) {
        InstallAudio(scene, registry, "");
        scene.AddSystem<UserData>(folder);
        scene.BeginLoad();
        AddSoundManager(scene, {Clip::AmbienceMusic}, [](Clip) { return "music"; });
        Object& button = scene.CreateObject("Vibration Switch");
        vibration = &scene.CreateObject("Vibration").Add<Vibration>();
        vibration->switchButton = &button.Add<UiPanel>();
        vibration->switchText = text = &scene.CreateObject("Switch Text", &button).Add<UiText>();
        scene.EndLoad();
        // The callback holds this launch's address, so a Launch must stay where it was built while
        // its scene can still send buzzes.
        Vibration::buzzed.Listen(*vibration, [this](int32_t ms) { buzzes.push_back(ms); });
        scene.Frame(1.0 / 60.0);
    }
    void TapSwitch() { vibration->switchButton->onPress.Send(PointerEvent{}); }

    Scene scene;
    ComponentRegistry registry;
    Vibration* vibration = nullptr;
    UiText* text = nullptr;
    std::vector<int32_t> buzzes;  // what the device was asked for
};

// Each test starts and ends without its folder, so no switch setting is left over from an earlier
// run.
struct Buzzing : ::testing::Test {
    std::string folder =
        (std::filesystem::temp_directory_path() /
         ("sunbed-vibration-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
            .string();
    Buzzing() { std::filesystem::remove_all(folder); }
    ~Buzzing() override { std::filesystem::remove_all(folder); }
    Json File() const { return Json::parse(*UserData(folder).Read(VolumeSettings::kFileName)); }
};

TEST_F(Buzzing, TheDeviceIsAskedForEachBuzzOnlyWhileTheSwitchIsOn) {
    Launch game(folder);
    EXPECT_EQ(game.text->GetText(), "Vibration: on");
    Vibration::Buzz(Vibration::Cause::kPurchase);
    Vibration::Buzz(Vibration::Cause::kFullStack);
    game.TapSwitch();
    EXPECT_EQ(game.text->GetText(), "Vibration: off");
    Vibration::Buzz(Vibration::Cause::kPurchase);
    // A purchase buzzes for 40 ms and a full stack for 20 ms, in the order asked; the third
    // request came after the tap and is dropped.
    EXPECT_THAT(game.buzzes, ElementsAre(40, 20));
    // The component's own counter leaves out the dropped request as well.
    EXPECT_EQ(game.vibration->buzzes, 2);
}

TEST_F(Buzzing, TheSwitchIsRememberedBesideTheSoundLevelsWhichStayAsTheyWere) {
    UserData(folder).Write(VolumeSettings::kFileName, R"({"sfxVolume": -20, "musicVolume": -80})");
    {
        // The inner block ends the first launch before the second opens the same folder.
        Launch first(folder);
        EXPECT_TRUE(first.vibration->on) << "a file from before the switch reads as on";
        first.TapSwitch();
        // The file had no goalPointer key, yet the tap writes it as true: saving one switch also
        // writes the other at its default.
        EXPECT_EQ(File(),
                  Json::parse(R"({"sfxVolume": -20, "musicVolume": -80, "vibration": false, "goalPointer": true})"));
    }
    Launch second(folder);
    EXPECT_FALSE(second.vibration->on);
    EXPECT_EQ(second.text->GetText(), "Vibration: off");
    Vibration::Buzz(Vibration::Cause::kPurchase);
    EXPECT_TRUE(second.buzzes.empty());
}

TEST(VolumeSettingsFile, ReadsTheSwitchAsOnUnlessItSaysFalse) {
    struct Case {
        const char* file;
        bool on;
    };
    // The number 0 is not the boolean false, so the last row reads as on, just like a missing key.
    for (const Case& c : {Case{R"({"sfxVolume": 0, "musicVolume": 0})", true},
                          {R"({"sfxVolume": 0, "musicVolume": 0, "vibration": false})", false},
                          {R"({"sfxVolume": 0, "musicVolume": 0, "vibration": true})", true},
                          {R"({"sfxVolume": 0, "musicVolume": 0, "vibration": 0})", true}})
        EXPECT_EQ(VolumeSettings::Parse(c.file)->vibration, c.on) << c.file;
}

}  // namespace
}  // namespace sunbed::test
