// Saving and loading a late game of the shipped resort: every mattress bought and the ice cream cart
// paid for. `SaveAll` includes the file's fsync, the rename and the folder's fsync on this machine's
// disk; a purchase's frame pays only for collecting and encoding the values, as the store's worker
// writes them; opening the store reads and checks the file; `LoadAll` replays it into the running scene.

#include "persistence/Save.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "app/run/Game.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/Matrasses.h"
#include "platform/services/SaveStore.h"

namespace sunbed {
namespace {

const std::string kFolder = "/tmp/sunbed-bench-save-" + std::to_string(::getpid());

/// The resort after a long game, saved once.
std::unique_ptr<Game> LateGame() {
    std::filesystem::remove_all(kFolder);
    RunOptions options;
    options.headless = true;
    options.saveDir = kFolder;
    options.log = "/dev/null";
    auto game = std::make_unique<Game>(options);
    game->Load();
    game->Frame(1.0 / 60);
    for (const Ref<MatrassBuyCollider>& pad : Matrasses::s->matrassBuyColliders) {
        pad->paid = pad->price;
        pad->CompletePurchase();
    }
    for (int i = 0; i < 60; ++i) game->Frame(1.0 / 60);
    if (Save::s->iceCreamBuyCollider) Save::s->iceCreamBuyCollider->paid = Save::s->iceCreamBuyCollider->price;
    Save::s->SaveAll();
    return game;
}

void SaveAllWithFsync(benchmark::State& state) {
    const auto game = LateGame();
    for (auto _ : state) Save::s->SaveAll();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(kFolder + "/set.tsf"));
}

void TheFramesShareOfASave(benchmark::State& state) {
    const auto game = LateGame();
    SaveStore& store = *game->GetScene().System<SaveStore>();
    for (auto _ : state) {
        Save::s->SaveAll(SaveStore::Wait::No);
        state.PauseTiming();
        store.WaitUntilWritten();
        state.ResumeTiming();
    }
}

// The floor that the disk sets: the same bytes written, synced, renamed and the folder synced, with
// nothing of the game or the format around it.
void DurableWriteOfTheSameBytes(benchmark::State& state) {
    const auto game = LateGame();
    const std::string bytes(std::filesystem::file_size(kFolder + "/set.tsf"), 'x');
    const std::string temporary = kFolder + "/floor.tmp", target = kFolder + "/floor";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), target.c_str());
        const int folder = ::open(kFolder.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(folder);
        ::close(folder);
    }
}

void OpenTheStore(benchmark::State& state) {
    const auto game = LateGame();
    DebugLog log;
    for (auto _ : state) {
        SaveStore store(log, kFolder);
        benchmark::DoNotOptimize(store.FileExists());
    }
}

void LoadAll(benchmark::State& state) {
    const auto game = LateGame();
    for (auto _ : state) {
        Save::s->LoadAll();
        Save::s->StopAllTasks();  // the visitors it would bring back are not part of the load
    }
}

BENCHMARK(SaveAllWithFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(TheFramesShareOfASave)->Unit(benchmark::kMicrosecond);
BENCHMARK(DurableWriteOfTheSameBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenTheStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadAll)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sunbed
