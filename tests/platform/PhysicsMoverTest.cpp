#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace sunbed::test {
namespace {

using PhysicsMover = PhysicsScene;

// A wall whose near face is at x = 3, and a player who walks at it from x = 0.
constexpr float kWallFace = 3.0f;
constexpr float kStopX = kWallFace - 0.5f;  // the capsule's radius keeps it off the face

TEST_F(PhysicsMover, ThePlayerIsStoppedByAWallAndNoFrameEndsWithItInside) {
    Floor();
    Box("Invisible Wall", {kWallFace + 0.1f, 1, 0}, {0.2f, 2, 20});
    Object& player = Player({0, 0, 0});
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {  // one frame in six has no physics step: the late check covers it
        Walk(player, {5, 0, 0}, 1);
        furthest = std::max(furthest, player.Position().x);
    }
    EXPECT_LT(furthest, kStopX + 1e-4f);
    EXPECT_NEAR(player.Position().x, kStopX, 0.01f);
    EXPECT_FLOAT_EQ(player.Position().y, 0.0f) << "the floor under it pushes nothing";
}

TEST_F(PhysicsMover, ThePlayerSlidesAlongAWallItWalksIntoAtAnAngle) {
    Box("Gate", {kWallFace + 0.1f, 1, 0}, {0.2f, 2, 20});
    Object& player = Player({0, 0, 0});
    Walk(player, {4, 0, 3}, 60);  // one second
    EXPECT_NEAR(player.Position().x, kStopX, 0.01f);
    EXPECT_NEAR(player.Position().z, 3.0f, 0.01f) << "the move along the wall is kept in full";
}

TEST_F(PhysicsMover, ThePlayerDoesNotPassAThinWallAtALowFrameRate) {
    Box("Invisible Wall", {kWallFace + 0.05f, 1, 0}, {0.1f, 2, 20});
    Object& player = Player({0, 0, 0});
    Walk(player, {12, 0, 0}, 10, 0.1f);  // 1.2 units a frame, twelve times the wall's thickness
    EXPECT_NEAR(player.Position().x, kStopX, 0.01f);
}

TEST_F(PhysicsMover, ThePlayerStopsInACorner) {
    Box("Wall X", {kWallFace + 0.1f, 1, 0}, {0.2f, 2, 20});
    Box("Wall Z", {0, 1, kWallFace + 0.1f}, {20, 2, 0.2f});
    Object& player = Player({0, 0, 0});
    Walk(player, {3, 0, 5}, 120);
    EXPECT_NEAR(player.Position().x, kStopX, 0.01f);
    EXPECT_NEAR(player.Position().z, kStopX, 0.01f);
}

TEST_F(PhysicsMover, APlayerInsideFurnitureIsPushedOutSideways) {
    Box("Table", {1, 0.5f, 0}, {2, 1, 4});  // x from 0 to 2
    Object& player = Player({0.2f, 0, 0});
    Frames(1);
    EXPECT_NEAR(player.Position().x, -0.5f, 0.01f);
    EXPECT_NEAR(player.Position().z, 0.0f, 1e-4f);
}

// A floor pushes only upwards, which a character ignores; a slab steeper than 45 degrees pushes it aside.
TEST_F(PhysicsMover, APlayerSunkIntoTheFloorStaysAndOneSunkIntoASteepSlabIsPushedAside) {
    Floor();
    Object& onFloor = Player({0, -0.2f, 0});
    Object& slab = Box("Slab", {20, 0, 0}, {10, 1, 10});
    slab.SetLocalRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1)));
    const glm::vec3 up = slab.LocalRotation() * glm::vec3(0, 1, 0);
    const glm::vec3 sunk = glm::vec3(20, 0, 0) + up * 0.9f - glm::vec3(0, 1, 0);  // 0.35 into the slab's face
    Object& onSlab = Player(sunk);
    Frames(1);
    EXPECT_EQ(onFloor.Position(), glm::vec3(0, -0.2f, 0));
    EXPECT_LT(onSlab.Position().x, sunk.x - 0.35f) << "out along the slab's face, sideways";
}

TEST_F(PhysicsMover, AnOpenedGateLetsThePlayerThrough) {
    Object& gate = Box("Gate", {kWallFace + 0.1f, 1, 0}, {0.2f, 2, 20});
    Object& player = Player({0, 0, 0});
    Walk(player, {5, 0, 0}, 60);
    ASSERT_NEAR(player.Position().x, kStopX, 0.01f);
    gate.SetActive(false);
    Walk(player, {5, 0, 0}, 60);
    EXPECT_NEAR(player.Position().x, kStopX + 5, 0.01f);
}

TEST_F(PhysicsMover, VisitorsPassThroughWallsAndThePlayerThroughWhatItCarries) {
    Box("Gate", {kWallFace + 0.1f, 1, 0}, {0.2f, 2, 20});
    Object& visitor = Figure("BotNew(Clone)", {0, 0, 0});
    Object& player = Player({0, 0, 5});
    Object& mat = scene.CreateObject("Mat", &player);
    mat.SetLocalPosition({0, 1.2f, -0.4f});  // on its back, overlapping its capsule
    mat.Add<BoxVolume>().size = {1, 0.2f, 1};
    Walk(visitor, {5, 0, 0}, 60);
    Walk(player, {0, 0, 2}, 60);
    EXPECT_NEAR(visitor.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(player.Position().z, 7.0f, 1e-3f);
}

}  // namespace
}  // namespace sunbed::test
