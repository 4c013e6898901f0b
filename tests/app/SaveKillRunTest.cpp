#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/services/SaveStore.h"

namespace sunbed {
namespace {

namespace fs = std::filesystem;

// Everything the autopilot buys only ever grows: a restart that found less would have lost a save.
int64_t Bought(const SaveStore& store) {
    return store.GetInt("matrassesBought") + store.GetInt("serfsOpened") + store.GetInt("adManBought") +
           store.GetInt("adManSerfingBought") + store.GetInt("paidForIceCream") + store.GetInt("paidForSecondZone") +
           store.GetInt("paidForThirdZone") + store.GetInt("buffBuyCollider");
}

// The temporary files of a write, as they stand: a kill may leave them for the next start to clear.
using Temporaries = std::vector<fs::file_time_type>;

Temporaries TemporariesIn(const std::string& folder) {
    Temporaries found;
    std::error_code missing;
    for (const char* name : {"/set.tsf.tmp", "/set.tsf.bak.tmp"})
        if (const fs::file_time_type t = fs::last_write_time(folder + name, missing); !missing) found.push_back(t);
    return found;
}

// Waits until the game is seen writing a save (or for a few seconds at most).
void WaitForAWrite(const std::string& folder, const Temporaries& before) {
    for (int i = 0; i < 30'000 && TemporariesIn(folder) == before; ++i) ::usleep(100);
}

// The shipped game with the autopilot buying, its saves written by its worker while the frames go on,
// killed (at random moments, and at moments it is seen writing) and started again over the same folder.
// Each start must open a good save with nothing to repair, and never one older than the start before found.
TEST(SaveKillRun, KilledWhileItsWorkerSavesTheGameRestartsFromItsNewestFinishedSave) {
    const std::string folder = ::testing::TempDir() + "sunbed_save_kill_run_" + std::to_string(::getpid());
    fs::remove_all(folder);
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> lifeMicros(20'000, 300'000);
    std::uniform_int_distribution<int> intoTheWriteMicros(0, 1'000);
    int64_t known = 0;
    int killedInAWrite = 0;
    for (int round = 0; round < 16; ++round) {
        const Temporaries before = TemporariesIn(folder);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl(SUNBED_BINARY, SUNBED_BINARY, "--headless", "--autopilot", "--seconds", "100000", "--seed", "3",
                    "--save-dir", folder.c_str(), "--log", "/dev/null", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (round % 2 == 0) {
            ::usleep(static_cast<useconds_t>(lifeMicros(random)));
        } else {
            WaitForAWrite(folder, before);
            ::usleep(static_cast<useconds_t>(intoTheWriteMicros(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game stopped by itself, status " << status;
        killedInAWrite += !TemporariesIn(folder).empty() && TemporariesIn(folder) != before;

        if (!fs::exists(folder + "/set.tsf")) continue;  // killed before its first purchase
        DebugLog log;
        const SaveStore store(log, folder);
        ASSERT_TRUE(store.FileExists()) << "round " << round;
        ASSERT_TRUE(log.Lines().empty()) << "round " << round << ": " << log.Lines().front();
        ASSERT_GE(Bought(store), known) << "round " << round << ": an older game came back";
        known = Bought(store);
    }
    EXPECT_GT(known, 0) << "the autopilot bought nothing";
    EXPECT_GE(killedInAWrite, 3) << "too few kills landed inside a save to test it";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace sunbed
