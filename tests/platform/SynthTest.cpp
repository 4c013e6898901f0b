/*
 * Checks the path from a sound recipe to samples: note names become frequencies, JSON is parsed
 * into a SynthRecipe with errors that point to the faulty place, and Synthesize renders one
 * variant as a clip. Pitch, level and loop seams are measured on the samples with the helpers at
 * the top. The last test puts the recipes in the asset folder through the same measurements and
 * can write them out as WAV files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/core/SceneError.h"

namespace sunbed::test {
namespace {

// Built from the source directory given at compile time, so the test doesn't depend on the folder
// it is run from.
const std::string kSoundFolder = std::string(SUNBED_SOURCE_DIR) + "/assets/sounds";

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.Samples()) peak = std::max(peak, std::abs(s));
    return peak;
}

// The largest step between neighbouring samples of one channel, across the whole clip.
float LargestStep(const AudioClip& clip) {
    const auto& s = clip.Samples();
    // Samples of the channels are interleaved, so the neighbour in the same channel lies ch places
    // back: in stereo s[2] is compared with s[0]. Starting at ch keeps the first read inside the
    // buffer.
    const size_t ch = static_cast<size_t>(clip.Channels());
    float step = 0.0f;
    for (size_t i = ch; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - ch]));
    return step;
}

// Measures the jump a loop makes from its last frame to its first, channel by channel. In stereo
// with 8 samples it compares s[0] with s[6] and s[1] with s[7]. The clip must not be empty.
float SeamStep(const AudioClip& clip) {
    const auto& s = clip.Samples();
    const size_t ch = static_cast<size_t>(clip.Channels());
    float step = 0.0f;
    for (size_t c = 0; c < ch; ++c) step = std::max(step, std::abs(s[c] - s[s.size() - ch + c]));
    return step;
}

TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
    // Each semitone multiplies the frequency by the twelfth root of 2. C4 lies nine semitones
    // below A4, so 440 * 2^(-9/12) gives 261.626.
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440.0f},    {"A5", 880.0f},    {"C4", 261.626f},
                 {"C#4", 277.183f}, {"Bb3", 233.082f}, {"E6", 1318.51f}};
    for (const Case& c : cases) EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01f) << c.name;
    // A negative result marks a bad name: a letter outside A to G, no octave, a double sharp, an
    // octave out of range, lower case or trailing text.
    for (const char* bad : {"H4", "A", "C##4", "C9", "c4", "A4x"}) EXPECT_LT(NoteFrequency(bad), 0.0f) << bad;
}

TEST(Synth, BadRecipesNameTheFaultyPlace) {
    // Faults between two values are reported at the voice, not at a field. For example, a voice
    // that starts at 0.05 and lasts 0.1 ends at 0.15, past the sound's length of 0.1.
    struct Case {
        const char* json;
        const char* pointer;
    } cases[] = {
        {R"({"voices": []})", "/voices"},
        {R"({"voices": [{"tone": {}}], "colour": 1})", "/colour"},
        {R"({"voices": [{"tone": {}, "noise": {}}]})", "/voices/0"},
        {R"({"length": 0.1, "voices": [{"tone": {}, "at": 0.05, "length": 0.1}]})", "/voices/0"},
        {R"({"voices": [{"tone": {"note": "H2"}}]})", "/voices/0/tone/note"},
        {R"({"voices": [{"tone": {"partials": [[1]]}}]})", "/voices/0/tone/partials/0"},
        {R"({"voices": [{"tone": {}, "notes": [[0, "C4"]]}]})", "/voices/0/notes/0"},
        {R"({"voices": [{"tone": {}, "length": 0.01, "attack": 0.02}]})", "/voices/0"},
        {R"({"channels": 3, "voices": [{"tone": {}}]})", "/channels"},
        {R"({"voices": [{"noise": {}}], "variants": []})", "/variants"},
    };
    for (const Case& c : cases) {
        try {
            SynthRecipe::Parse(Json::parse(c.json), "r.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SceneError& e) {
            EXPECT_EQ(e.file(), "r.json");
            EXPECT_EQ(e.pointer(), c.pointer) << c.json << ": " << e.reason();
        }
    }
}

TEST(Synth, AToneRendersAtItsPitchAndLengthAndIsNormalised) {
    const SynthRecipe r =
        SynthRecipe::Parse(Json::parse(R"({"length": 0.5, "peak": -6, "voices": [{"tone": {"hz": 441}, "length": 0.5}],
                        "variants": [{}, {"transpose": 12}]})"),
                           "r.json");
    for (size_t variant : {0u, 1u}) {
        ClipRef clip = Synthesize(r, variant, "tone");
        // Half a second in 22050 frames means 44100 frames per second, on which the sample ranges
        // below rest.
        EXPECT_EQ(clip->Frames(), 22050u);
        // The recipe's peak of -6 is in decibels: 10^(-6/20) is about 0.501 of full scale.
        EXPECT_NEAR(Peak(*clip), std::pow(10.0f, -6.0f / 20.0f), 1e-4f);
        // Count upward zero crossings over the steady middle: 441 Hz (882 Hz an octave up) over 0.4 s.
        int crossings = 0;
        const auto& s = clip->Samples();
        // Starts 0.05 s in, away from the fades at both ends. 441 * 0.4 gives about 176 crossings
        // and 882 * 0.4 about 353; the tolerance of 1 allows for where in a cycle the count
        // begins.
        for (size_t i = 2206; i < 2206 + 17640; ++i) crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
        EXPECT_NEAR(crossings, variant == 0 ? 176 : 353, 1);
    }
}

TEST(Synth, ALoopJoinsItsEndToItsStart) {
    // The noise has no fade at either end, so nothing hides a bad seam. The tone runs from 0.8 to
    // 1.3 s in a clip of 1 s, so its last 0.3 s must wrap to the start.
    const SynthRecipe r = SynthRecipe::Parse(Json::parse(R"({"length": 1, "loop": true, "voices": [
            {"noise": {"lowpass": 500}, "swell": {"cycles": 1}, "attack": 0, "release": 0},
            {"tone": {"hz": 300}, "at": 0.8, "length": 0.5, "release": 0.2}]})"),
                                             "r.json");
    ClipRef clip = Synthesize(r, 0, "loop");
    // The note that starts at 0.8 s rings on past the seam into the start.
    EXPECT_GT(std::abs(clip->Samples()[2000]), 0.0f);
    // The seam passes if its jump is smaller than the largest one inside the clip, as it then
    // doesn't stand out.
    EXPECT_LT(SeamStep(*clip), LargestStep(*clip));
}

// Renders every shipped recipe, checks that it is short, unclipped and click-free, and writes
// it to $SUNBED_SOUND_OUT as WAV when that is set (docs/sound.md holds the measurements).
TEST(Synth, EveryShippedSoundIsShortUnclippedAndClickFree) {
    // Null when the variable isn't set, and then no files are written.
    const char* out = std::getenv("SUNBED_SOUND_OUT");
    int recipes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSoundFolder)) {
        if (entry.path().extension() != ".json") continue;
        const SynthRecipe recipe = SynthRecipe::LoadFile(entry.path().string());
        ++recipes;
        for (size_t v = 0; v < recipe.variants.size(); ++v) {
            const std::string name = entry.path().stem().string() + "/" + std::to_string(v + 1);
            SCOPED_TRACE(name);
            ClipRef clip = Synthesize(recipe, v, name);
            EXPECT_LE(clip->Length(), recipe.loop ? 16.0 : 1.6);
            EXPECT_LT(Peak(*clip), 0.9f);
            EXPECT_GT(Peak(*clip), 0.1f);
            if (recipe.loop) {
                // Stricter than the loop test above: the seam may reach half of the largest inner
                // step at most.
                EXPECT_LT(SeamStep(*clip), 0.5f * LargestStep(*clip));
            } else {
                const auto& s = clip->Samples();
                for (size_t c = 0; c < static_cast<size_t>(clip->Channels()); ++c) {
                    // A sound that isn't looped must start and end close to silence, since a
                    // sudden jump from or to zero is heard as a click. The second check walks back
                    // through the channels of the last frame.
                    EXPECT_LT(std::abs(s[c]), 1e-3f);
                    EXPECT_LT(std::abs(s[s.size() - 1 - c]), 1e-3f);
                }
            }
            if (out) {
                std::string file = name;
                // A slash in the name would be read as a folder, so "name/1" is written as
                // "name-1.wav".
                std::replace(file.begin(), file.end(), '/', '-');
                EXPECT_TRUE(WriteWav(*clip, std::string(out) + "/" + file + ".wav"));
            }
        }
    }
    // Without this, a folder with no recipes in it would pass with nothing checked.
    EXPECT_GE(recipes, 11);
}

}  // namespace
}  // namespace sunbed::test
