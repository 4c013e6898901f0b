#include <gtest/gtest.h>

#include "platform/render/Rendering.h"
#include "platform/scene/Object.h"

namespace sunbed {
namespace {

struct CameraView : ::testing::Test {
    Scene scene;
    ComponentRegistry registry;
    Camera* camera = nullptr;
    CameraView() {
        InstallRendering(scene, registry);
        scene.screenSize = {540, 960};
        camera = &scene.CreateObject("Main Camera").Add<Camera>();
    }
};

TEST_F(CameraView, AspectAndPixelWidthComeFromTheScreen) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
    EXPECT_FLOAT_EQ(camera->PixelWidth(), 540.0f);
    scene.screenSize = {1920, 1080};
    EXPECT_FLOAT_EQ(camera->Aspect(), 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(camera->PixelHeight(), 1080.0f);
}

TEST_F(CameraView, WorldPointsLandWhereTheAxesSay) {
    Object& eye = camera->GetObject();
    eye.SetPosition({1, 2, 3});
    // +z forward, +x right, +y up: right of the view lands right of the centre, up lands above it.
    const glm::vec3 ahead = camera->WorldToScreen(eye.Position() + glm::vec3(0, 0, 10));
    EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreen(eye.Position() + glm::vec3(1, 0, 10)).x, 270.0f);
    EXPECT_GT(camera->WorldToScreen(eye.Position() + glm::vec3(0, 1, 10)).y, 480.0f);
    EXPECT_LT(camera->WorldToScreen(eye.Position() + glm::vec3(0, 0, -5)).z, 0.0f) << "behind the camera";

    // The top edge of the field of view is the top of the screen.
    const float up = 10.0f * std::tan(glm::radians(camera->fieldOfView / 2));
    EXPECT_NEAR(camera->WorldToScreen(eye.Position() + glm::vec3(0, up, 10)).y, 960.0f, 1e-2f);
}

TEST_F(CameraView, ATurnedCameraSeesWhatLiesAlongItsForwardAxis) {
    Object& eye = camera->GetObject();
    eye.SetEulerAngles({0, 90, 0});  // now looking along +x, with -z on its right
    const glm::vec3 p = camera->WorldToScreen({10, 0, 0});
    EXPECT_NEAR(p.x, 270.0f, 1e-3f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreen({10, 0, -1}).x, 270.0f);
}

TEST_F(CameraView, TheMainCameraIsTheFirstLiveOne) {
    Camera& second = scene.CreateObject("Other").Add<Camera>();
    EXPECT_EQ(Camera::Main(scene), camera);
    camera->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

}  // namespace
}  // namespace sunbed
