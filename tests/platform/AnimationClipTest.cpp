#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Maths.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

using namespace sunbed;

namespace {

template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Bit for bit, where a NaN matches any NaN: which NaN comes out is not the point.
bool SameTurn(const glm::quat& a, const glm::quat& b) {
    for (int i = 0; i < 4; ++i)
        if (!(std::isnan(a[i]) && std::isnan(b[i])) && !SameBits(a[i], b[i])) return false;
    return true;
}

float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST(TurnFromDegrees, GivesEulerToQuatBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<glm::vec3> cases = {
        {0.0f, 0.0f, 0.0f},    {-0.0f, 0.0f, 0.0f},  {tiny, 0.0f, 0.0f},    {-tiny, 0.0f, 0.0f},  {28.0f, 0.0f, 0.0f},
        {-95.0f, 0.0f, 0.0f},  {180.0f, 0.0f, 0.0f}, {-270.0f, 0.0f, 0.0f}, {720.5f, 0.0f, 0.0f}, {3e38f, 0.0f, 0.0f},
        {inf, 0.0f, 0.0f},     {30.0f, -0.0f, 0.0f}, {30.0f, 0.0f, -0.0f},  {0.0f, -0.0f, 0.0f},  {0.0f, 0.0f, -0.0f},
        {-0.0f, -0.0f, -0.0f}, {0.0f, 0.0f, 150.0f}, {10.0f, 20.0f, 30.0f},
    };
    for (const glm::vec3& degrees : cases) {
        EXPECT_TRUE(SameTurn(TurnFromDegrees(degrees), EulerToQuat(degrees)))
            << degrees.x << " " << degrees.y << " " << degrees.z;
    }
    // A spread of every kind of float about x: each sign, each exponent, many mantissas.
    for (uint64_t bits = 0; bits < (1ull << 32); bits += 65537) {
        const float x = FromBits(static_cast<uint32_t>(bits));
        if (!std::isfinite(x)) continue;
        ASSERT_TRUE(SameBits(TurnFromDegrees({x, 0.0f, 0.0f}), EulerToQuat({x, 0.0f, 0.0f}))) << x;
    }
}

// A track applied frame after frame must show what it shows when applied once at that time: what it remembers
// (the keys it was between, the value it worked out) never shows through.
class AnimationTrackTest : public ::testing::Test {
protected:
    AnimationTrackTest() : remembering(scene.CreateObject("Remembering")), fresh(scene.CreateObject("Fresh")) {}

    static AnimationTrack Track(AnimatedProperty property, std::vector<AnimationKey> keys) {
        AnimationTrack track;
        track.property = property;
        track.keys = std::move(keys);
        return track;
    }
    void ExpectSamePose(const std::string& what) const {
        EXPECT_TRUE(SameBits(remembering.LocalPosition(), fresh.LocalPosition())) << what;
        EXPECT_TRUE(SameBits(remembering.LocalRotation(), fresh.LocalRotation())) << what;
        EXPECT_TRUE(SameBits(remembering.LocalScale(), fresh.LocalScale())) << what;
        EXPECT_EQ(remembering.ActiveSelf(), fresh.ActiveSelf()) << what;
    }

    Scene scene;
    Object& remembering;
    Object& fresh;
};

TEST_F(AnimationTrackTest, ARememberedTrackShowsWhatAFreshOneShowsAtEveryTime) {
    // Times run forwards, hold, jump back (a loop wraps, a state starts again), land on keys and
    // between equal key times, and step outside the keys on both sides.
    const std::vector<float> times = {0.0f,  0.1f,  0.1f, 0.25f, 0.5f, 0.5f, 0.55f, 0.9f,  1.0f, 1.2f,
                                      0.05f, 0.75f, 0.5f, 0.3f,  1.0f, 0.0f, -0.2f, 0.25f, 5.0f};
    const std::vector<AnimationKey> steps = {{0.0f, {0.0f, 0.0f, 0.0f}, true},
                                             {0.25f, {30.0f, 0.0f, 0.0f}, false},
                                             {0.5f, {30.0f, 0.0f, 0.0f}, true},
                                             {0.5f, {-40.0f, 10.0f, 0.0f}, false},
                                             {1.0f, {0.0f, 0.0f, -20.0f}, true}};
    const std::vector<AnimationKey> single = {{0.3f, {5.0f, 6.0f, 7.0f}, false}};
    for (const auto& keys : {steps, single}) {
        for (AnimatedProperty property : {AnimatedProperty::Position, AnimatedProperty::Rotation,
                                          AnimatedProperty::Scale, AnimatedProperty::Active}) {
            const AnimationTrack track = Track(property, keys);
            TrackMemo memo;
            for (float time : times) {
                // Whatever else moved the target meanwhile, the track sets it back.
                for (Object* o : {&remembering, &fresh}) {
                    o->SetLocalPosition({9.0f, 9.0f, 9.0f});
                    o->SetLocalRotation(EulerToQuat({0.0f, 45.0f, 0.0f}));
                    o->SetLocalScale({9.0f, 9.0f, 9.0f});
                    o->SetActive(!o->ActiveSelf());
                }
                track.Apply(remembering, time, memo);
                TrackMemo once;
                track.Apply(fresh, time, once);
                ExpectSamePose("a track of " + std::to_string(keys.size()) + " keys at " + std::to_string(time));
            }
        }
    }
}

}  // namespace
