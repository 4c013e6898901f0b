#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "ProgramRun.h"

namespace sunbed {
namespace {

// The window renders the demo scene with no display (SDL's offscreen driver gives an EGL context),
// at a size larger than the default, so all of a window made at that size must be drawn.
// The GL driver leaks a few bytes when it is unloaded, so the sanitizer build checks no leaks here;
// the unit tests check ours.
TEST(WindowScreenshot, TheDemoSceneRendersToAPictureWithSeaSandAndUi) {
    const std::string png = test::TempFolder() + "/window_shot.png";
    std::remove(png.c_str());
    const std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " +
                                std::string(SUNBED_BINARY) + " --scene " + SUNBED_SOURCE_DIR +
                                "/assets/scenes/demo.json --save-dir " + test::TempFolder() +
                                "/window_save --seconds 0.5 --size 600x1000 --screenshot " + png + " --log /dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 1000);
    std::set<int> colours;
    int sea = 0, sand = 0, black[4] = {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + (y * width + x) * 3;
            const int r = p[0], g = p[1], b = p[2];
            colours.insert((r << 16) | (g << 8) | b);
            sea += b > r + 40;   // blue water and sky
            sand += r > b + 40;  // warm sand
            black[(y * 2 / height) * 2 + x * 2 / width] += r + g + b < 30;
        }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 200u) << "neither blank nor uniform";
    EXPECT_GT(sea, width * height / 20);
    EXPECT_GT(sand, width * height / 5);
    for (int quarter : black) EXPECT_LT(quarter, width * height / 40) << "the whole window is drawn";
}

}  // namespace
}  // namespace sunbed
