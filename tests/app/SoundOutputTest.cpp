#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/window/SoundOutput.h"
#include "audio/AudioComponents.h"
#include "audio/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"

namespace sunbed::test {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr size_t kFramesPerStep = SoundOutput::kLoopbackRate / 60;

double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The shipped sound manager and its sounds, rendered through OpenAL's loopback device.
struct Game {
    explicit Game(uint32_t seed = 7) : scene(seed) {
        InstallAudio(scene, registry, std::string(SUNBED_SOURCE_DIR) + "/assets/sounds");
        RegisterAudioComponents(registry);
        registry.Add<UiSlider>();
        registry.Add<UiImage>();
        output = &scene.AddSystem<SoundOutput>(scene, SoundOutput::Mode::Loopback);
        SceneLoader(scene, registry).LoadFile(std::string(SUNBED_SOURCE_DIR) + "/assets/sounds/scene/audio.json");
    }
    AudioManager& Manager() { return *AudioManager::s; }
    // Runs `seconds` of frames and returns what the device played meanwhile.
    std::vector<float> Run(double seconds) {
        std::vector<float> heard;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            scene.Frame(kStep);
            const std::vector<float> block = output->Mix(kFramesPerStep);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        return heard;
    }

    Scene scene;
    ComponentRegistry registry;
    SoundOutput* output = nullptr;
};

TEST(SoundOutput, TheMusicIsHeardFromTheFirstFrame) {
    Game game;
    ASSERT_TRUE(game.output->Active());
    const std::vector<float> first = game.Run(kStep);
    EXPECT_GT(Rms(first), 1e-3) << "the first frame is not silent";
    EXPECT_GT(Rms(game.Run(2.0)), 0.01);
}

// What one second sounds like after the sliders were set in the first frame. Only one game may
// live at a time: the sound manager is a single instance.
double LevelAfter(float musicSlider, float sfxSlider, bool playEffect) {
    Game game;
    game.scene.Frame(kStep);
    game.Manager().musicSlider->SetValue(musicSlider);
    game.Manager().sfxSlider->SetValue(sfxSlider);
    game.output->Mix(kFramesPerStep);
    game.Run(kStep);  // the device glides to a new gain over one block
    if (playEffect) game.Manager().PlaySound(Clip::MatOnMatrass);
    return Rms(game.Run(playEffect ? 0.3 : 1.0));
}

TEST(SoundOutput, TheMusicLevelFollowsTheMusicSlider) {
    const double top = LevelAfter(1.0f, 1.0f, false);
    EXPECT_GT(top, 0.01);
    struct Case {
        float slider;
        double ratio;  // of the level at the slider's top
    } cases[] = {{0.5f, 0.5}, {0.1f, 0.1}, {0.0001f, 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(LevelAfter(c.slider, 1.0f, false) / top, c.ratio, 0.005) << c.slider;
}

TEST(SoundOutput, EffectsAreHeardAtTheEffectSlidersLevel) {
    EXPECT_EQ(LevelAfter(0.0001f, 1.0f, false), 0.0) << "the music is muted";
    const double top = LevelAfter(0.0001f, 1.0f, true);
    EXPECT_GT(top, 0.01);
    struct Case {
        float slider;
        double ratio;
    } cases[] = {{0.1f, 0.1}, {0.0001f, 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(LevelAfter(0.0001f, c.slider, true) / top, c.ratio, 0.005) << c.slider;
}

// A minimised window or a hidden page: nothing may sound, neither the music playing nor an effect
// asked for meanwhile, until the sound is let go and the music goes on.
TEST(SoundOutput, HeldItIsSilentUntilLetGo) {
    Game game;
    ASSERT_GT(Rms(game.Run(0.5)), 0.01);
    game.output->SetHeld(true);
    EXPECT_EQ(Rms(game.output->Mix(kFramesPerStep * 30)), 0.0) << "the music plays on while held";
    game.Manager().PlaySound(Clip::MatOnMatrass);
    EXPECT_EQ(Rms(game.Run(0.5)), 0.0) << "a frame while held starts a sound";
    game.output->SetHeld(false);
    EXPECT_GT(Rms(game.Run(0.5)), 0.01);
}

TEST(SoundOutput, WithoutASoundDeviceTheGameRunsSilently) {
    Scene scene;
    ComponentRegistry registry;
    InstallAudio(scene, registry, "");
    SoundOutput& output = scene.AddSystem<SoundOutput>(scene, SoundOutput::Mode::Device, "no such device");
    EXPECT_FALSE(output.Active());
    EXPECT_THAT(scene.log.Lines(), ::testing::ElementsAre("No sound device: the game runs silently"));
    scene.Frame(kStep);
    EXPECT_EQ(Rms(output.Mix(100)), 0.0);
}

// Where there is no sound card, OpenAL Soft and ALSA print about ten lines of errors before the
// game's own line; where there is one, they print nothing. Either way the terminal stays clear,
// unless the user asked for the library's log.
TEST(SoundOutput, TheSoundLibrariesPrintNothingWhetherOrNotTheDefaultDeviceOpens) {
    if (const char* level = std::getenv("ALSOFT_LOGLEVEL"); level && std::string(level) != "0")
        GTEST_SKIP() << "ALSOFT_LOGLEVEL asks for OpenAL Soft's log";
    Scene scene;
    ComponentRegistry registry;
    InstallAudio(scene, registry, "");
    ::testing::internal::CaptureStderr();
    scene.AddSystem<SoundOutput>(scene);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace sunbed::test
