/*
 * Checks random ranges and repeatability, then interpolation, rotations and colour conversion,
 * against values worked out by hand. Each test builds its own inputs, so they can run in any
 * order. Fixed seeds keep the random draws the same from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/core/Maths.h"
#include "platform/core/Random.h"

namespace sunbed {
namespace {

TEST(Random, IntegerRangesExcludeTheTopAndRealRangesIncludeBothEnds) {
    Random random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[random.Range(5, 7)];
    // The size is checked before the lookups below, because indexing a map inserts a missing key
    // and would hide a value that was never drawn.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[5], 1800);
    EXPECT_GT(seen[6], 1800);
    EXPECT_EQ(random.Range(3, 3), 3) << "an empty range gives its bottom";
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Range(4.0f, 8.0f);
        EXPECT_GE(v, 4.0f);
        EXPECT_LE(v, 8.0f);
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 10; ++i) {
        // Drawn once and kept, so that all three generators advance by one draw per pass.
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        differs = differs || va != c.Value();
    }
    EXPECT_TRUE(differs);
}

TEST(Maths, InterpolationClampsItsFactor) {
    EXPECT_EQ(Lerp(glm::vec3(0), glm::vec3(2), 1.5f), glm::vec3(2));
    EXPECT_EQ(Lerp(Color(0, 0, 0, 1), Color(1, 1, 1, 1), -1.0f), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 0.25f), 2.5f);
}

TEST(Maths, RotationsFaceDirectionsAndInterpolateAlongTheShortArc) {
    const glm::quat east = LookRotation({1, 0, 0});
    EXPECT_NEAR(QuatToEuler(east).y, 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(glm::quat(1, 0, 0, 0), east), 90.0f, 1e-3f);
    EXPECT_EQ(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    const glm::quat half = Nlerp(glm::quat(1, 0, 0, 0), east, 0.5f);
    EXPECT_NEAR(QuatToEuler(half).y, 45.0f, 1e-3f);
    // Identity and -east have a negative dot product, so the sign must be flipped to take the
    // short arc. Blending them as they stand would give a yaw of -135 degrees instead of 45.
    const glm::quat slerped = Slerp(glm::quat(1, 0, 0, 0), -east, 0.5f);
    EXPECT_NEAR(QuatToEuler(slerped).y, 45.0f, 1e-3f) << "a negated quaternion is the same rotation";
    // Equal inputs have no angle between them, where the usual slerp formula divides by a sine of
    // zero.
    EXPECT_NEAR(std::fabs(Dot(Slerp(east, east, 2.0f), east)), 1.0f, 1e-6f);
}

TEST(Maths, HsvGivesTheExpectedColours) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    for (const Case& c : {Case{0.0f, 1.0f, 1.0f, {1, 0, 0, 1}}, Case{1.0f / 3, 1.0f, 1.0f, {0, 1, 0, 1}},
                          Case{2.0f / 3, 1.0f, 0.5f, {0, 0, 0.5f, 1}}, Case{0.5f, 0.0f, 0.8f, {0.8f, 0.8f, 0.8f, 1}},
                          Case{1.0f, 1.0f, 1.0f, {1, 0, 0, 1}}}) {
        const Color got = HsvToRgb(c.h, c.s, c.v);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.rgb[i], 1e-5f) << "h " << c.h << " channel " << i;
    }
    EXPECT_FLOAT_EQ(Log10(1000.0f), 3.0f);
    EXPECT_FLOAT_EQ(Pow(10.0f, -1.0f), 0.1f);
}

}  // namespace
}  // namespace sunbed
