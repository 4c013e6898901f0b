#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "platform/services/SaveStore.h"

using namespace sunbed;
namespace fs = std::filesystem;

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

SaveValues State(int32_t n) {
    SaveValues values;
    values.Set("n", n);
    values.Set("check", Pattern(n));
    return values;
}

void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int changesMade = 0;    // by the store, counted
int changesToLive = 0;  // in a child: the store's changes it lives through

void CountChange() { ++changesMade; }
void DieAtTheChosenChange() {
    if (--changesToLive == 0) ::raise(SIGKILL);
}

// A start that finds "set.tsf" damaged beside a good backup repairs it. A child process opens the store
// there and is killed before it, after any one change that the repair makes in the folder (the point
// drawn at random), or after it, 200 times; each next start must load the good game, leave it as the
// saved game, and keep the damaged bytes.
TEST(SaveStoreCrash, KilledWhileTheStartRepairsADamagedSaveTheNextStartLoadsTheGoodGame) {
    // These kills stand for a crash of the game, not of the machine: a folder in memory, where there is
    // one, spares the test the disk's syncs.
    const std::string base = fs::is_directory("/dev/shm") ? "/dev/shm/" : ::testing::TempDir();
    const std::string folder = base + "sunbed_store_repair_crash_" + std::to_string(::getpid());
    const std::string file = folder + "/" + SaveStore::kFileName;
    const std::string good = EncodeSave(State(41));
    const std::string damaged = EncodeSave(State(42)).substr(0, good.size() - 5);  // a later save, cut short
    const auto damage = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Put(file + ".bak", good);
        Put(file, damaged);
    };
    damage();
    {
        DebugLog log;
        SaveStore::afterChange = CountChange;
        SaveStore store(log, folder);
        SaveStore::afterChange = nullptr;
        ASSERT_EQ(store.GetInt("n"), 41) << "the repair itself works";
    }
    ASSERT_GE(changesMade, 3) << "a repair keeps the damaged bytes and writes the backup's in their place";

    std::mt19937 random(20260214);
    // 0: before the store opens; changesMade + 1: after it opened.
    std::uniform_int_distribution<int> killPoint(0, changesMade + 1);
    int killedInsideTheRepair = 0;
    for (int round = 0; round < 200; ++round) {
        damage();
        const int point = killPoint(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            changesToLive = point;
            if (changesToLive == 0) ::raise(SIGKILL);
            SaveStore::afterChange = DieAtTheChosenChange;
            DebugLog log;
            SaveStore store(log, folder);
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ", status " << status;
        killedInsideTheRepair += point >= 1 && point <= changesMade;

        const std::string at = "round " + std::to_string(round) + ", killed at point " + std::to_string(point);
        DebugLog log;
        SaveStore store(log, folder);
        ASSERT_TRUE(store.FileExists()) << at;
        ASSERT_EQ(store.GetInt("n"), 41) << at;
        ASSERT_EQ(store.GetInts("check"), Pattern(41)) << at;
        for (const std::string& line : log.Lines()) ASSERT_THAT(line, ::testing::HasSubstr("loaded the backup")) << at;
        ASSERT_LE(log.Lines().size(), 1u) << at;
        ASSERT_EQ(Slurp(file), good) << at << ": the next start after this one finds the good game too";
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(folder))
            kept |= entry.path().filename().string().starts_with("set.tsf.damaged-") && Slurp(entry.path()) == damaged;
        ASSERT_TRUE(kept) << at << ": the damaged bytes are kept";
    }
    EXPECT_GE(killedInsideTheRepair, 100) << "too few kills landed inside the repair to test it";
    std::cout << killedInsideTheRepair << " of 200 kills landed inside the repair (" << changesMade << " changes)\n";
    fs::remove_all(folder);
}

}  // namespace
