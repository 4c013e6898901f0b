/*
 * Builds a small scene for each test, lets the decorative components act on it, and checks the
 * rotations, materials and log lines they leave. The order is the same throughout: create objects
 * and add components, call Start, then step time with Frames where the effect needs it. The
 * occlusion and material tests compare material pointers as well as colours, since a swapped entry
 * and a recoloured shared material can look alike.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "catalogue/LookAtCamera.h"
#include "catalogue/MaterialTest.h"
#include "catalogue/Rotate.h"
#include "catalogue/SeeThrough.h"
#include "catalogue/Size.h"

namespace sunbed::test {
namespace {

struct Decorations : CatalogueWorld, ::testing::Test {};

TEST_F(Decorations, ASpinnerTurnsAHundredDegreesASecondAboutTheVerticalAndKeepsItsTilt) {
    Object& sign = scene.CreateObject("Sign");
    // The yaw goes from 30 to 130 in 60 frames. The tilt starts at 20, not 0, so that a reset tilt
    // would show.
    sign.SetEulerAngles({20, 30, 0});
    sign.Add<Rotate>();
    Start();
    Frames(60);  // one second: the first frame turns already
    const glm::vec3 angles = sign.Get<Rotate>()->angle;
    EXPECT_NEAR(angles.x, 20.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 130.0f, 1e-2f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

TEST_F(Decorations, ABillboardTiltsWhenTheCameraRisesButDoesNotFollowItSideways) {
    Object& eye = scene.CreateObject("Main Camera");
    eye.Add<Camera>();
    eye.SetPosition({0, 5, -10});
    Object& sign = scene.CreateObject("Billboard");
    sign.SetPosition({3, 1, 0});
    sign.Add<LookAtCamera>();
    Start();
    Frames(2);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // value below 0.999 needs a turn of more than about 5 degrees. The camera's height over the
    // sign later goes from 4 to 11.
    const glm::quat facing = sign.Rotation();
    eye.SetPosition({-8, 5, -10});
    Frames(2);
    EXPECT_NEAR(Dot(sign.Rotation(), facing), 1.0f, 1e-5f) << "a sideways camera changes nothing";
    eye.SetPosition({-8, 12, -10});
    Frames(2);
    EXPECT_LT(Dot(sign.Rotation(), facing), 0.999f) << "a higher camera tilts it";
    EXPECT_NEAR(sign.EulerAngles().y, 180.0f, 1e-2f) << "still facing straight back along z";
}

struct Occluders : Decorations {
    /// A palm's crown at (x, 3.5, z) on a trunk renderer of its own, as the resort builds one.
    SeeThrough& Palm(const std::string& name, float x, float z) {
        Object& palm = scene.CreateObject(name);
        palm.SetPosition({x, 0, z});
        palm.Add<MeshHolder>().mesh = Box({0.3f, 3, 0.3f});
        palm.Add<MeshRenderer>().materials = {Paint({0.5f, 0.3f, 0.1f, 1})};
        Object& crown = scene.CreateObject("Crown", &palm);
        crown.SetLocalPosition({0, 3.5f, 0});
        crown.Add<MeshHolder>().mesh = Box({2, 1, 2});
        crown.Add<MeshRenderer>().materials = {Paint({0.1f, 0.6f, 0.2f, 1})};
        return palm.Add<SeeThrough>();
    }
    static std::shared_ptr<Material> Paint(Color c) {
        auto m = std::make_shared<Material>();
        m->color = c;
        return m;
    }
    // Looked up anew on each call because the renderer's entry is swapped; it counts on the crown
    // being the palm's first child.
    static const Material& Crown(const SeeThrough& palm) {
        return *palm.GetObject().Child(0)->Get<MeshRenderer>()->materials[0];
    }
};

// The camera follows 14 up and 6.5 south of the player, as in the resort: a crown 1.5 south of the
// player and 3.5 up lies on the sight line, one 2 north of it does not.
TEST_F(Occluders, SceneryTurnsSeeThroughWhileItStandsBetweenTheCameraAndThePlayerAndBackAfter) {
    Object& eye = scene.CreateObject("Main Camera");
    eye.Add<Camera>();
    Object& player = scene.CreateObject("Character");
    SeeThrough& south = Palm("South", 0, -1.5f);
    SeeThrough& north = Palm("North", 0, 2);
    // Held from before Start, so that the last check can tell the original from an equal copy.
    const std::shared_ptr<Material> solidCrown = south.GetObject().Child(0)->Get<MeshRenderer>()->materials[0];
    Start();
    // The sight line climbs 14 while it goes 6.5 south, so at height 3.5 it is 3.5 / 14 x 6.5 =
    // 1.625 south of the player, close to the south crown's centre. The last step repeats the
    // first: a palm must fade again after recovering, and it stays faded for the alpha and colour
    // checks after the loop.
    const struct {
        float x;
        bool south, north;
    } steps[] = {{0, true, false}, {0.9f, true, false}, {4, false, false}, {0, true, false}};
    for (const auto& step : steps) {
        player.SetPosition({step.x, 0, 0});
        eye.SetPosition(player.Position() + glm::vec3(0, 14, -6.5f));
        Frames(1);
        EXPECT_EQ(south.seeThrough, step.south) << "south palm, player at x " << step.x;
        EXPECT_EQ(north.seeThrough, step.north) << "north palm, player at x " << step.x;
        EXPECT_EQ(Crown(south).transparent, step.south) << "the crown turns with the trunk";
        EXPECT_EQ(south.GetObject().Get<MeshRenderer>()->GetMaterial()->transparent, step.south);
    }
    EXPECT_FLOAT_EQ(Crown(south).color.a, 0.3f);
    EXPECT_EQ(Crown(south).color.g, solidCrown->color.g) << "see-through in its own colour";
    player.SetPosition({4, 0, 0});
    eye.SetPosition({4, 14, -6.5f});
    Frames(1);
    EXPECT_EQ(south.GetObject().Child(0)->Get<MeshRenderer>()->materials[0], solidCrown)
        << "its own material comes back, not a copy";
}

TEST_F(Decorations, MaterialTestColoursItsOwnCopiesAndLeavesSharedMaterialsAlone) {
    auto shared = std::make_shared<Material>();
    shared->color = {0.5f, 0.5f, 0.5f, 1};
    Object& model = scene.CreateObject("Model");
    auto& renderer = model.Add<SkinnedRenderer>();
    // All nine entries point at one material, so colouring any of them in place would also change
    // the untouched entry 2.
    renderer.materials.assign(9, shared);
    model.Add<MaterialTest>();
    Start();
    EXPECT_EQ(renderer.materials[0]->color, Color(1, 1, 1, 1));
    EXPECT_EQ(renderer.materials[6]->color, Color(0, 0, 0, 1));
    EXPECT_EQ(renderer.materials[8]->color, Color(1, 1, 1, 1));
    EXPECT_EQ(renderer.materials[2], shared);
    EXPECT_EQ(shared->color, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(Decorations, MaterialTestLeavesARendererWithTooFewMaterialsUncolouredAndSaysSo) {
    auto shared = std::make_shared<Material>();
    Object& model = scene.CreateObject("Model");
    auto& renderer = model.Add<SkinnedRenderer>();
    renderer.materials.assign(8, shared);  // entries 0, 1 and 6 exist, entry 8 does not
    model.Add<MaterialTest>();
    Start();
    // Even an uncoloured copy in entry 0, 1 or 6 fails here: too short a list must leave every
    // entry as it was.
    for (const auto& material : renderer.materials) EXPECT_EQ(material, shared);
    ASSERT_FALSE(scene.log.Lines().empty());
    EXPECT_EQ(scene.log.Lines().back(), "Model: MaterialTest needs nine materials");
}

TEST_F(Decorations, SizeLogsTheWorldExtentsOfItsMesh) {
    Object& o = scene.CreateObject("Crate");
    o.Add<MeshHolder>().mesh = Box({2, 1, 0.5f});
    o.Add<MeshRenderer>();
    o.Add<Size>();
    Start();
    ASSERT_FALSE(scene.log.Lines().empty());
    EXPECT_EQ(scene.log.Lines().back(), "x: 2. y: 1. z: 0.5.");
}

}  // namespace
}  // namespace sunbed::test
