// The cost of a headless frame of the shipped resort at 60 frames per second.
// - ResortFrame: every mattress bought and its visitors coming and going, with ten times as many visitors too.
//   Arguments: extra visitors, and whether the autopilot plays (it keeps the beds made and collects the money).
// - BricksOnTheBeach: every mattress bought, each bed made again as soon as it needs it, and nobody collecting, so
//   the visitors' money bricks lie on the beach in piles. Argument: minutes played before the measurement.
// - ResortRun: the run of `sunbed --headless --seconds 600 --seed 1` (with --autopilot when the argument is 1),
//   its 36,000 frames timed from the first, without loading the scene; per frame it agrees with the real run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/run/Game.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/Visitors.h"

namespace sunbed {
namespace {

constexpr double kStep = 1.0 / 60;

RunOptions HeadlessOptions(bool autopilot) {
    RunOptions options;
    options.headless = true;
    options.autopilot = autopilot;
    options.saveDir = "/tmp/sunbed-bench-resort";
    options.log = "/dev/null";
    return options;
}

// A fresh game each time: a save left by an earlier case would start it further on.
std::unique_ptr<Game> LoadGame(bool autopilot) {
    std::filesystem::remove_all("/tmp/sunbed-bench-resort");
    auto game = std::make_unique<Game>(HeadlessOptions(autopilot));
    game->Load();
    return game;
}

void BuyEveryMattress(Game& game) {
    game.Frame(kStep);
    for (const Ref<MatrassBuyCollider>& pad : Matrasses::s->matrassBuyColliders)
        if (pad) pad->CompletePurchase();
}

void PlayFrames(Game& game, int frames) {
    for (int i = 0; i < frames; ++i) game.Frame(kStep);
}

// What the player would do, without walking: a bed that wants a fresh mat gets one.
void MakeBeds() {
    for (const Ref<MatrassPlaceZone>& zone : Matrasses::s->allPlaceZones)
        if (zone && zone->waitingForMat) zone->MatrassReady();
}

void PlayMakingBeds(Game& game, int frames) {
    for (int i = 0; i < frames; ++i) {
        MakeBeds();
        game.Frame(kStep);
    }
}

int CountBricks(Game& game) {
    int bricks = 0;
    for (const auto& root : game.GetScene().Roots())
        if (root->Name() == "Money Brick(Clone)" && root->ActiveInHierarchy()) ++bricks;
    return bricks;
}

void ResortFrame(benchmark::State& state) {
    auto game = LoadGame(state.range(1) != 0);
    BuyEveryMattress(*game);
    for (int64_t extra = 0; extra < state.range(0); ++extra) Visitors::s->SpawnBot();
    PlayFrames(*game, 60 * 60);
    for (auto _ : state) game->Frame(kStep);
    state.counters["visitors"] = static_cast<double>(Visitors::s->GetObject().Find("Bots")->ChildCount());
    state.counters["bricks"] = CountBricks(*game);
}

void BricksOnTheBeach(benchmark::State& state) {
    auto game = LoadGame(false);
    BuyEveryMattress(*game);
    PlayMakingBeds(*game, static_cast<int>(state.range(0)) * 60 * 60);
    for (auto _ : state) PlayMakingBeds(*game, 1);
    state.counters["bricks"] = CountBricks(*game);
}

void ResortRun(benchmark::State& state) {
    constexpr int kFrames = 600 * 60;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = LoadGame(state.range(0) != 0);
        state.ResumeTiming();
        PlayFrames(*game, kFrames);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["per frame"] = benchmark::Counter(static_cast<double>(kFrames) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(ResortFrame)->Args({0, 1})->Args({80, 1})->Args({0, 0})->Args({80, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BricksOnTheBeach)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResortRun)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sunbed
