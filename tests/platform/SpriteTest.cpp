/*
 * Draws each sprite into a pixel buffer and checks its shape through the alpha and red of chosen
 * pixels, then loads sprites by name from scene text. The drawing tests need no scene; the
 * SpriteScene fixture installs the UI types and loads through SceneLoader.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/SceneError.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Ui.h"

namespace sunbed {
namespace {

// Pixels are stored row by row from the top, four bytes each with alpha last. For size 64, x 32
// and y 5 the index is (5 * 64 + 32) * 4 + 3 = 1411.
int Alpha(const std::vector<uint8_t>& pixels, int size, int x, int y) { return pixels[(size_t(y) * size + x) * 4 + 3]; }

TEST(Sprite, EverySpriteButNoneDrawsSomethingInsideItsSquare) {
    constexpr int kSize = 32;
    for (int i = 0; i < kSpriteCount; ++i) {
        const Sprite sprite = static_cast<Sprite>(i);
        SCOPED_TRACE(SpriteName(sprite));
        const auto pixels = DrawSprite(sprite, kSize);
        ASSERT_EQ(pixels.size(), size_t(kSize) * kSize * 4);
        int covered = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) covered += Alpha(pixels, kSize, x, y) > 128;
        // At size 32 a drawn sprite must cover more than 1024 / 40 = 25 pixels, which rules out a
        // stray dot, while None must cover none.
        if (sprite == Sprite::None)
            EXPECT_EQ(covered, 0);
        else
            EXPECT_GT(covered, kSize * kSize / 40);
        EXPECT_LT(covered, kSize * kSize) << "a sprite keeps a clear rim";
    }
}

TEST(Sprite, ACircleIsSolidInsideAndARingIsHollow) {
    const auto circle = DrawSprite(Sprite::Circle, 64);
    const auto ring = DrawSprite(Sprite::Ring, 64);
    EXPECT_EQ(Alpha(circle, 64, 32, 32), 255);
    EXPECT_EQ(Alpha(circle, 64, 0, 0), 0);
    EXPECT_EQ(Alpha(ring, 64, 32, 32), 0);
    // Five pixels below the top edge, this point lies on the ring's band.
    EXPECT_EQ(Alpha(ring, 64, 32, 5), 255);
}

// The next goal's pointer turns the arrow from pointing up, so the picture must point up.
TEST(Sprite, TheArrowPointsUpWithAHeadWiderThanItsShaftInADarkRim) {
    constexpr int kSize = 64;
    const auto arrow = DrawSprite(Sprite::Arrow, kSize);
    // Counts the mostly opaque pixels of a row, dark rim included.
    const auto width = [&](int y) {
        int covered = 0;
        for (int x = 0; x < kSize; ++x) covered += Alpha(arrow, kSize, x, y) > 128;
        return covered;
    };
    // Rows 30, 48 and 6 of 64, counted from the top.
    const int head = width(kSize / 2 - 2), shaft = width(kSize * 3 / 4), tip = width(kSize / 10);
    // Whole-number form of "more than one and a half times as wide".
    EXPECT_GT(2 * head, 3 * shaft);
    EXPECT_GT(tip, 0);
    EXPECT_LT(tip, shaft) << "the head narrows to a tip at the top";
    const auto red = [&](int x, int y) { return arrow[(size_t(y) * kSize + x) * 4]; };
    EXPECT_EQ(red(kSize / 2, kSize * 3 / 4), 255) << "the body takes the tint";
    EXPECT_LT(red(kSize / 2, kSize - 2), 128) << "the rim stays dark";
}

struct SpriteScene : ::testing::Test {
    Scene scene;
    ComponentRegistry registry;
    SpriteScene() { InstallUi(scene, registry); }
    void Load(const std::string& text) { SceneLoader(scene, registry).Load(Json::parse(text), "test.json"); }
};

TEST_F(SpriteScene, SpritesAreNamedInSceneFilesAndTintedAtRunTime) {
    Load(R"({"objects": [{"name": "Pad", "components": [
      {"type": "SpriteRenderer", "sprite": "square frame", "color": [1, 1, 0, 1]},
      {"type": "UiImage", "sprite": "ice cream"}]}]})");
    auto& pad = *scene.Find("Pad")->Get<SpriteRenderer>();
    // Names in a file are lower case with spaces: "square frame" gives SquareFrame.
    EXPECT_EQ(pad.sprite, Sprite::SquareFrame);
    pad.SetColor({0, 1, 0, 1});
    EXPECT_EQ(pad.GetColor(), Color(0, 1, 0, 1));
    auto& icon = *scene.Find("Pad")->Get<UiImage>();
    EXPECT_EQ(icon.GetSprite(), Sprite::IceCream);
    icon.SetSprite(Sprite::Mat);
    EXPECT_EQ(icon.sprite, Sprite::Mat);
}

TEST_F(SpriteScene, AnUnknownSpriteNameIsALoadError) {
    try {
        Load(R"({"objects": [{"name": "Pad", "components": [{"type": "SpriteRenderer", "sprite": "cloud"}]}]})");
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        // The place is that of the field, so the loader's pointer is added to the sprite's own
        // reason.
        EXPECT_STREQ(e.what(), "test.json: /objects/0/components/0/sprite: unknown sprite \"cloud\"");
    }
}

}  // namespace
}  // namespace sunbed
