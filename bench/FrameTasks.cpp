// Frame cost of frame tasks: 10,000 objects whose behaviours each wait one frame in a loop, and the
// cost of objects whose behaviours have no per-frame step. Heap allocations per frame are counted.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/scene/Behaviour.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Replacing the global allocator to count calls: g++ sees malloc behind new and free behind delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace sunbed {
namespace {

class Ticker : public Behaviour {
    SUNBED_COMPONENT(Ticker)
public:
    int64_t ticks = 0;
    void FirstFrame() override { StartTask(Tick()); }
    Task Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

class Idle : public Behaviour {
    SUNBED_COMPONENT(Idle)
};

template <class T>
void RunFrames(benchmark::State& state) {
    Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("O" + std::to_string(i)).Add<T>();
    for (int i = 0; i < 3; ++i) scene.Frame(1.0 / 60);  // first frames, tasks started, lists settled
    const long before = allocations;
    for (auto _ : state) scene.Frame(1.0 / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
    state.counters["per object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TasksWaitingOneFrame(benchmark::State& state) { RunFrames<Ticker>(state); }
void BehavioursWithoutPerFrameStep(benchmark::State& state) { RunFrames<Idle>(state); }

BENCHMARK(TasksWaitingOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BehavioursWithoutPerFrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sunbed
