/*
 * Checks how hired managers and a part-paid pad return from a save. A first store writes the game
 * to a folder and is gone before the scene opens a second store on that folder. Save then replays
 * the values, and the test counts frames to see the managers arrive one by one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ManagerFixture.h"
#include "persistence/Save.h"
#include "platform/services/SaveStore.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

// The test name and process id keep tests that run side by side out of each other's folder.
std::string Folder() {
    return ::testing::TempDir() + "sunbed_managers_save_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid());
}

// A game saved with two mattresses, two managers hired and 30 paid towards the third.
std::string SavedGame() {
    const std::string folder = Folder();
    // Process ids are reused, so a folder left by an earlier run is cleared before writing.
    std::filesystem::remove_all(folder);
    DebugLog log;
    SaveStore store(log, folder);
    store.SetBool("firstMatrassBought", true);
    store.SetInt("matrassesBought", 2);
    store.SetInts("paidForMatrasses", {10, 10});
    store.SetInt("adManBought", 2);
    store.SetInt("paidForFirstManager", 30);
    EXPECT_TRUE(store.Write());
    return folder;
}

struct ManagerSaveTest : ManagerScene {
    ManagerSaveTest()
        : ManagerScene(3, 4.0f, [](ManagerScene& s) {
              s.scene.AddSystem<SaveStore>(s.scene.log, SavedGame());
              // The parts start hidden, so a visible pad in the test is the work of the replay.
              for (const Ref<Object>& part : s.pool->objectsToTurnOffIfAllBought) part->SetActive(false);
              Save& save = s.scene.CreateObject("Save").Add<Save>();
              save.additionalManagerCollider = s.padCollider;
          }) {}
    size_t Hired() { return pool->GetObject().Find("Managers Parent")->Children().size(); }
};

TEST_F(ManagerSaveTest, HiredManagersComeBackOneASecondWithoutConfettiAndThePadKeepsItsPayment) {
    // The replay ran at the end of the fixture's first frame.
    EXPECT_EQ(pool->bought, 2);
    EXPECT_TRUE(padCollider->GetObject().ActiveSelf()) << "two mattresses show the manager pad";
    EXPECT_EQ(padCollider->price, 120);
    EXPECT_EQ(padCollider->paid, 30);
    // The label shows what is still owed: 120 - 30 = 90.
    EXPECT_EQ(PriceText(padCollider->GetObject()), "90");
    EXPECT_EQ(Hired(), 0u);
    Frames(59);
    EXPECT_EQ(Hired(), 0u);
    Frames(1);
    EXPECT_EQ(Hired(), 1u);
    Frames(60);
    ASSERT_EQ(Hired(), 2u);
    for (const auto& manager : pool->GetObject().Find("Managers Parent")->Children())
        EXPECT_FALSE(manager->Find("Confetti3DBlastShapes")->ActiveSelf());
    // Two more seconds would be enough for two further arrivals, so this shows that the replay
    // stops at the saved count.
    Frames(120);
    EXPECT_EQ(Hired(), 2u);
}

}  // namespace
