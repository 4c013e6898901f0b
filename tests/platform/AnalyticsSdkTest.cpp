/*
 * Sends progression events through a scene and checks the two places they end up: the list behind
 * the state dump and a file with one JSON object a line. Event times come from the scene's clock,
 * so frames are run first. The second test makes the file impossible to write and expects the list
 * to fill all the same.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/scene/StateDump.h"
#include "platform/services/AnalyticsSdk.h"

namespace sunbed {
namespace {

TEST(AnalyticsSdk, EventsAreKeptForTheDumpAndAppendedOneLineEach) {
    const std::string path = ::testing::TempDir() + "sunbed_analytics_" + std::to_string(::getpid()) + "/events.jsonl";
    // Events are appended, so a file left behind under the same process id would put old lines
    // ahead of these two.
    std::remove(path.c_str());
    Scene scene;
    auto& sdk = scene.AddSystem<AnalyticsSdk>(scene, path);
    sdk.Initialise();
    scene.Frame(0.5);
    scene.Frame(0.5);
    sdk.ProgressionEvent("complete", "location_1_point_1");
    sdk.ProgressionEvent("complete", "location_1_point_2");

    const Json dump = DumpState(scene)["analytics"];
    ASSERT_EQ(dump.size(), 2u);
    // Two frames of 0.5 s have run, yet the time is 0.5 and not 1.0, because the first frame
    // stands at time 0.
    EXPECT_EQ(dump[0], (Json{{"status", "complete"}, {"name", "location_1_point_1"}, {"time", 0.5}}));

    std::ifstream in(path);
    std::string first, second, none;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(Json::parse(first)["name"], "location_1_point_1");
    EXPECT_EQ(Json::parse(second)["name"], "location_1_point_2");
    EXPECT_FALSE(std::getline(in, none));
}

TEST(AnalyticsSdk, AnUnwritableFileCostsOneLogLineAndTheEventsAreStillKept) {
    Scene scene;
    auto& sdk = scene.AddSystem<AnalyticsSdk>(scene, "/proc/sunbed/events.jsonl");
    sdk.ProgressionEvent("complete", "a");
    sdk.ProgressionEvent("complete", "b");
    EXPECT_EQ(sdk.Events().size(), 2u);
    ASSERT_EQ(scene.log.Lines().size(), 1u);
    EXPECT_EQ(scene.log.Lines()[0], "Analytics events are not written: cannot write /proc/sunbed/events.jsonl");
}

}  // namespace
}  // namespace sunbed
