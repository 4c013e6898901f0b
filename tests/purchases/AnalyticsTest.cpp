/*
 * Checks that Analytics passes a completed level to the AnalyticsSdk system as an event, and stays
 * silent when the scene has no such system.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/services/AnalyticsSdk.h"
#include "purchases/Analytics.h"

using namespace sunbed;

namespace {

TEST(AnalyticsTest, TheRelayInitialisesTheServiceAndSendsCompletedProgressionEvents) {
    Scene scene;
    auto& sdk = scene.AddSystem<AnalyticsSdk>(scene, "");
    auto& analytics = scene.CreateObject("Analytics").Add<Analytics>();
    // No frame has run yet, so adding the component is enough to have the service initialised.
    EXPECT_TRUE(sdk.Initialised());
    EXPECT_EQ(Analytics::s.get(), &analytics);

    analytics.LevelComplete("location_open_2");
    ASSERT_EQ(sdk.Events().size(), 1u);
    EXPECT_EQ(sdk.Events()[0].status, "complete");
    EXPECT_EQ(sdk.Events()[0].name, "location_open_2");
}

TEST(AnalyticsTest, WithoutAnAnalyticsServiceNothingIsSent) {
    Scene scene;
    auto& analytics = scene.CreateObject("Analytics").Add<Analytics>();
    analytics.LevelComplete("location_1_point_1");
    scene.Frame(1.0 / 60);
    EXPECT_TRUE(scene.log.Lines().empty());
}

}  // namespace
