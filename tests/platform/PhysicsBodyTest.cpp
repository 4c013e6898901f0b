/*
 * Drops, throws, pushes and places rigid bodies in small scenes, then checks where they end up and
 * whether they report rest. Each scene is built with the fixture's helpers and stepped at 1/60 s,
 * so 60 frames are one second. Expected heights follow from the floor's top being at 0: a brick's
 * centre rests half an edge above whatever carries it. The last tests leave the simulation aside
 * and check volume bounds and the reflected settings.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "platform/core/Maths.h"

namespace sunbed::test {
namespace {

using PhysicsBodies = PhysicsScene;

// Must equal the default edge of the fixture's `Brick`, since the expected heights are derived
// from it: 0.2 on the floor, 0.6 on top of another brick.
constexpr float kEdge = 0.4f;

// One frame is enough to see the throw take effect; the other 299 make up five seconds, in which
// the box must land, slide and stop.
TEST_F(PhysicsBodies, AThrownBoxLandsAndComesToRestOnTheFloor) {
    Floor();
    Object& brick = Brick("Money", {0, 0.7f, 0});
    brick.Get<PhysicsBody>()->SetVelocity({1, 4.5f, 0});
    Frames(1);
    EXPECT_GT(brick.Position().y, 0.7f) << "it rises at first";
    Frames(299);
    EXPECT_NEAR(brick.Position().y, kEdge / 2, 0.02f);
    EXPECT_GT(brick.Position().x, 0.5f) << "it flew forward";
    EXPECT_TRUE(brick.Get<PhysicsBody>()->IsResting());
    EXPECT_LT(glm::length(brick.Get<PhysicsBody>()->Velocity()), 0.01f);
}

TEST_F(PhysicsBodies, BoxesLandOnEachOtherAndFallWhenTheOneBelowIsTaken) {
    Floor();
    Object& lower = Brick("Lower", {0, 0.5f, 0});
    Object& upper = Brick("Upper", {0.05f, 1.5f, 0});
    Frames(300);
    EXPECT_NEAR(upper.Position().y, 1.5f * kEdge, 0.03f);
    ASSERT_TRUE(upper.Get<PhysicsBody>()->IsResting());
    scene.Destroy(lower);
    Frames(120);
    EXPECT_NEAR(upper.Position().y, kEdge / 2, 0.03f);
}

// The box's centre is 0.3 above the body's origin. With the box on the floor its centre is at 0.2,
// so the origin ends at -0.1, below the floor's top.
TEST_F(PhysicsBodies, AVolumeOnAChildShapesItsBodyAndMovesWithIt) {
    Floor();
    Object& brick = scene.CreateObject("Money");
    brick.SetPosition({0, 2, 0});
    brick.Add<PhysicsBody>();
    Object& model = scene.CreateObject("Model", &brick);
    model.SetLocalPosition({0, 0.3f, 0});
    model.Add<BoxVolume>().size = glm::vec3(kEdge);
    Frames(240);
    EXPECT_NEAR(brick.Position().y, kEdge / 2 - 0.3f, 0.03f);
}

// As a money brick: the box sits on a scaled model below the body. Read through the world poses, the box's
// place in its body changed by a rounding error at each step, and the body never went to sleep.
TEST_F(PhysicsBodies, ABodyShapedByAVolumeOnAChildComesToRestAfterATumble) {
    Floor();
    Object& brick = scene.CreateObject("Money");
    brick.SetPosition({0, 1, 0});
    auto& body = brick.Add<PhysicsBody>();
    Object& model = scene.CreateObject("Model", &brick);
    model.SetLocalPosition({0, 0.1f, 0});
    model.SetLocalScale(glm::vec3(1.3f));
    model.Add<BoxVolume>().size = {0.6f, 0.2f, 0.3f};
    body.SetVelocity({1.5f, 3, 0.7f});
    Frames(20);
    ASSERT_FALSE(body.IsResting()) << "it is still in the air";
    Frames(400);
    EXPECT_TRUE(body.IsResting());
    // The scaled box measures 0.78 by 0.26 by 0.39. Even standing on its smallest face it has its
    // centre at 0.39, so 0.4 holds for whichever face it lands on.
    EXPECT_LT(brick.Position().y, 0.4f) << "on the floor";
}

// At the top of a throw a body is as slow as one that has come to rest, for a moment: it must not sleep there.
TEST_F(PhysicsBodies, ABodyThrownStraightUpNeverFallsAsleepInTheAir) {
    Floor();
    for (const float speed : {0.9f, 2.0f, 5.0f}) {
        Object& brick = Brick("Money", {0, kEdge / 2, 0});
        auto& body = *brick.Get<PhysicsBody>();
        Frames(1);
        body.SetVelocity({0, speed, 0});
        float highest = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            Frames(1);
            highest = std::max(highest, brick.Position().y);
            // Rest is allowed only at floor height. Checking after every frame catches a body that
            // dozes off at the top and wakes again later.
            if (body.IsResting()) {
                ASSERT_NEAR(brick.Position().y, kEdge / 2, 0.02f) << "thrown at " << speed;
            }
        }
        // A throw at speed v rises v² / 2g, and the test asks for half of that to leave room for
        // the step size. At 2 m/s the ideal rise is 0.204, so the brick must pass 0.2 + 0.102.
        EXPECT_GT(highest, kEdge / 2 + speed * speed / 2 / 9.81f / 2) << "thrown at " << speed;
        EXPECT_TRUE(body.IsResting()) << "thrown at " << speed;
        scene.Destroy(brick);
        // Destruction waits for the end of the frame, so one more frame clears the spot before the
        // next brick is made in the same place.
        Frames(1);
    }
}

// Both changes are made from outside while the body is falling, so the simulation must take over
// the new position and mass and carry on from there. An x still at 5 shows that the placement was
// not overwritten by the old pose.
TEST_F(PhysicsBodies, GameCodePlacesADynamicBodyAndChangesItsMassWhileItMoves) {
    Floor();
    Object& brick = Brick("Money", {0, 3, 0});
    Frames(10);
    brick.SetPosition({5, 3, 0});  // as the fall check puts a lost brick back
    brick.Get<PhysicsBody>()->mass = 30;
    Frames(240);
    EXPECT_NEAR(brick.Position().x, 5.0f, 0.01f);
    EXPECT_NEAR(brick.Position().y, kEdge / 2, 0.02f) << "a new mass must not freeze the body in the air";
}

TEST_F(PhysicsBodies, AKinematicBodyPushesADynamicOneAside) {
    Floor();
    Object& brick = Brick("Money", {2, kEdge / 2, 0});
    Object& player = Figure("Character", {0, 0, 0});
    Frames(60);
    // 40 frames at 3 m/s carry the figure 2 units, to x = 2, where the brick started. The
    // capsule's radius is 0.5, so a brick that was pushed and not passed through has its centre
    // beyond 2.5.
    Walk(player, {3, 0, 0}, 40);
    EXPECT_GT(brick.Position().x, player.Position().x + 0.5f);
}

TEST_F(PhysicsBodies, TwoFreshScenesSteppedAlikeGiveTheSamePoses) {
    // A gtest fixture is abstract until `TestBody` is defined; the empty one lets the test build
    // two complete scenes of its own.
    struct FreshScene : PhysicsScene {
        void TestBody() override {}
    };
    const auto run = [] {
        FreshScene s;
        s.Floor();
        std::vector<Object*> bricks;
        // The bricks start overlapping in x and get different velocities, so that they collide and
        // any difference in the order of contacts shows in the poses.
        for (int i = 0; i < 6; ++i) {
            bricks.push_back(&s.Brick("Money", {0.1f * i, 1.0f + 0.5f * i, 0}));
            bricks.back()->Get<PhysicsBody>()->SetVelocity({1.0f - 0.3f * i, 4, 0.5f * i - 1});
        }
        s.Frames(90);
        std::vector<float> poses;
        for (Object* b : bricks)
            for (float v : {b->Position().x, b->Position().y, b->Position().z, b->Rotation().w}) poses.push_back(v);
        return poses;
    };
    // Exact equality of floats is intended: a tolerance would hide small differences that grow
    // over a longer run.
    EXPECT_EQ(run(), run());
}

struct BoundsCase {
    const char* what;
    glm::vec3 euler;
    glm::vec3 parentScale;
    glm::vec3 centre;
    glm::vec3 wantMin, wantMax;
};

TEST_F(PhysicsBodies, TheWorldBoundsOfABoxVolumeFollowItsObjectsTurnScaleAndCentre) {
    const float d = 3.0f * std::sqrt(0.5f);  // a 2 by 1 footprint turned 45 degrees spans (2 + 1) cos 45
    // The parent's scale applies to the item's local position as well: (10, 5, 0) scaled by (2, 3,
    // 1) puts the centre at (20, 15, 0). In the last row the 90 degree turn takes local +x to
    // world -z, so a centre of (1, 0, 0) moves the box to z = -1, spanning -2 to 0.
    const BoundsCase cases[] = {
        {"unturned", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {9, 4.5f, -0.5f}, {11, 5.5f, 0.5f}},
        {"turned 90 degrees about y", {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {9.5f, 4.5f, -1}, {10.5f, 5.5f, 1}},
        {"turned 45 degrees about y",
         {0, 45, 0},
         {1, 1, 1},
         {0, 0, 0},
         {10 - d / 2, 4.5f, -d / 2},
         {10 + d / 2, 5.5f, d / 2}},
        {"scaled by its parent", {0, 0, 0}, {2, 3, 1}, {0, 0, 0}, {18, 13.5f, -0.5f}, {22, 16.5f, 0.5f}},
        {"off centre and turned", {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {9.5f, 4.5f, -2}, {10.5f, 5.5f, 0}},
    };
    for (const BoundsCase& c : cases) {
        Object& parent = scene.CreateObject("Parent");
        parent.SetLocalScale(c.parentScale);
        Object& o = scene.CreateObject("Item", &parent);
        o.SetLocalPosition({10, 5, 0});
        o.SetLocalEulerAngles(c.euler);
        auto& box = o.Add<BoxVolume>();
        box.size = {2, 1, 1};
        box.centre = c.centre;
        box.SetEnabled(false);  // bounds do not need the volume to be switched on
        const Bounds b = box.WorldBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min[axis], c.wantMin[axis], 1e-4f) << c.what << ", axis " << axis;
            EXPECT_NEAR(b.max[axis], c.wantMax[axis], 1e-4f) << c.what << ", axis " << axis;
        }
    }
}

TEST_F(PhysicsBodies, EveryPhysicsComponentIsRegisteredWithTheSettingsASceneFileSets) {
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"BoxVolume", {"isTrigger", "kinematicOnly", "centre", "size"}},
        {"SphereVolume", {"isTrigger", "kinematicOnly", "centre", "radius"}},
        {"CapsuleVolume", {"isTrigger", "kinematicOnly", "centre", "radius", "height"}},
        {"PhysicsBody", {"kinematic", "mass", "useGravity", "liesAtRest", "velocity"}},
        {"CharacterMover", {}},
    };
    for (const auto& [type, fields] : rows) {
        const auto component = registry.Make(type);
        ASSERT_TRUE(component) << type;
        const Json dump = DumpFields([&](Reflector& r) { component->Reflect(r); });
        // The size check catches a setting added without a row here, and the lookups below catch
        // one that was renamed.
        EXPECT_EQ(dump.size(), fields.size()) << type;
        for (const char* field : fields) EXPECT_TRUE(dump.contains(field)) << type << "." << field;
    }
}

}  // namespace
}  // namespace sunbed::test
