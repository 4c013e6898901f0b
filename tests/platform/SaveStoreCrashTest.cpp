#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/services/SaveStore.h"

using namespace sunbed;

namespace {

// A state whose parts must agree: a mix of two saves would show.
std::vector<int64_t> Pattern(int64_t n) { return {n, n * 7, n ^ 0x5A5A, -n, n % 13, n * n, 3 * n + 1, n}; }

[[noreturn]] void SaveForever(const std::string& folder, int progress) {
    DebugLog log;
    SaveStore store(log, folder);
    for (int64_t n = store.GetInt("n") + 1;; ++n) {
        store.SetInt("n", n);
        store.SetInts("check", Pattern(n));
        if (::write(progress, &n, sizeof n) != sizeof n) ::_exit(2);  // about to save n
        if (!store.Write()) ::_exit(3);
        const int64_t done = -n;
        if (::write(progress, &done, sizeof done) != sizeof done) ::_exit(2);
    }
}

// A child process saves in a loop and is killed at a random moment, 200 times. Each restart must find
// the last save that finished or the one that was being written: never a damaged file, never nothing.
TEST(SaveStoreCrash, KilledAtAnyMomentItRestartsWithThePreviousOrTheNewState) {
    const std::string folder = ::testing::TempDir() + "sunbed_store_crash_" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    {
        DebugLog log;
        SaveStore store(log, folder);
        store.SetInt("n", 0);
        store.SetInts("check", Pattern(0));
        ASSERT_TRUE(store.Write());
    }
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    int64_t known = 0;  // the state the previous restart found
    int killedMidSave = 0;
    for (int round = 0; round < 200; ++round) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            SaveForever(folder, progress[1]);
        }
        ::close(progress[1]);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        int64_t lastDone = known, inFlight = known, message = 0;
        while (::read(progress[0], &message, sizeof message) == sizeof message) {
            if (message > 0) inFlight = message;
            if (message < 0) lastDone = -message;
        }
        ::close(progress[0]);
        killedMidSave += inFlight != lastDone;

        DebugLog log;
        SaveStore store(log, folder);
        ASSERT_TRUE(store.FileExists()) << "round " << round;
        ASSERT_TRUE(log.Lines().empty()) << "round " << round << ": " << log.Lines().front();
        const int64_t n = store.GetInt("n");
        ASSERT_TRUE(n == lastDone || n == inFlight)
            << "round " << round << ": found " << n << ", expected " << lastDone << " or " << inFlight;
        ASSERT_EQ(store.GetInts("check"), Pattern(n)) << "round " << round;
        known = n;
    }
    EXPECT_GT(killedMidSave, 20) << "too few kills landed inside a save to test it";
    std::filesystem::remove_all(folder);
}

}  // namespace
