// Frame cost of frame tasks: 10,000 objects whose behaviours each wait one frame in a loop, the cost
// of objects whose behaviours have no per-frame step, and of one object made and one destroyed each
// frame among them. Heap allocations per frame are counted.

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

// Each frame destroys the clone it made the frame before and makes another, as cash piles do.
class Churn : public Behaviour {
    SUNBED_COMPONENT(Churn)
public:
    Object* original = nullptr;
    Ref<Object> last;
    void FirstFrame() override { StartTask(Spawn()); }
    Task Spawn() {
        for (;;) {
            if (last) GetScene().Destroy(*last);
            last = &GetScene().Clone(*original);
            co_await NextFrame();
        }
    }
};

template <class T>
void RunFrames(benchmark::State& state, bool churn = false) {
    Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("O" + std::to_string(i)).Add<T>();
    if (churn) {
        Object& brick = scene.CreateTemplate("Brick");
        brick.Add<Idle>();
        scene.CreateObject("Spawner").Add<Churn>().original = &brick;
    }
    for (int i = 0; i < 3; ++i) scene.Frame(1.0 / 60);  // first frames, tasks started, lists settled
    const long before = allocations;
    for (auto _ : state) scene.Frame(1.0 / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
    if (churn) return;  // what it measures is the frame's, not each object's
    state.counters["per object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TasksWaitingOneFrame(benchmark::State& state) { RunFrames<Ticker>(state); }
void BehavioursWithoutPerFrameStep(benchmark::State& state) { RunFrames<Idle>(state); }
void OneCloneMadeAndOneDestroyedAmongIdleObjects(benchmark::State& state) { RunFrames<Idle>(state, true); }

BENCHMARK(TasksWaitingOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BehavioursWithoutPerFrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneCloneMadeAndOneDestroyedAmongIdleObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sunbed
