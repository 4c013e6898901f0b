/*
 * Replays stored fuzz inputs through the fuzz targets as ordinary tests, without needing the
 * fuzzer. Each test hands RunFolder a folder name and a target, and every file there goes to it as
 * raw bytes. A trap in a target ends the whole test run instead of failing one check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace sunbed::fuzz {
namespace {

using Target = int (*)(const uint8_t*, size_t);

// Every input that ever crashed a target, and the seeds, run through the same target as the fuzzer's.
void RunFolder(const std::string& name, Target target) {
    for (const char* kind : {"regressions", "seeds"}) {
        const std::filesystem::path folder = std::filesystem::path(SUNBED_SOURCE_DIR) / "tests/fuzz" / kind / name;
        // The iterator throws if the folder does not exist, so each target needs one under both
        // kinds, even if it holds only .keep.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename() == ".keep") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            // Names the input file in the message of a failed check.
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(target(bytes.data(), bytes.size()), 0);
        }
    }
}

TEST(FuzzRegressions, SceneFilesThatOnceCrashedNowLoadOrAreRefused) { RunFolder("scene", Scene); }
TEST(FuzzRegressions, InputFilesThatOnceCrashedNowParseOrAreRefused) { RunFolder("input", Input); }
TEST(FuzzRegressions, VolumeFilesThatOnceCrashedNowReadOrAreSkipped) { RunFolder("volume", Volume); }
TEST(FuzzRegressions, SaveFilesThatOnceCrashedNowReadOrAreRefused) { RunFolder("save", Save); }
TEST(FuzzRegressions, SavesThatOnceBrokeTheResortNowRestoreWithinIt) { RunFolder("restore", Restore); }

}  // namespace
}  // namespace sunbed::fuzz
