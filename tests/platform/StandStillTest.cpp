/*
 * Checks that a scene standing still holds back frame calls and its clock but still delivers
 * input, and later resumes without a jump. A Probe records its calls, and the order of that record
 * is the evidence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;

using StandStill = ProbeTest;

TEST_F(StandStill, WhileTheGameStandsStillOnlyInputIsDeliveredAndTheClockWaits) {
    Object& o = scene.CreateObject("A");
    Probe& probe = AddProbe(o, "a");
    probe.everyFrame = true;
    Frames(2);
    // Drops the calls from creation and the first two frames.
    Calls().clear();
    const double time = scene.clock.time;

    scene.standStill = true;
    Frames(30);
    scene.QueueInput({InputEvent::Type::Pause, {}});
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("a pause f1")) << "no each-frame call, but the input arrives";
    EXPECT_EQ(scene.clock.time, time);

    scene.standStill = false;
    Frames(1);
    // The 31 frames spent standing still aren't counted, so f2 follows f1.
    EXPECT_THAT(Calls(), ElementsAre("a pause f1", "a frame f2")) << "the game goes on from where it stood";
}

}  // namespace
}  // namespace sunbed::test
