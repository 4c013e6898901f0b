// Cost of one physics step: n kinematic figures walking among n / 5 trigger volumes and n / 10 money bricks
// resting on the floor, spread at a constant density so that the work per body stays the same as n grows.
// The default n is 1,000: 200 triggers and 100 resting bricks. Also the cost of building a scene of n bodies.

#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace sunbed;

namespace {

constexpr double kFixedStep = 0.02;
constexpr float kSpacing = 3.0f;     // between neighbouring figures
constexpr float kWalkRadius = 1.0f;  // each figure walks a circle about its spot
constexpr float kWalkSpeed = 2.0f;   // world units per second, as a visitor walks

class CountReports : public Component {
    SUNBED_COMPONENT(CountReports)

public:
    int64_t* reports = nullptr;
    void TriggerEnter(Object&) override { ++*reports; }
    void TriggerLeave(Object&) override { ++*reports; }
};

struct Resort {
    Scene scene;
    ComponentRegistry registry;
    PhysicsWorld* world = nullptr;
    std::vector<Object*> figures;
    std::vector<glm::vec3> spots;
    int64_t reports = 0;
    double time = 0.0;

    explicit Resort(int n) {
        InstallPhysics(scene, registry);
        world = scene.System<PhysicsWorld>();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        const float extent = side * kSpacing;
        AddFloor(extent);
        for (int i = 0; i < n; ++i) AddFigure(Spot(i, side));
        for (int i = 0; i < n / 5; ++i) AddTrigger(Spot(i * 5 + 2, side));
        for (int i = 0; i < n / 10; ++i) AddBrick(Spot(i * 10 + 6, side) + glm::vec3(kSpacing / 2, 0.2f, 0));
        for (int i = 0; i < 300; ++i) Step();  // the bricks settle and fall asleep
    }

    static glm::vec3 Spot(int i, int side) {
        return {static_cast<float>(i % side) * kSpacing, 0.0f, static_cast<float>(i / side) * kSpacing};
    }

    void AddFloor(float extent) {
        Object& floor = scene.CreateObject("Floor");
        floor.SetPosition({extent / 2, -0.5f, extent / 2});
        floor.Add<BoxVolume>().size = {extent + 10, 1, extent + 10};
    }
    void AddFigure(const glm::vec3& spot) {
        Object& o = scene.CreateObject("BotNew(Clone)");
        o.SetPosition(spot);
        o.Add<PhysicsBody>().kinematic = true;
        auto& capsule = o.Add<CapsuleVolume>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.centre = {0, 0.9f, 0};
        figures.push_back(&o);
        spots.push_back(spot);
    }
    void AddTrigger(const glm::vec3& spot) {
        Object& o = scene.CreateObject("PickZone Collider");
        o.SetPosition(spot + glm::vec3(kWalkRadius, 0.5f, 0));
        auto& box = o.Add<BoxVolume>();
        box.size = {1.5f, 1, 1.5f};
        box.isTrigger = true;
        o.Add<CountReports>().reports = &reports;
    }
    void AddBrick(const glm::vec3& at) {
        Object& o = scene.CreateObject("MoneyBrick(Clone)");
        o.SetPosition(at);
        o.Add<PhysicsBody>();
        o.Add<BoxVolume>().size = {0.4f, 0.15f, 0.25f};
    }

    // Game code moves the figures, then the frame runs the step.
    void Step() {
        MoveFigures();
        world->FixedStep(kFixedStep);
    }
    void MoveFigures() {
        time += kFixedStep;
        const float turn = static_cast<float>(time) * kWalkSpeed / kWalkRadius;
        for (size_t i = 0; i < figures.size(); ++i) {
            const float phase = turn + static_cast<float>(i);
            figures[i]->SetPosition(spots[i] + kWalkRadius * glm::vec3(std::cos(phase), 0, std::sin(phase)));
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Resort resort(static_cast<int>(state.range(0)));
    const int64_t before = resort.reports;
    for (auto _ : state) {
        state.PauseTiming();  // the moves are game code's, not the step's
        resort.MoveFigures();
        state.ResumeTiming();
        resort.world->FixedStep(kFixedStep);
    }
    state.SetComplexityN(state.range(0));
    state.counters["reports/step"] =
        benchmark::Counter(static_cast<double>(resort.reports - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

// A scene of n bodies built in code, as a large loaded scene or a burst of clones makes them: half money bricks (a
// dynamic body with a pickup trigger, its solid box on a child object), half kinematic figures, one every 2 units.
// No floor, so that its first step puts every body into Bullet without resolving thousands of contacts.
struct BuiltScene {
    Scene scene;
    ComponentRegistry registry;

    explicit BuiltScene(int n) {
        InstallPhysics(scene, registry);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        for (int i = 0; i < n; ++i) {
            const glm::vec3 at(2.0f * static_cast<float>(i % side), 0, 2.0f * static_cast<float>(i / side));
            Object& o = scene.CreateObject(i % 2 ? "BotNew(Clone)" : "Money Brick(Clone)");
            o.SetPosition(at);
            auto& body = o.Add<PhysicsBody>();
            if (i % 2) {
                body.kinematic = true;
                o.Add<CapsuleVolume>().centre = {0, 1, 0};
                continue;
            }
            auto& pickup = o.Add<SphereVolume>();
            pickup.radius = 0.5f;
            pickup.isTrigger = true;
            scene.CreateObject("Money Visual", &o).Add<BoxVolume>().size = {0.32f, 0.12f, 0.16f};
        }
    }
};

// Making the objects and their components, each of which goes into the physics world as it is switched on.
void BM_BuildScene(benchmark::State& state) {
    for (auto _ : state) {
        auto built = std::make_unique<BuiltScene>(static_cast<int>(state.range(0)));
        state.PauseTiming();  // tearing the scene down is not building it
        built.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildScene)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The first physics step after building, which makes the Bullet bodies and finds the first pairs.
void BM_FirstStepOfABuiltScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto built = std::make_unique<BuiltScene>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        built->scene.System<PhysicsWorld>()->FixedStep(kFixedStep);
        state.PauseTiming();
        built.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStepOfABuiltScene)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
