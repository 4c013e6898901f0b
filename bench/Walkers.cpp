// A crowd walking through trigger zones: N walkers, each a kinematic capsule whose frame task walks 8 waypoints
// in a loop, turning on the spot towards the next one and then walking straight to it, and a second frame task
// that wakes every 0.3 s. 200 box triggers on a floor count the enters and leaves they hear. One iteration is
// 3,600 frames at 60 frames per second (a minute of game time, 3,000 physics steps); building the crowd is not
// timed. The counts are the same on every run and show that a change kept the trigger reports as they were.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>
#include <random>

#include "platform/physics/Physics.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {
namespace {

constexpr int kFrames = 3600;
constexpr double kFrameStep = 1.0 / 60;
constexpr int kTriggerColumns = 20;
constexpr int kTriggerRows = 10;
constexpr float kTriggerSpacing = 5.0f;
constexpr float kAreaX = kTriggerColumns * kTriggerSpacing;
constexpr float kAreaZ = kTriggerRows * kTriggerSpacing;
constexpr float kWalkSpeed = 1.5f;    // world units per second
constexpr float kTurnSpeed = 180.0f;  // degrees per second
constexpr double kTickSeconds = 0.3;

struct Counts {
    int64_t enters = 0;
    int64_t leaves = 0;
    int64_t ticks = 0;
};

class CountZone : public Component {
    SUNBED_COMPONENT(CountZone)

public:
    Counts* counts = nullptr;
    void TriggerEnter(Object&) override { ++counts->enters; }
    void TriggerLeave(Object&) override { ++counts->leaves; }
};

class Walker : public Behaviour {
    SUNBED_COMPONENT(Walker)

public:
    std::array<glm::vec3, 8> waypoints{};
    Counts* counts = nullptr;

    void FirstFrame() override {
        walkCOR = StartTask(WalkCOR());
        tickCOR = StartTask(TickCOR());
    }

private:
    Task WalkCOR() {
        for (;;) {
            for (const glm::vec3& target : waypoints) {
                while (!TurnTowards(target)) co_await NextFrame();
                while (!StepTowards(target)) co_await NextFrame();
            }
        }
    }
    Task TickCOR() {
        for (;;) {
            co_await WaitSeconds(kTickSeconds);
            ++counts->ticks;
        }
    }

    // One frame of turning on the spot; true once the walker faces `target`.
    bool TurnTowards(const glm::vec3& target) {
        Object& o = GetObject();
        const glm::vec3 to = target - o.Position();
        const float wanted = glm::degrees(std::atan2(to.x, to.z));
        const float turn = std::remainder(wanted - heading_, 360.0f);
        const float most = kTurnSpeed * Time().delta;
        const bool facing = std::abs(turn) <= most;
        heading_ = facing ? wanted : heading_ + std::copysign(most, turn);
        o.SetLocalEulerAngles({0, heading_, 0});
        return facing;
    }
    // One frame of walking straight on; true once the walker stands on `target`.
    bool StepTowards(const glm::vec3& target) {
        Object& o = GetObject();
        const glm::vec3 to = target - o.Position();
        const float left = glm::length(to);
        const float most = kWalkSpeed * Time().delta;
        if (left <= most) {
            o.SetPosition(target);
            return true;
        }
        o.Translate(to * (most / left));
        return false;
    }

    TaskHandle walkCOR;
    TaskHandle tickCOR;
    float heading_ = 0.0f;  // degrees about y, kept here rather than read back from the rotation
};

struct Crowd {
    Scene scene;
    ComponentRegistry registry;
    Counts counts;
    std::mt19937 random{17};

    explicit Crowd(int walkers) {
        InstallPhysics(scene, registry);
        Object& floor = scene.CreateObject("Floor");
        floor.SetPosition({kAreaX / 2, -0.5f, kAreaZ / 2});
        floor.Add<BoxVolume>().size = {kAreaX + 10, 1, kAreaZ + 10};
        for (int row = 0; row < kTriggerRows; ++row)
            for (int column = 0; column < kTriggerColumns; ++column) AddZone(column, row);
        for (int i = 0; i < walkers; ++i) AddWalker();
    }

    // Raw generator output only: the standard distributions differ between libraries.
    float Uniform(float size) { return static_cast<float>(random() >> 8) / 16777216.0f * size; }
    glm::vec3 AnySpot() { return {Uniform(kAreaX), 0, Uniform(kAreaZ)}; }

    void AddZone(int column, int row) {
        Object& o = scene.CreateObject("Zone");
        o.SetPosition({(column + 0.5f) * kTriggerSpacing, 1, (row + 0.5f) * kTriggerSpacing});
        auto& box = o.Add<BoxVolume>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        o.Add<CountZone>().counts = &counts;
    }
    void AddWalker() {
        Object& o = scene.CreateObject("Walker");
        o.SetPosition(AnySpot());
        o.Add<PhysicsBody>().kinematic = true;
        auto& capsule = o.Add<CapsuleVolume>();
        capsule.radius = 0.3f;
        capsule.height = 1.7f;
        capsule.centre = {0, 0.85f, 0};
        auto& walker = o.Add<Walker>();
        walker.counts = &counts;
        for (glm::vec3& w : walker.waypoints) w = AnySpot();
    }
};

void Walkers(benchmark::State& state) {
    Counts counts;
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) crowd->scene.Frame(kFrameStep);
        state.PauseTiming();
        counts = crowd->counts;
        crowd.reset();
        state.ResumeTiming();
    }
    state.counters["enters"] = static_cast<double>(counts.enters);
    state.counters["leaves"] = static_cast<double>(counts.leaves);
    state.counters["ticks"] = static_cast<double>(counts.ticks);
    state.counters["per frame"] = benchmark::Counter(static_cast<double>(kFrames) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(Walkers)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sunbed
