#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "beach/Matrasses.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Ui.h"
#include "player/Character.h"
#include "resort/Resort.h"
#include "stations/PlaceZone.h"

namespace sunbed::test {
namespace {

constexpr double kStep = 1.0 / 60.0;

// The player steered by touch through a mat zone and on over a pad that needs two mats, all read
// from a scene file: the settings the scene editor gives each behaviour load by their names.
TEST(WalkAndCarry, APlayerSteeredThroughAPickZoneAndOverAPadDeliversWhatThePadNeeds) {
    Scene scene;
    ComponentRegistry registry;
    InstallUi(scene, registry);
    InstallAnimation(scene, registry);
    InstallPhysics(scene, registry);
    RegisterResortComponents(registry);
    SceneLoader(scene, registry).LoadFile(SUNBED_SOURCE_DIR "/tests/player/walk-and-carry.json");
    Matrasses::s->firstMatrassBought = true;
    for (int i = 0; i < 180; ++i) scene.Frame(kStep);  // the zone fills up

    scene.QueueInput({InputEvent::Type::Press, {270, 300}});
    scene.QueueInput({InputEvent::Type::Drag, {270, 400}});  // screen up is world +z
    std::vector<int> carried;
    for (int i = 0; i < 300; ++i) {  // 15 units at 3 a second
        scene.Frame(kStep);
        if (carried.empty() || carried.back() != Character::s->currentItemsNumber)
            carried.push_back(Character::s->currentItemsNumber);
    }
    const PlaceZone& pad = *scene.FindPath("/Resort/Pad")->Get<PlaceZone>();
    EXPECT_THAT(carried, ::testing::ElementsAre(0, 1, 2, 3, 2, 1));
    EXPECT_THAT(pad.acceptedItemQuantity, ::testing::ElementsAre(0));
    EXPECT_EQ(Character::s->money, 10);
    EXPECT_GT(scene.FindPath("/Character")->Position().z, 7.5f);
}

}  // namespace
}  // namespace sunbed::test
