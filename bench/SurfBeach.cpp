// The cost of a headless frame of the shipped resort with the surf beach in full use: every mattress and
// every surf station bought, three mattress managers and three surf managers at work, the board rack
// filled, and (with the argument 1) the autopilot playing too.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/run/Game.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/Matrasses.h"
#include "beach/NewZonesManager.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "player/JoyStick.h"

namespace sunbed {
namespace {

constexpr double kStep = 1.0 / 60;

std::unique_ptr<Game> LoadGame(bool autopilot) {
    std::filesystem::remove_all("/tmp/sunbed-bench-surf");
    RunOptions options;
    options.headless = true;
    options.autopilot = autopilot;
    options.saveDir = "/tmp/sunbed-bench-surf";
    options.log = "/dev/null";
    auto game = std::make_unique<Game>(options);
    game->Load();
    return game;
}

void Hire(AdditionalManagers& pool) {
    while (pool.bought < 3) {
        ++pool.bought;
        pool.ManagerBought(false);
    }
}

// Bought as a restored game shows it, without the flights.
void OpenTheSurfBeach(Game& game) {
    game.Frame(kStep);
    for (const Ref<MatrassBuyCollider>& pad : Matrasses::s->matrassBuyColliders)
        if (pad) pad->CompletePurchase();
    NewZonesManager::s->OpenNewZone();
    JoyStick::s->SecondZoneAppearAnimation();
    Serfs& serfs = *Serfs::s;
    serfs.serfsOpened = static_cast<int32_t>(serfs.serfBuyColliders.size());
    serfs.MakeSerfsVisible();
    for (const Ref<SerfBuyCollider>& pad : serfs.serfBuyColliders)
        if (pad) pad->Restore(pad->price);
    Hire(*AdditionalManagers::s);
    Hire(*AdditionalManagersSerfing::s);
}

void SurfBeachFrame(benchmark::State& state) {
    auto game = LoadGame(state.range(0) != 0);
    OpenTheSurfBeach(*game);
    for (int i = 0; i < 60 * 60; ++i) game->Frame(kStep);
    for (auto _ : state) game->Frame(kStep);
    int32_t boards = 0;
    for (const Ref<SerfsZone>& zone : Serfs::s->serfsReady) boards += zone ? 1 : 0;
    state.counters["ready stations"] = boards;
}

BENCHMARK(SurfBeachFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sunbed
