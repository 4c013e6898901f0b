/*
 * Checks the audio manager headless, mostly in scenes built in code: which of its sources plays a
 * sound, with what volume and pitch, and how sliders, mixer faders, icons and saved levels follow
 * each other. A typical test builds a Rig with its own sound table, plays sounds or moves a
 * slider, then reads the sources and faders. Time moves only when a frame is run, so the start of
 * the music and the return of saved levels show after the first frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "audio/AudioComponents.h"
#include "audio/AudioManager.h"
#include "audio/VolumeSettings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/UserData.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"

namespace sunbed::test {
namespace {

constexpr double kStep = 1.0 / 60.0;

ClipRef Silence(const std::string& name, double seconds = 1.0) {
    return std::make_shared<const AudioClip>(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000)));
}

Sound Entry(Clip clip, std::vector<ClipRef> variants, float volume, bool randomSound, bool music = false) {
    Sound s;
    s.sound = clip;
    s.clip = std::move(variants);
    s.volume = volume;
    s.randomSound = randomSound;
    s.music = music;
    return s;
}

// A manager with 31 sources, a mixer with effect and music groups, and a sound table set per test.
struct Rig {
    explicit Rig(std::string dataFolder = "") {
        InstallAudio(scene, registry, "");
        if (!dataFolder.empty()) scene.AddSystem<UserData>(dataFolder);
    }

    // Meant to run once per Rig: a second call would append another set of sources to the list,
    // while the indices in the tests would still mean the first set.
    void Build(std::vector<Sound> table) {
        // Between BeginLoad and EndLoad objects are only collected, so the manager's fields can be
        // filled in after Add and are complete when it is created.
        scene.BeginLoad();
        Object& mixerObject = scene.CreateObject("Mixer");
        mixer = &mixerObject.Add<AudioMixer>();
        sfx = &scene.CreateObject("Sfx", &mixerObject).Add<AudioMixerGroup>();
        sfx->exposed = {"sfx", "sfxVolume"};
        music = &scene.CreateObject("Music", &mixerObject).Add<AudioMixerGroup>();
        music->exposed = {"Music", "musicVolume"};
        Object& managerObject = scene.CreateObject("AudioManager");
        Object& parent = scene.CreateObject("Sources", &managerObject);
        for (size_t i = 0; i < AudioManager::kPoolSize; ++i)
            sources.push_back(&scene.CreateObject("Source " + std::to_string(i), &parent).Add<AudioSource>());
        // The last source is the music source. Its volume of 0.6 differs from the 1.0 of the music
        // entries, so a test can tell whether a play overwrote it.
        sources[30]->loop = true;
        sources[30]->volume = 0.6f;
        sources[30]->output = music;
        for (Sound& s : table) s.mixer = s.music ? music : sfx;
        manager = &managerObject.Add<AudioManager>();
        manager->sounds = std::move(table);
        manager->audioSourcesParent = &parent;
        manager->masterMixer = mixer;
        manager->musicOnOff = {Sprite::MusicOn, Sprite::MusicOff};
        manager->soundOnOff = {Sprite::SoundOn, Sprite::SoundOff};
        Object& settings = scene.CreateObject("Settings");
        manager->sfxSlider = sfxSlider = &Slider(settings, "Effects");
        manager->musicSlider = musicSlider = &Slider(settings, "Music");
        manager->soundPic = soundPic = &scene.CreateObject("Effects Icon", &settings).Add<UiImage>();
        manager->musicPic = musicPic = &scene.CreateObject("Music Icon", &settings).Add<UiImage>();
        scene.EndLoad();
    }

    UiSlider& Slider(Object& parent, const std::string& name) {
        UiSlider& slider = scene.CreateObject(name, &parent).Add<UiSlider>();
        // The lowest slider position is a small positive level, since the decibel value comes from
        // a logarithm and zero has none.
        slider.minValue = AudioManager::kMutedLevel;
        return slider;
    }

    // The index of the only source that plays `clip`, or -1.
    int SourcePlaying(const std::string& clip) const {
        // Voices are counted, not sources. A second voice of the clip turns the result into -2
        // even on the same source, so expecting a plain index also proves that the clip is playing
        // just once.
        int found = -1;
        for (size_t i = 0; i < sources.size(); ++i)
            for (const AudioVoice& v : sources[i]->VoicesAt(scene.System<AudioSystem>()->Now()))
                if (v.clip->Name() == clip) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
    float Fader(const char* name) const {
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(name, db));
        return db;
    }

    Scene scene;
    ComponentRegistry registry;
    AudioMixer* mixer = nullptr;
    AudioMixerGroup* sfx = nullptr;
    AudioMixerGroup* music = nullptr;
    std::vector<AudioSource*> sources;
    AudioManager* manager = nullptr;
    UiSlider* sfxSlider = nullptr;
    UiSlider* musicSlider = nullptr;
    UiImage* soundPic = nullptr;
    UiImage* musicPic = nullptr;
};

struct Manager : ::testing::Test, Rig {};

TEST_F(Manager, TheRotationVisitsSources1To27ThenStartsAgainAt0) {
    Build({Entry(Clip::MatFromTable, {Silence("pop")}, 1.0f, false)});
    std::vector<int32_t> visited;
    for (int i = 0; i < 30; ++i) visited.push_back(manager->GetSourceNumber());
    std::vector<int32_t> expected;
    for (int32_t i = 1; i <= 27; ++i) expected.push_back(i);
    expected.insert(expected.end(), {0, 1, 2});
    EXPECT_EQ(visited, expected);
}

// Two clips alternate to show that they share one rotation. No frame runs, so each one-second clip
// is still playing when the next starts: play 0 lands on source 1, play 26 on 27 and play 27 on 0.
TEST_F(Manager, PlainPlaysAtTheSourcesSettingsFollowTheRotation) {
    Build({Entry(Clip::MatFromTable, {Silence("a")}, 1.0f, false),
           Entry(Clip::MatOnMatrass, {Silence("b")}, 1.0f, false)});
    std::vector<int> used;
    for (int i = 0; i < 28; ++i) {
        manager->PlaySound(i % 2 ? Clip::MatOnMatrass : Clip::MatFromTable);
        used.push_back(manager->currentGenericSource);
        EXPECT_TRUE(sources[static_cast<size_t>(manager->currentGenericSource)]->IsPlaying()) << i;
    }
    EXPECT_EQ(used.front(), 1);
    EXPECT_EQ(used[26], 27);
    EXPECT_EQ(used.back(), 0);
}

// In a new manager the first play is offered source 1. If that source does not fit, a search from
// source 0 upwards takes the first one that does. In the search a source fits when it is idle, or
// busy at the entry's volume and, for a plain play, at pitch 1.
TEST_F(Manager, ASourceThatDoesNotFitSendsThePlayToTheSearch) {
    struct Case {
        const char* what;
        void (*setUp)(std::vector<AudioSource*>&);
        bool randomSound;
        int expected;  // the source that plays
    } cases[] = {
        {"the rotation's source fits", [](std::vector<AudioSource*>&) {}, false, 1},
        {"left busy at another volume: the first idle source",
         [](std::vector<AudioSource*>& s) {
             for (size_t i : {0u, 1u}) {
                 s[i]->volume = 0.83f;
                 s[i]->PlayOneShot(Silence("busy"));
             }
         },
         false, 2},
        {"left at another volume but idle: the search finds it",
         [](std::vector<AudioSource*>& s) {
             s[1]->volume = 0.83f;
             s[0]->volume = 0.5f;
             s[0]->PlayOneShot(Silence("busy"));
         },
         false, 1},
        {"left busy at pitch 1.03: the first idle source, at pitch 1",
         [](std::vector<AudioSource*>& s) {
             s[1]->SetPitch(1.03f);
             s[1]->PlayOneShot(Silence("busy"));
             s[0]->volume = 0.5f;
             s[0]->PlayOneShot(Silence("busy"));
         },
         false, 2},
        {"a busy source at the same volume and pitch 1 fits",
         [](std::vector<AudioSource*>& s) {
             // Source 1 is idle but refused by the rotation because of its volume. The answer 0
             // shows that the search starts at 0 and accepts a busy source with matching settings.
             s[1]->volume = 0.5f;
             s[0]->PlayOneShot(Silence("busy"));
         },
         false, 0},
        {"a busy source at another pitch fits a randomised play",
         [](std::vector<AudioSource*>& s) {
             s[1]->volume = 0.5f;
             // A randomised play brings its own pitch, so 1.04 is no obstacle here, where a plain
             // play would be refused.
             s[0]->SetPitch(1.04f);
             s[0]->PlayOneShot(Silence("busy"));
         },
         true, 0},
        {"every searched source busy with other settings: source 27",
         [](std::vector<AudioSource*>& s) {
             for (size_t i = 0; i < 27; ++i) {
                 s[i]->volume = 0.5f;
                 s[i]->PlayOneShot(Silence("busy"));
             }
         },
         false, 27},
    };
    for (const auto& c : cases) {
        // A new Rig per case puts the rotation back to its start. The fixture's own Rig is never
        // built here, and each m is destroyed before the next pass, so its manager is the only one
        // alive.
        Rig m;
        m.Build({Entry(Clip::MatFromTable, {Silence("pop")}, 1.0f, c.randomSound)});
        c.setUp(m.sources);
        m.manager->PlaySound(Clip::MatFromTable);
        EXPECT_EQ(m.SourcePlaying("pop"), c.expected) << c.what;
        if (!c.randomSound) {
            EXPECT_EQ(m.sources[static_cast<size_t>(c.expected)]->Pitch(), 1.0f) << c.what;
            EXPECT_EQ(m.sources[static_cast<size_t>(c.expected)]->panStereo, 0.0f) << c.what;
        }
        EXPECT_EQ(m.sources[static_cast<size_t>(c.expected)]->output.get(), m.sfx) << c.what;
    }
}

// With a volume of 0.8 the range is 5 percent either way: 0.8 * 0.95 = 0.76 and 0.8 * 1.05 = 0.84.
// The last checks need the draws to come near both ends. If they are spread evenly, one in eight
// falls below 0.77, so 300 plays all but surely include one.
TEST_F(Manager, RandomisedPlaysStayWithinTheirRangesAndVary) {
    Build({Entry(Clip::MoneyPick, {Silence("coin")}, 0.8f, true)});
    float lowVolume = 1, highVolume = 0, lowPitch = 2, highPitch = 0, lowPan = 1, highPan = -1;
    for (int i = 0; i < 300; ++i) {
        manager->PlaySound(Clip::MoneyPick);
        const AudioSource& s = *sources[static_cast<size_t>(SourcePlaying("coin") >= 0 ? SourcePlaying("coin") : 0)];
        lowVolume = std::min(lowVolume, s.volume), highVolume = std::max(highVolume, s.volume);
        lowPitch = std::min(lowPitch, s.Pitch()), highPitch = std::max(highPitch, s.Pitch());
        lowPan = std::min(lowPan, s.panStereo), highPan = std::max(highPan, s.panStereo);
        for (AudioSource* source : sources) source->Stop();
    }
    EXPECT_GE(lowVolume, 0.76f - 1e-6f);
    EXPECT_LE(highVolume, 0.84f + 1e-6f);
    EXPECT_GE(lowPitch, 0.95f);
    EXPECT_LE(highPitch, 1.05f);
    EXPECT_GE(lowPan, -0.05f);
    EXPECT_LE(highPan, 0.05f);
    EXPECT_LT(lowVolume, 0.77f);
    EXPECT_GT(highVolume, 0.83f);
    EXPECT_LT(lowPitch, 0.96f);
    EXPECT_GT(highPitch, 1.04f);
}

// Three variants over 300 plays average 100 each. Asking for more than 60 leaves about five
// standard deviations, 100 - 60 = 40 against 8.2, so an even choice practically never fails.
TEST_F(Manager, EveryVariantComesUpAndASingleOneAlways) {
    Build({Entry(Clip::MatFromTable, {Silence("v1", 0.01), Silence("v2", 0.01), Silence("v3", 0.01)}, 1.0f, true),
           Entry(Clip::MatOnMatrass, {Silence("only", 0.01)}, 1.0f, true)});
    std::map<std::string, int> counts;
    for (int i = 0; i < 300; ++i) {
        manager->PlaySound(Clip::MatFromTable);
        manager->PlaySound(Clip::MatOnMatrass);
        for (AudioSource* s : sources)
            for (const AudioVoice& v : s->VoicesAt(0.0)) ++counts[v.clip->Name()];
        for (AudioSource* s : sources) s->Stop();
    }
    EXPECT_EQ(counts["only"], 300);
    for (const char* v : {"v1", "v2", "v3"}) EXPECT_GT(counts[v], 60) << v;
    EXPECT_EQ(counts.size(), 4u);
}

// A clip missing from the table is not silent: it falls back to the table's first entry and goes
// through the usual rotation, hence source 1.
TEST_F(Manager, AClipWithoutAnEntryPlaysWithTheFirstEntry) {
    Build({Entry(Clip::MoneyPick, {Silence("coin")}, 1.0f, false)});
    manager->PlaySound(Clip::LotsOfMoneyPicked);
    EXPECT_EQ(SourcePlaying("coin"), 1);
}

// Music takes a source from the rotation like other plays, yet the clip itself sounds on source
// 30. That is why source 1 ends up with the music group though it plays nothing.
TEST_F(Manager, MusicPlaysFromTheFirstFrameOnTheMusicSourceAndRestartsRatherThanOverlapping) {
    Build({Entry(Clip::AmbienceMusic, {Silence("waves", 2.0)}, 1.0f, false, true)});
    scene.Frame(kStep);
    EXPECT_EQ(SourcePlaying("waves"), 30);
    // The music source keeps its own volume and group; the candidate took the entry's settings.
    EXPECT_EQ(sources[30]->volume, 0.6f);
    EXPECT_EQ(sources[30]->output.get(), music);
    EXPECT_EQ(sources[1]->output.get(), music);
    // Half a second into a two-second clip, so a position of 0 after PlayMusic can only mean a
    // restart.
    for (int i = 0; i < 30; ++i) scene.Frame(kStep);
    manager->PlayMusic();
    const auto voices = sources[30]->VoicesAt(scene.System<AudioSystem>()->Now());
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].position, 0.0);
    for (int i = 0; i < 600; ++i) scene.Frame(kStep);
    EXPECT_TRUE(sources[30]->IsPlaying()) << "the music loops";
}

// The first frame starts one voice and PlayMusic adds another. The randomised flag alone makes the
// difference from the test above, where the music starts over.
TEST_F(Manager, ARandomisedMusicEntryOverlapsItself) {
    Build({Entry(Clip::AmbienceMusic, {Silence("waves", 2.0)}, 1.0f, true, true)});
    scene.Frame(kStep);
    manager->PlayMusic();
    EXPECT_EQ(sources[30]->VoicesAt(scene.System<AudioSystem>()->Now()).size(), 2u);
}

// The fader value is 20 * log10(level): 0.1 gives -20, 0.5 gives -6.0206 and 0.0001 gives -80, the
// level that counts as muted.
TEST_F(Manager, SlidersMapToDecibelsAndShowTheMutedIcon) {
    Build({Entry(Clip::MatFromTable, {Silence("pop")}, 1.0f, true)});
    struct Case {
        float level;
        float decibels;
        bool muted;
    } cases[] = {{0.1f, -20.0f, false}, {1.0f, 0.0f, false}, {0.5f, -6.0206f, false}, {0.0001f, -80.0f, true}};
    for (const Case& c : cases) {
        sfxSlider->SetValue(c.level);
        EXPECT_NEAR(Fader("sfx"), c.decibels, 1e-3f) << c.level;
        EXPECT_EQ(soundPic->GetSprite(), c.muted ? Sprite::SoundOff : Sprite::SoundOn) << c.level;
        musicSlider->SetValue(c.level);
        EXPECT_NEAR(Fader("Music"), c.decibels, 1e-3f) << c.level;
        EXPECT_EQ(musicPic->GetSprite(), c.muted ? Sprite::MusicOff : Sprite::MusicOn) << c.level;
    }
    // The last case leaves the fader at -80 dB, which as a plain ratio would be 0.0001; the gain
    // has to come out as exactly 0.
    EXPECT_EQ(DecibelsToGain(sfx->Attenuation()), 0.0f) << "muted is silent";
}

// UpdateMasterVolume writes the remembered decibels to the mixer and the sliders; the two ForSave
// calls are what takes the current levels into memory.
TEST_F(Manager, RememberedLevelsComeBackToTheMixerAndTheSliders) {
    Build({Entry(Clip::MatFromTable, {Silence("pop")}, 1.0f, true)});
    manager->UpdateMasterVolume();
    EXPECT_EQ(musicSlider->GetValue(), 1.0f) << "nothing remembered yet: the sliders at their top";
    EXPECT_EQ(sfxSlider->GetValue(), 1.0f);

    musicSlider->SetValue(0.5f);
    sfxSlider->SetValue(0.0001f);
    manager->SetMusicVolumeForSave();
    manager->SetSfxVolumeForSave();
    EXPECT_NEAR(manager->currentMusicVolume, -6.0206f, 1e-3f);
    musicSlider->SetValue(1.0f);
    sfxSlider->SetValue(1.0f);
    manager->UpdateMasterVolume();
    EXPECT_NEAR(Fader("musicVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(musicSlider->GetValue(), 0.5f, 1e-6f);
    EXPECT_EQ(sfxSlider->GetValue(), AudioManager::kMutedLevel);
    EXPECT_EQ(soundPic->GetSprite(), Sprite::SoundOff);
    EXPECT_EQ(musicPic->GetSprite(), Sprite::MusicOn);
}

TEST_F(Manager, RaisingTheMusicFromMutedRestartsIt) {
    Build({Entry(Clip::AmbienceMusic, {Silence("waves", 2.0)}, 1.0f, false, true)});
    scene.Frame(kStep);
    // Moves the music off its beginning, or a position of 0 would prove nothing.
    for (int i = 0; i < 30; ++i) scene.Frame(kStep);
    musicSlider->SetValue(0.0001f);
    musicSlider->SetValue(0.3f);
    EXPECT_EQ(sources[30]->VoicesAt(scene.System<AudioSystem>()->Now())[0].position, 0.0);
}

TEST_F(Manager, ASecondManagerIsReportedAndStaysInert) {
    Build({Entry(Clip::MatFromTable, {Silence("pop")}, 1.0f, false)});
    AudioManager& second = scene.CreateObject("Other").Add<AudioManager>();
    // Given a full table, so its silence below cannot come from having nothing to play.
    second.sounds = manager->sounds;
    scene.Frame(kStep);
    EXPECT_THAT(scene.log.Lines(), ::testing::Contains("More than 1 instance of AudioManager found"));
    EXPECT_EQ(AudioManager::s.get(), manager);
    EXPECT_TRUE(second.genericAudioSources.empty());
    const size_t voices = scene.System<AudioSystem>()->Voices().size();
    second.PlaySound(Clip::MatFromTable);
    EXPECT_EQ(scene.System<AudioSystem>()->Voices().size(), voices);
}

struct Persisted : ::testing::Test {
    // One folder per test: ctest runs the tests of this file side by side.
    std::string folder =
        (std::filesystem::temp_directory_path() /
         ("sunbed-volume-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
            .string();
    Persisted() { std::filesystem::remove_all(folder); }
    ~Persisted() override { std::filesystem::remove_all(folder); }
};

TEST_F(Persisted, TheLevelsThePlayerSetComeBackAtTheNextLaunch) {
    {
        // Lives in its own block so that its manager is gone before the second Rig is built; two
        // at once would leave the second one inert.
        Rig first(folder);
        first.Build({Entry(Clip::AmbienceMusic, {Silence("waves", 2.0)}, 1.0f, false, true)});
        first.scene.Frame(kStep);
        first.manager->UpdateMasterVolume();  // the panel opens
        first.sfxSlider->SetValue(0.1f);
        first.musicSlider->SetValue(0.0001f);
        first.manager->SetSfxVolumeForSave();  // the panel closes
        first.manager->SetMusicVolumeForSave();
    }
    Rig second(folder);
    second.Build({Entry(Clip::AmbienceMusic, {Silence("waves", 2.0)}, 1.0f, false, true)});
    EXPECT_EQ(second.Fader("sfx"), 0.0f) << "restored at the first frame, not at creation";
    second.scene.Frame(kStep);
    EXPECT_NEAR(second.Fader("sfx"), -20.0f, 1e-4f);
    EXPECT_EQ(second.Fader("Music"), -80.0f);
    EXPECT_NEAR(second.sfxSlider->GetValue(), 0.1f, 1e-6f);
    EXPECT_EQ(second.musicPic->GetSprite(), Sprite::MusicOff);
    EXPECT_EQ(DecibelsToGain(second.music->Attenuation()), 0.0f);
}

TEST_F(Persisted, AMissingOrDamagedFileLeavesTheSceneLevels) {
    // No file, an empty one, a wrong value type and text that is no JSON. In the third, -3 dB for
    // music would be valid alone, but the bad effects level discards the whole file, so both
    // faders stay at 0.
    const std::optional<std::string> contents[] = {std::nullopt, "", "{\"sfxVolume\": \"loud\", \"musicVolume\": -3}",
                                                   "not json"};
    for (const std::optional<std::string>& content : contents) {
        std::filesystem::remove_all(folder);
        // Has to be on disk before the first frame, which restores the levels.
        if (content) UserData(folder).Write(VolumeSettings::kFileName, *content);
        Rig m(folder);
        m.Build({Entry(Clip::AmbienceMusic, {Silence("waves", 2.0)}, 1.0f, false, true)});
        m.scene.Frame(kStep);
        EXPECT_EQ(m.Fader("sfx"), 0.0f) << content.value_or("no file");
        EXPECT_EQ(m.Fader("Music"), 0.0f) << content.value_or("no file");
    }
}

TEST(ShippedSoundTable, EveryClipHasVariantsAndTheAmbienceLoopsOnTheMusicSource) {
    Scene scene;
    ComponentRegistry registry;
    InstallAudio(scene, registry, std::string(SUNBED_SOURCE_DIR) + "/assets/sounds");
    RegisterAudioComponents(registry);
    registry.Add<UiSlider>();
    registry.Add<UiImage>();
    SceneLoader(scene, registry).LoadFile(std::string(SUNBED_SOURCE_DIR) + "/assets/sounds/scene/audio.json");
    AudioManager& manager = *AudioManager::s;
    std::set<int> clips;
    for (const Sound& s : manager.sounds) {
        // A set counts a clip once however many entries it has, so the 11 below is the number of
        // distinct clips.
        clips.insert(static_cast<int>(s.sound));
        EXPECT_FALSE(s.clip.empty()) << static_cast<int>(s.sound);
        EXPECT_TRUE(s.mixer) << static_cast<int>(s.sound);
        EXPECT_EQ(s.music, s.sound == Clip::AmbienceMusic);
        if (s.music) {
            EXPECT_FALSE(s.randomSound) << "a second play must restart the music, not overlap it";
        }
    }
    EXPECT_EQ(clips.size(), 11u);
    ASSERT_TRUE(manager.musicSource);
    EXPECT_TRUE(manager.musicSource->loop);
    scene.Frame(kStep);
    ASSERT_TRUE(manager.musicSource->IsPlaying());
    EXPECT_EQ(manager.musicSource->VoicesAt(0.0)[0].clip->Name(), "ambience");
}

}  // namespace
}  // namespace sunbed::test
