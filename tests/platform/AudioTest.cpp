/*
 * Checks audio by stepping a scene's clock and reading back voices, gains and the frame in which a
 * source stops, so no sound needs to be heard. Most clips are silent buffers, because only their
 * length and name matter to playback. The fixture installs audio into a scene, and tests that need
 * a fresh clock or a failing load build their own. The clock stands at frame -1 until the first
 * Frame call, so several tests run one frame before playing to make the sound start in frame 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneError.h"
#include "platform/scene/SceneLoader.h"

namespace sunbed::test {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A silent clip of `seconds` at 1000 samples per second.
ClipRef Silence(const std::string& name, double seconds) {
    // With one channel the sample count is rate times seconds, so 0.5 s gives 500 samples. The
    // vector's size constructor sets them to zero, and the cast drops any fraction of a sample.
    return std::make_shared<const AudioClip>(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000)));
}

struct AudioScene : ::testing::Test {
    // The constructor body runs after scene and registry are constructed, although they are
    // declared further down.
    AudioScene() { InstallAudio(scene, registry, std::string(SUNBED_SOURCE_DIR) + "/assets/sounds"); }

    AudioSource& NewSource() { return scene.CreateObject("Source").Add<AudioSource>(); }
    // Runs frames until the source stops, and returns the first frame in which it is silent.
    int64_t FrameItStops(const AudioSource& source) {
        while (source.IsPlaying() && scene.clock.frame < 1000) scene.Frame(kStep);
        // The cap of 1000 frames keeps a source that never stops from hanging the test. The result
        // is then 1000, which fails the caller's comparison.
        return scene.clock.frame;
    }

    Scene scene;
    ComponentRegistry registry;
};

// Playing time is clip length divided by pitch: 0.5 s at pitch 2 lasts 0.25 s, or 15 frames of
// 1/60 s, and at pitch 0.5 it lasts 1 s, or 60 frames.
TEST_F(AudioScene, IsPlayingFollowsTheClipsLengthAndPitch) {
    struct Case {
        float pitch;
        int64_t silentFrame;  // a 0.5 s clip started in frame 0
    } cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}};
    for (const Case& c : cases) {
        // A new scene for each case restarts the clock, so the frame number at the end equals the
        // number of frames played.
        Scene fresh;
        ComponentRegistry r;
        InstallAudio(fresh, r, "");
        fresh.Frame(kStep);
        AudioSource& source = fresh.CreateObject("S").Add<AudioSource>();
        source.SetPitch(c.pitch);
        source.clip = Silence("half", 0.5);
        source.Play();
        while (source.IsPlaying() && fresh.clock.frame < 200) fresh.Frame(kStep);
        EXPECT_EQ(fresh.clock.frame, c.silentFrame) << "pitch " << c.pitch;
    }
}

TEST_F(AudioScene, APitchChangeKeepsThePlayHeadWhereItIs) {
    scene.Frame(kStep);
    AudioSource& source = NewSource();
    source.PlayOneShot(Silence("half", 0.5));
    for (int i = 0; i < 15; ++i) scene.Frame(kStep);  // 0.25 s played
    source.SetPitch(0.5f);                            // the other 0.25 s now take 0.5 s
    // 15 frames are played and the rest takes 30 more, hence 45. If the new pitch were applied to
    // the whole elapsed time, the play head would jump back to 0.125 s and the sound would end at
    // frame 60.
    EXPECT_EQ(FrameItStops(source), 45);
}

TEST_F(AudioScene, PlayReplacesWhatTheSourcePlaysAndOneShotsOverlap) {
    scene.Frame(kStep);
    AudioSource& source = NewSource();
    source.clip = Silence("long", 1.0);
    source.PlayOneShot(Silence("short", 0.2));
    source.PlayOneShot(Silence("short", 0.2));
    EXPECT_EQ(source.VoicesAt(0.0).size(), 2u);
    // Play drops both running one-shots as well as any earlier main clip, so the count goes from 2
    // to 1. A one-shot started afterwards is added beside the main clip.
    source.Play();
    ASSERT_EQ(source.VoicesAt(0.0).size(), 1u);
    EXPECT_EQ(source.VoicesAt(0.0)[0].clip->Name(), "long");
    source.PlayOneShot(Silence("short", 0.2));
    for (int i = 0; i < 30; ++i) scene.Frame(kStep);
    // The one-shot ended after 0.2 s; the main clip plays on.
    const auto voices = scene.System<AudioSystem>()->Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip->Name(), "long");
    // 30 frames of 1/60 s put the play head at 0.5 s. The tolerance absorbs the rounding of the
    // summed steps.
    EXPECT_NEAR(voices[0].position, 0.5, 1e-6);
}

TEST_F(AudioScene, ALoopingClipPlaysOnAndWrapsItsPlayHead) {
    scene.Frame(kStep);
    AudioSource& source = NewSource();
    source.clip = Silence("loop", 0.5);
    source.loop = true;
    source.Play();
    for (int i = 0; i < 45; ++i) scene.Frame(kStep);
    ASSERT_TRUE(source.IsPlaying());
    const auto voices = scene.System<AudioSystem>()->Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].loop);
    // 45 frames are 0.75 s, and one pass of the 0.5 s clip is taken off, which leaves 0.25 s.
    EXPECT_NEAR(voices[0].position, 0.25, 1e-6);
}

// No frame runs in this test, so disabling must silence the source within the call, and the later
// PlayOneShot must be refused at once.
TEST_F(AudioScene, ADisabledSourceFallsSilentAndCannotStart) {
    AudioSource& source = NewSource();
    source.PlayOneShot(Silence("x", 1.0));
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(Silence("x", 1.0));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioScene, MixerParametersSetTheFadersThatExposeThemAndAttenuateTheGroupsBelow) {
    Object& mixerObject = scene.CreateObject("Mixer");
    AudioMixer& mixer = mixerObject.Add<AudioMixer>();
    Object& master = scene.CreateObject("Master", &mixerObject);
    master.Add<AudioMixerGroup>().exposed = {"master"};
    AudioMixerGroup& sfx = scene.CreateObject("Sfx", &master).Add<AudioMixerGroup>();
    // Two names drive one fader, so a value set through "sfxVolume" is read back through "sfx".
    sfx.exposed = {"sfx", "sfxVolume"};
    AudioSource& source = NewSource();
    source.output = &sfx;
    // The expected gain is this volume times 10^(dB/20) for the source's group and for each group
    // above it. With Sfx at -20 dB and Master at 0 dB that is 0.5 * 0.1 = 0.05.
    source.volume = 0.5f;

    struct Case {
        const char* name;
        float decibels;
        float sfxVolume;  // the Sfx fader afterwards
        float gain;       // the source's output gain afterwards
    } cases[] = {
        {"sfx", -20.0f, -20.0f, 0.05f},
        {"sfxVolume", -6.0f, -6.0f, 0.5f * 0.501187f},
        {"master", -20.0f, -6.0f, 0.05f * 0.501187f},
        {"master", 0.0f, -6.0f, 0.5f * 0.501187f},
        {"sfx", -200.0f, -80.0f, 0.0f},  // the floor is silence
        {"sfx", 50.0f, 20.0f, 5.0f},
    };
    // The cases share one mixer and depend on their order: the "master" rows expect Sfx to be
    // still at the -6 dB set before them. Out-of-range values are accepted and clamped to -80 and
    // 20 dB.
    for (const Case& c : cases) {
        EXPECT_TRUE(mixer.SetFloat(c.name, c.decibels));
        float read = 0.0f;
        ASSERT_TRUE(mixer.GetFloat("sfx", read));
        EXPECT_FLOAT_EQ(read, c.sfxVolume) << c.name << " " << c.decibels;
        // The tolerance is tight enough to tell silence from a plain -80 dB, which would give 0.5
        // * 0.0001 = 0.00005.
        EXPECT_NEAR(source.Gain(), c.gain, 1e-5f) << c.name << " " << c.decibels;
    }
    float unused = 0.0f;
    // Parameters are found by their exposed names with case respected; "Sfx" is only the name of
    // the group's object.
    EXPECT_FALSE(mixer.SetFloat("Sfx", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("nothing", unused));
}

TEST_F(AudioScene, SceneFilesNameClipsByRecipeAndVariant) {
    const Json document = Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "AudioSource", "clip": "pop/2"}]},
        {"name": "B", "components": [{"type": "AudioSource", "clip": "pop"}]}]})");
    SceneLoader(scene, registry).Load(document, "s.json");
    const ClipRef second = scene.Find("A")->Get<AudioSource>()->clip;
    const ClipRef first = scene.Find("B")->Get<AudioSource>()->clip;
    ASSERT_TRUE(second && first);
    EXPECT_EQ(second->Name(), "pop/2");
    // Comparing the samples shows that the variants differ in sound and not just in name.
    EXPECT_NE(second->Samples(), first->Samples());

    for (const char* bad : {"no-such-sound", "pop/9"}) {
        Scene other;
        ComponentRegistry r;
        InstallAudio(other, r, std::string(SUNBED_SOURCE_DIR) + "/assets/sounds");
        // The extra brace pairs make "objects" and "components" arrays of one element, which the
        // expected error path indexes with 0.
        const Json faulty = {
            {"objects", {{{"name", "A"}, {"components", {{{"type", "AudioSource"}, {"clip", bad}}}}}}}};
        try {
            SceneLoader(other, r).Load(faulty, "s.json");
            ADD_FAILURE() << bad;
        } catch (const SceneError& e) {
            EXPECT_EQ(e.pointer(), "/objects/0/components/0/clip") << bad;
        }
    }
}

TEST(AudioClipFile, AWavFileHoldsTheSamplesAs16BitPcm) {
    const std::string path = (std::filesystem::temp_directory_path() / "sunbed-audio-test.wav").string();
    AudioClip clip("x", 8000, 2, {0.0f, 1.0f, -1.0f, 0.5f});
    ASSERT_TRUE(WriteWav(clip, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The file is removed before the assertions, so a failing one does not leave it behind.
    std::remove(path.c_str());
    // A 44-byte header is followed by four samples of two bytes. This must be an ASSERT, because
    // the reads below index into the buffer.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    auto sample = [&](size_t i) {
        // The low byte comes first. Going through uint8_t keeps a negative char from being
        // sign-extended and overwriting the high byte in the OR.
        return static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + 2 * i]) |
                                    (static_cast<uint8_t>(bytes[45 + 2 * i]) << 8));
    };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    EXPECT_EQ(sample(2), -32767);
    // Full scale is 32767 in both directions, so 0.5 becomes 16383.5 and is rounded to 16384.
    EXPECT_EQ(sample(3), 16384);
}

}  // namespace
}  // namespace sunbed::test
