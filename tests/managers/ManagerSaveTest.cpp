#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "ManagerFixture.h"
#include "persistence/Save.h"
#include "platform/services/SaveStore.h"
#include "platform/services/SaveStoreFormat.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

// The test's name and the process id keep tests that run at the same time out of each other's
// folders.
std::string Folder() {
    return ::testing::TempDir() + "sunbed_managers_save_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid());
}

struct Stored {
    int64_t mattresses, hired, paid;
};

// By default a game saved with two mattresses, two managers hired and 30 paid towards the third.
std::string SavedGame(Stored stored) {
    const std::string folder = Folder();
    std::filesystem::remove_all(folder);
    DebugLog log;
    SaveStore store(log, folder);
    store.SetBool("firstMatrassBought", true);
    store.SetInt("matrassesBought", stored.mattresses);
    store.SetInts("paidForMatrasses", std::vector<int64_t>(static_cast<size_t>(stored.mattresses), 10));
    store.SetInt("adManBought", stored.hired);
    store.SetInt("paidForFirstManager", stored.paid);
    EXPECT_TRUE(store.Write());
    return folder;
}

struct ManagerSaveTest : ManagerScene {
    explicit ManagerSaveTest(Stored stored = {2, 2, 30})
        : ManagerScene(3, 4.0f, [stored](ManagerScene& s) {
              s.scene.AddSystem<SaveStore>(s.scene.log, SavedGame(stored));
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
    // Two hires make the third price, 120, current; with 30 of it paid the pad shows 90.
    EXPECT_EQ(padCollider->price, 120);
    EXPECT_EQ(padCollider->paid, 30);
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
    Frames(120);
    EXPECT_EQ(Hired(), 2u);
}

// Hired out, the hidden pad holds the last hire's price, paid in full: a launch without play must
// save what it loaded, not the ladder's first rung.
struct HiredOutSaveTest : ManagerSaveTest {
    HiredOutSaveTest() : ManagerSaveTest({2, 3, 120}) {}
};

TEST_F(HiredOutSaveTest, ALaunchWithoutPlaySavesTheHiresAndTheLastPaymentAsLoaded) {
    Frames(240);
    EXPECT_EQ(Hired(), 3u);
    EXPECT_FALSE(padCollider->GetObject().ActiveSelf());
    Save::s->SaveAll();
    const SaveStore& store = *scene.System<SaveStore>();
    EXPECT_EQ(store.GetInt("adManBought"), 3);
    EXPECT_EQ(store.GetInt("paidForFirstManager"), 120);
}

// Hires stored behind a pad that the saved mattresses do not show yet would count on from there once
// it shows, past the ladder (a fourth manager of three).
struct HiddenPadSaveTest : ManagerSaveTest {
    HiddenPadSaveTest() : ManagerSaveTest({1, 3, 0}) {}
};

TEST_F(HiddenPadSaveTest, HiresStoredBehindAHiddenPadAreNotKept) {
    Frames(240);
    EXPECT_FALSE(padCollider->GetObject().ActiveSelf()) << "one mattress does not show the pad";
    EXPECT_EQ(pool->bought, 0);
    EXPECT_EQ(Hired(), 0u);
}

constexpr int kEntryDelayFrames = 29;

// A new game, saving into an empty folder, with the mattress pool's pad shown at its first price.
struct ManagerHireSaveTest : ManagerScene {
    ManagerHireSaveTest()
        : ManagerScene(2, 4.0f, [](ManagerScene& s) {
              const std::string folder = Folder();
              std::filesystem::remove_all(folder);
              s.scene.AddSystem<SaveStore>(s.scene.log, folder);
              s.scene.CreateObject("Save").Add<Save>().additionalManagerCollider = s.padCollider;
          }) {
        store = scene.System<SaveStore>();
        Matrasses::s->firstMatrassBought = true;
    }
    ~ManagerHireSaveTest() override { std::filesystem::remove_all(folder); }

    struct Saved {
        std::string file;
        int64_t adManBought, paidForFirstManager;
    };
    /// Each save on disk once the worker is done: the latest and the one it replaced, where there are such.
    std::vector<Saved> SavesOnDisk() const {
        store->WaitUntilWritten();
        std::vector<Saved> saves;
        for (const std::string& path : {store->FilePath(), store->BackupPath()}) {
            std::ifstream file(path, std::ios::binary);
            if (!file) continue;
            std::ostringstream bytes;
            bytes << file.rdbuf();
            const DecodedSave decoded = DecodeSave(bytes.str());
            EXPECT_TRUE(decoded.values) << path << ": " << decoded.damage;
            if (!decoded.values) continue;
            const auto read = [&](const char* key) {
                const SaveValue* value = decoded.values->Find(key);
                return value && std::holds_alternative<int64_t>(*value) ? std::get<int64_t>(*value) : -1;
            };
            saves.push_back({path, read("adManBought"), read("paidForFirstManager")});
        }
        return saves;
    }

    const std::string folder = Folder();
    SaveStore* store = nullptr;
};

// A save that counted the hire while the pad still held the old price as paid gave the next manager
// away after a restart. Nothing is saved before the player steps on, so each save found on disk (the
// latest and the one it replaced), once the purchase is announced and again once it is over, was
// written during the hire.
TEST_F(ManagerHireSaveTest, EverySaveWrittenDuringAHireCountsTheManagerAndNothingPaidTowardsTheNext) {
    std::vector<Saved> saves;
    PurchasePad::purchased.Listen(*padCollider, [&](PurchasePad&, const std::string&) {
        for (const Saved& s : SavesOnDisk()) saves.push_back(s);
    });
    padCollider->TriggerEnter(player->GetObject());
    Frames(kEntryDelayFrames + 60);
    padCollider->TriggerLeave(player->GetObject());
    Frames(1);
    ASSERT_EQ(pool->bought, 1);
    ASSERT_EQ(padCollider->price, 80);
    for (const Saved& s : SavesOnDisk()) saves.push_back(s);

    ASSERT_FALSE(saves.empty()) << "the hire is saved";
    for (const Saved& s : saves) {
        EXPECT_EQ(s.adManBought, 1) << s.file;
        EXPECT_EQ(s.paidForFirstManager, 0) << s.file;
    }
}

}  // namespace
