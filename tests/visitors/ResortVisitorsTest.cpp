#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/AudioComponents.h"
#include "catalogue/CatalogueComponents.h"
#include "mattresses/MatrassPlaceZone.h"
#include "mattresses/MattressesComponents.h"
#include "money/MoneyComponents.h"
#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/UserData.h"
#include "platform/ui/Ui.h"
#include "player/PlayerComponents.h"
#include "purchases/Matrasses.h"
#include "purchases/PurchasesComponents.h"
#include "stations/StationsComponents.h"
#include "visitors/Bot.h"
#include "visitors/Visitors.h"
#include "visitors/VisitorsComponents.h"

using namespace sunbed;

namespace {

const std::string kResort = std::string(SUNBED_SOURCE_DIR) + "/assets/scenes/resort.json";

// The shipped resort, headless at 60 frames a second, with every game behaviour registered.
struct ResortVisitorsTest : ::testing::Test {
    ResortVisitorsTest() {
        const std::string saveDir = ::testing::TempDir() + "sunbed_resort_visitors";
        std::filesystem::remove_all(saveDir);
        scene.AddSystem<UserData>(saveDir);
        InstallPhysics(scene, registry);
        InstallAnimation(scene, registry);
        InstallUi(scene, registry);
        InstallAudio(scene, registry, std::string(SUNBED_SOURCE_DIR) + "/assets/sounds");
        scene.AddSystem<AnalyticsSdk>(scene, "");
        RegisterAudioComponents(registry);
        RegisterCatalogueComponents(registry);
        RegisterPlayerComponents(registry);
        RegisterStationsComponents(registry);
        RegisterMattressesComponents(registry);
        RegisterMoneyComponents(registry);
        RegisterVisitorsComponents(registry);
        RegisterPurchasesComponents(registry);
        SceneLoader(scene, registry).LoadFile(kResort);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) scene.Frame(1.0 / 60.0);
    }

    Scene scene;
    ComponentRegistry registry;
};

TEST_F(ResortVisitorsTest, TheFirstVisitorWalksInAndWaitsAtTheFrontOfTheLine) {
    Seconds(6);
    ASSERT_TRUE(Visitors::s);
    ASSERT_EQ(Visitors::s->bots.size(), 1u);
    Bot& bot = *Visitors::s->bots[0];
    EXPECT_EQ(Visitors::s->botReadyToGoToMatrass.get(), &bot);
    EXPECT_LT(glm::length(bot.GetObject().Position() - Visitors::s->firstLineManager.initialPosition), 1e-3f);
    EXPECT_GT(Visitors::s->firstLineManager.boxSize, 0.5f);
    EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
}

// A bought station made ready by hand: the visitor lies on it, tans, pays, and leaves by the exit.
TEST_F(ResortVisitorsTest, AVisitorTakesAReadyMattressTansAndLeavesByTheExit) {
    Seconds(6);
    Object& root = *scene.FindPath("/All Matrasses/Matrass 1");
    root.Find("Place Zone")->SetActive(true);
    MatrassPlaceZone& station = *root.Find("Place Zone")->Get<MatrassPlaceZone>();
    Bot& bot = *Visitors::s->bots[0];
    station.MatrassReady();
    EXPECT_EQ(bot.currentMatrass.get(), &station);
    Seconds(4);
    EXPECT_FALSE(bot.GetObject().ActiveSelf());
    EXPECT_EQ(station.skinMesh->GetMaterial(), bot.skinMaterial.get());
    Seconds(10);
    EXPECT_EQ(Visitors::s->bots.size(), 2u);  // getting up brought the next visitor in
    Seconds(20);
    EXPECT_FALSE(Visitors::s->bots[0]);  // gone at the exit
    EXPECT_EQ(Visitors::s->botReadyToGoToMatrass.get(), Visitors::s->bots[1].get());
}

}  // namespace
