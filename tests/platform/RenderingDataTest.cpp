/*
 * Tests the data side of rendering without drawing anything: which renderers the system lists, how
 * particle effects throw, age and drop their particles, and how a scene file names a particle
 * style. The fixture installs rendering into a fresh scene, and the tests advance it at 60 frames
 * a second, so particle ages follow from the number of frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/SceneError.h"
#include "platform/render/Rendering.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneLoader.h"

namespace sunbed {
namespace {

constexpr double kStep = 1.0 / 60;

// The scene and the registry are declared before the pointer because InstallRendering needs both
// already built.
struct RenderingData : ::testing::Test {
    Scene scene;
    ComponentRegistry registry;
    RenderingSystem* rendering;
    RenderingData() : rendering(&InstallRendering(scene, registry)) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kStep);
    }
};

TEST_F(RenderingData, TheSystemListsOnlyLiveRenderers) {
    Object& a = scene.CreateObject("A");
    auto& renderer = a.Add<MeshRenderer>();
    Object& b = scene.CreateObject("B");
    b.Add<MeshRenderer>();
    EXPECT_EQ(rendering->renderers.Size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(rendering->renderers.Size(), 1u);
    a.SetActive(true);
    renderer.SetEnabled(false);
    EXPECT_EQ(rendering->renderers.Size(), 1u);
    scene.Destroy(b);
    Frames(1);
    size_t visited = 0;
    // Both are gone for different reasons: A's renderer is still disabled, and B has been
    // destroyed.
    rendering->renderers.ForEach([&](Renderer&) { ++visited; });
    EXPECT_EQ(visited, 0u);
}

TEST_F(RenderingData, AConfettiBurstThrowsItsPiecesOnceInTheStartColourAndTheyDie) {
    auto& confetti = scene.CreateObject("Confetti").Add<ParticleEffect>();
    confetti.count = 30;
    confetti.lifetime = 1.0f;
    Frames(1);
    // Set before Play, since the pieces take the start colour when they are thrown.
    confetti.SetStartColor({0, 1, 0, 1});
    confetti.Play();
    ASSERT_EQ(confetti.Particles().size(), 30u);
    for (const Particle& p : confetti.Particles()) EXPECT_EQ(p.color, Color(0, 1, 0, 1));
    EXPECT_FALSE(confetti.IsPlaying());
    Frames(30);
    EXPECT_GT(confetti.Particles().front().position.y, 0.0f) << "thrown upwards";
    // 30 + 31 frames make 1.017 seconds, just over the lifetime of 1.
    Frames(31);
    EXPECT_TRUE(confetti.Particles().empty()) << "no piece outlives the lifetime";
}

TEST_F(RenderingData, SparklesFlowWhilePlayingAndTheLastOnesFadeAfterStop) {
    Object& pad = scene.CreateObject("Pad");
    auto& sparkles = pad.Add<ParticleEffect>();
    sparkles.style = ParticleEffect::Style::Sparkles;
    sparkles.count = 12;
    sparkles.lifetime = 2.0f;  // 6 a second
    sparkles.playOnStart = true;
    // 61 frames are just over a second, so six sparkles are out and none has reached its two
    // seconds.
    Frames(61);
    EXPECT_TRUE(sparkles.IsPlaying());
    EXPECT_EQ(sparkles.Particles().size(), 6u);
    sparkles.Stop();
    // Two seconds, the full lifetime, so even the sparkle made just before Stop has gone.
    Frames(120);
    EXPECT_TRUE(sparkles.Particles().empty());
    sparkles.Play();
    Frames(30);
    pad.SetActive(false);
    EXPECT_TRUE(sparkles.Particles().empty()) << "a hidden effect drops its particles";
}

TEST_F(RenderingData, ParticleStylesAreNamedInSceneFiles) {
    SceneLoader(scene, registry)
        .Load(Json::parse(
                  R"({"objects": [{"name": "Pad", "components": [{"type": "ParticleEffect", "style": "sparkles"}]}]})"),
              "test.json");
    EXPECT_EQ(scene.Find("Pad")->Get<ParticleEffect>()->style, ParticleEffect::Style::Sparkles);
    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked: it must
    // give the file, the path to the field and the accepted names.
    try {
        SceneLoader(scene, registry)
            .Load(Json::parse(
                      R"({"objects": [{"name": "B", "components": [{"type": "ParticleEffect", "style": "smoke"}]}]})"),
                  "test.json");
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(),
                     "test.json: /objects/0/components/0/style: unknown particle style \"smoke\"; expected confetti or "
                     "sparkles");
    }
}

}  // namespace
}  // namespace sunbed
