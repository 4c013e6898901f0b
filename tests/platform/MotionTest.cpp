#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Motion.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

namespace sunbed::test {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Runs one motion in a frame task and notes the progress of each step and the frame of the end action.
class Mover : public Behaviour {
    SUNBED_COMPONENT(Mover)
public:
    std::vector<float> progress;  // by frame, from the frame the task started in
    int64_t endActionFrame = -1;

    Task Moves(float duration, TimeBase base) {
        for (Motion m(duration, base); m.Advance(Time());) {
            progress.push_back(m.Progress());
            co_await NextFrame();
        }
        endActionFrame = Time().frame;
    }
};

TEST(Motion, ReachesItsEndValueInTheStepThatReachesItsDurationAndEndsOneFrameLater) {
    struct Case {
        float duration;
        TimeBase base;
        float scale;
        int64_t endValueFrame;  // -1: no step applies
        int64_t endActionFrame;
    };
    for (const Case& c : {
             Case{0.4f, TimeBase::kReal, 1.0f, 23, 24},  // at the normal speed the two bases agree
             Case{0.4f, TimeBase::kGame, 1.0f, 23, 24},
             Case{0.4f, TimeBase::kGame, 0.5f, 47, 48},     // half speed: twice the frames
             Case{0.4f, TimeBase::kReal, 0.5f, 23, 24},     // the time scale does not touch real time
             Case{10.0f, TimeBase::kReal, 1.0f, 599, 600},  // 600 float steps do not drift a frame
             Case{0.0f, TimeBase::kGame, 1.0f, -1, 0},      // the end action runs in the starting step
         }) {
        Scene scene;
        scene.clock.scale = c.scale;
        scene.Frame(kStep);
        Mover& mover = scene.CreateObject("M").Add<Mover>();
        mover.StartTask(mover.Moves(c.duration, c.base));
        while (mover.endActionFrame < 0 && scene.clock.frame < 1000) scene.Frame(kStep);

        const auto reached = std::find(mover.progress.begin(), mover.progress.end(), 1.0f);
        const int64_t endValueFrame = reached == mover.progress.end() ? -1 : reached - mover.progress.begin();
        const std::string what = std::to_string(c.duration) + " s, base " + std::to_string(static_cast<int>(c.base)) +
                                 ", scale " + std::to_string(c.scale);
        EXPECT_EQ(endValueFrame, c.endValueFrame) << what;
        EXPECT_EQ(mover.endActionFrame, c.endActionFrame) << what;
        EXPECT_TRUE(std::is_sorted(mover.progress.begin(), mover.progress.end())) << what;
        if (!mover.progress.empty()) {
            EXPECT_GT(mover.progress.front(), 0.0f) << what << ": the first step moves";
        }
    }
}

TEST(Motion, ProgressIsTheElapsedShareOfTheDurationOnItsTimeBase) {
    Clock clock;
    clock.scale = 0.5f;
    Motion game(0.4f, TimeBase::kGame);
    Motion real(0.4f, TimeBase::kReal);
    for (int frame = 0; frame < 12; ++frame) {
        clock.Advance(kStep);
        ASSERT_TRUE(game.Advance(clock) && real.Advance(clock));
    }
    EXPECT_NEAR(game.Progress(), 0.25f, 1e-6f);  // 12 frames of 1/60 s at half speed: 0.1 s of 0.4
    EXPECT_NEAR(real.Progress(), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace sunbed::test
