/*
 * Steps small scenes and checks the components that dress the resort: a spinner, a billboard,
 * see-through umbrellas, recoloured materials and a size log. Each test creates its objects first
 * and then calls Start, which ends the load that the fixture opened and lets the components set
 * themselves up. After that it runs frames, moves objects or calls trigger methods by hand, and
 * reads the resulting transforms, materials or log lines.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "catalogue/LookAtCamera.h"
#include "catalogue/MaterialTest.h"
#include "catalogue/Rotate.h"
#include "catalogue/Size.h"
#include "catalogue/Umbrella.h"

namespace sunbed::test {
namespace {

struct Decorations : CatalogueWorld, ::testing::Test {};

// The expected 130 is the starting 30 degrees plus 60 frames of 100 / 60 degrees each.
TEST_F(Decorations, ASpinnerTurnsAHundredDegreesASecondAboutTheVerticalAndKeepsItsTilt) {
    Object& sign = scene.CreateObject("Sign");
    sign.SetEulerAngles({20, 30, 0});
    sign.Add<Rotate>();
    Start();
    Frames(60);  // one second: the first frame turns already
    const glm::vec3 angles = sign.Get<Rotate>()->angle;
    EXPECT_NEAR(angles.x, 20.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 130.0f, 1e-2f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

// The sign follows the camera's height but ignores its x. The height above the sign goes from 4 to
// 11 at a depth of 10, about 22 to 48 degrees. The dot product of two rotations is 1 when they are
// equal.
TEST_F(Decorations, ABillboardTiltsWhenTheCameraRisesButDoesNotFollowItSideways) {
    Object& eye = scene.CreateObject("Main Camera");
    eye.Add<Camera>();
    eye.SetPosition({0, 5, -10});
    Object& sign = scene.CreateObject("Billboard");
    sign.SetPosition({3, 1, 0});
    sign.Add<LookAtCamera>();
    Start();
    Frames(2);
    const glm::quat facing = sign.Rotation();
    eye.SetPosition({-8, 5, -10});
    Frames(2);
    EXPECT_NEAR(Dot(sign.Rotation(), facing), 1.0f, 1e-5f) << "a sideways camera changes nothing";
    eye.SetPosition({-8, 12, -10});
    Frames(2);
    EXPECT_LT(Dot(sign.Rotation(), facing), 0.999f) << "a higher camera tilts it";
    EXPECT_NEAR(sign.EulerAngles().y, 180.0f, 1e-2f) << "still facing straight back along z";
}

// A visitor entering must not make the umbrella see-through, and a visitor leaving must not end it
// while the player is still inside.
TEST_F(Decorations, AnUmbrellaTurnsSeeThroughOnlyWhileThePlayerStandsUnderIt) {
    Object& umbrella = scene.CreateObject("Umbrella");
    auto& renderer = umbrella.Add<MeshRenderer>();
    auto& u = umbrella.Add<Umbrella>();
    u.basicUmbrellaMat = std::make_shared<Material>();
    u.transparentMat = std::make_shared<Material>();
    u.mr = &renderer;
    renderer.materials = {u.basicUmbrellaMat};
    Object& player = scene.CreateObject("Character");
    Object& visitor = scene.CreateObject("BotNew(Clone)");
    Start();
    u.TriggerEnter(visitor);
    EXPECT_EQ(renderer.materials[0], u.basicUmbrellaMat);
    u.TriggerEnter(player);
    EXPECT_EQ(renderer.materials[0], u.transparentMat);
    u.TriggerLeave(visitor);
    EXPECT_EQ(renderer.materials[0], u.transparentMat);
    u.TriggerLeave(player);
    EXPECT_EQ(renderer.materials[0], u.basicUmbrellaMat);
}

struct Umbrellas : Decorations {
    /// An umbrella as the resort builds one: its trigger under the canopy, whose renderer `mr` names.
    Umbrella& Make(const std::string& name, float x) {
        Object& pole = scene.CreateObject(name);
        pole.SetPosition({x, 0, 0});
        Object& canopy = scene.CreateObject("Canopy", &pole);
        auto& renderer = canopy.Add<MeshRenderer>();
        auto& shade = pole.Add<BoxVolume>();
        shade.isTrigger = true;
        shade.centre = {0, 1, 0};
        shade.size = {2, 2, 2};
        auto& u = pole.Add<Umbrella>();
        u.basicUmbrellaMat = std::make_shared<Material>();
        u.transparentMat = std::make_shared<Material>();
        u.mr = &renderer;
        renderer.materials = {u.basicUmbrellaMat};
        return u;
    }
    // Kinematic, so it stays where a test puts it instead of falling, while its capsule still
    // enters the triggers.
    Object& Walker(const std::string& name, float x) {
        Object& o = scene.CreateObject(name);
        o.SetPosition({x, 0, 0});
        o.Add<PhysicsBody>().kinematic = true;
        o.Add<CapsuleVolume>().centre = {0, 0.9f, 0};
        return o;
    }
    // Compares pointers: both materials are made alike, so only identity tells them apart.
    static bool SeeThrough(const Umbrella& u) { return u.mr->materials[0] == u.transparentMat; }
};

// Umbrellas at x 0 and 1.5 whose shades (2 wide) overlap between 0.5 and 1; a capsule of radius 0.5.
TEST_F(Umbrellas, EachOfTwoOverlappingUmbrellasTurnsSeeThroughOnlyWhileThePlayerIsInItsOwnShade) {
    Umbrella& west = Make("West", 0);
    Umbrella& east = Make("East", 1.5f);
    Object& player = Walker("Character", -4);
    Start();
    // The capsule reaches 0.5 to each side of x, and the shades span -1 to 1 and 0.5 to 2.5. At
    // 0.75 it covers 0.25 to 1.25 and touches both; at 2.5 it covers 2 to 3 and touches only the
    // east one. The jump from 5 back to 0.75 enters both at once.
    const struct {
        float x;
        bool west, east;
    } steps[] = {{-1.0f, true, false}, {0.75f, true, true}, {2.5f, false, true},
                 {5.0f, false, false}, {0.75f, true, true}, {-4.0f, false, false}};
    for (const auto& step : steps) {
        player.SetPosition({step.x, 0, 0});
        Frames(3);  // one frame in six has no physics step at 60 frames a second
        EXPECT_EQ(SeeThrough(west), step.west) << "west umbrella, player at " << step.x;
        EXPECT_EQ(SeeThrough(east), step.east) << "east umbrella, player at " << step.x;
    }
}

// One material fills all nine entries, so a component that coloured it in place would change every
// entry; entry 2 has to remain that same pointer.
TEST_F(Decorations, MaterialTestColoursItsOwnCopiesAndLeavesSharedMaterialsAlone) {
    auto shared = std::make_shared<Material>();
    shared->color = {0.5f, 0.5f, 0.5f, 1};
    Object& model = scene.CreateObject("Model");
    auto& renderer = model.Add<SkinnedRenderer>();
    renderer.materials.assign(9, shared);
    model.Add<MaterialTest>();
    Start();
    EXPECT_EQ(renderer.materials[0]->color, Color(1, 1, 1, 1));
    EXPECT_EQ(renderer.materials[6]->color, Color(0, 0, 0, 1));
    EXPECT_EQ(renderer.materials[8]->color, Color(1, 1, 1, 1));
    EXPECT_EQ(renderer.materials[2], shared);
    EXPECT_EQ(shared->color, Color(0.5f, 0.5f, 0.5f, 1));
}

// All or nothing: not even the three entries that exist are replaced by coloured copies.
TEST_F(Decorations, MaterialTestLeavesARendererWithTooFewMaterialsUncolouredAndSaysSo) {
    auto shared = std::make_shared<Material>();
    Object& model = scene.CreateObject("Model");
    auto& renderer = model.Add<SkinnedRenderer>();
    renderer.materials.assign(8, shared);  // entries 0, 1 and 6 exist, entry 8 does not
    model.Add<MaterialTest>();
    Start();
    for (const auto& material : renderer.materials) EXPECT_EQ(material, shared);
    ASSERT_FALSE(scene.log.Lines().empty());
    EXPECT_EQ(scene.log.Lines().back(), "Model: MaterialTest needs nine materials");
}

// The crate is not scaled, so the logged extents equal the mesh's own size.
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
