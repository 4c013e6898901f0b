// The cost of one headless frame of the shipped resort with every mattress bought and its visitors
// coming and going, and with ten times as many visitors. Arguments: extra visitors, and whether the
// autopilot plays (it keeps the beds made; its look over the whole scene each frame is measured too).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Game.h"
#include "purchases/MatrassBuyCollider.h"
#include "purchases/Matrasses.h"
#include "visitors/Visitors.h"

namespace sunbed {
namespace {

void ResortFrame(benchmark::State& state) {
    RunOptions options;
    options.headless = true;
    options.autopilot = state.range(1) != 0;
    options.saveDir = "/tmp/sunbed-bench-resort";
    std::filesystem::remove_all(options.saveDir);  // the purchases below save: start new every time
    options.log = "/dev/null";
    Game game(options);
    game.Load();
    const double step = 1.0 / 60;
    game.Frame(step);
    // Buy every mattress at once, as a long game would have, then let the resort fill up.
    for (const Ref<MatrassBuyCollider>& pad : Matrasses::s->matrassBuyColliders)
        if (pad) pad->Bought();
    for (int64_t extra = 0; extra < state.range(0); ++extra) Visitors::s->SpawnBot();
    for (int i = 0; i < 60 * 60; ++i) game.Frame(step);
    for (auto _ : state) game.Frame(step);
    state.counters["visitors"] = static_cast<double>(Visitors::s->GetObject().Find("Bots")->ChildCount());
}

BENCHMARK(ResortFrame)->Args({0, 1})->Args({80, 1})->Args({0, 0})->Args({80, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sunbed
