/*
 * Checks what a Signal does when its listeners change: one is added while a send is running, and
 * another loses the behaviour that owns it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Signal.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;

TEST(Signal, AListenerOfADestroyedBehaviourNeverRunsAndOneAddedDuringASendWaitsForTheNext) {
    Scene scene;
    scene.BeginLoad();
    Probe& kept = scene.CreateObject("Kept").Add<Probe>();
    Probe& gone = scene.CreateObject("Gone").Add<Probe>();
    scene.EndLoad();
    Signal<int> signal;
    std::vector<std::string> heard;
    signal.Listen(kept, [&](int n) {
        heard.push_back("kept " + std::to_string(n));
        // Added during the first send only, so there is one late listener. It misses the 1 and
        // hears the 2, hence no "late 1" below.
        if (n == 1) signal.Listen([&](int m) { heard.push_back("late " + std::to_string(m)); });
    });
    signal.Listen(gone, [&](int n) { heard.push_back("gone " + std::to_string(n)); });
    signal.Send(1);
    scene.Destroy(gone.GetObject());
    scene.Frame(1.0 / 60.0);  // destroys are deferred to the end of the frame
    signal.Send(2);
    EXPECT_THAT(heard, ElementsAre("kept 1", "gone 1", "kept 2", "late 2"));
    // The two left are "kept" and "late".
    EXPECT_EQ(signal.ListenerCount(), 2u) << "the dead listener is dropped";
}

}  // namespace
}  // namespace sunbed::test
