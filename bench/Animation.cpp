// Cost of evaluating animated figures, 500 cloned from one template:
// - a made-up visitor with a looping walk of seven tracks (six bone rotations and a bob of the root) and a footstep
//   event;
// - the shipped visitor, its controller read from the resort's scene file, walking, or standing idle (its idle
//   clip has ended and holds its one key on every track).

#include "platform/animation/Animation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/run/Game.h"
#include "platform/scene/Scene.h"

using namespace sunbed;

namespace {

// A fixed step, so the amount of animation per frame does not depend on how fast the machine runs.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFigures = 500;

// Loading the animator needs a context, but the visitor's data refers to no scene objects, so
// requests to resolve one are dropped.
class NoReferences : public LoadContext {
public:
    void ResolveLater(std::string, std::string, std::function<std::string(Object*)>) override {}
};

// Receives the walk's Step events, two per loop of one second, so that delivering events is part
// of the measured cost.
class Footsteps : public Component {
    SUNBED_COMPONENT(Footsteps)

public:
    int steps = 0;
    bool AnimationEvent(const std::string& method) override {
        if (method != "Step") return false;
        ++steps;
        return true;
    }
};

// The track paths start below the figure, and the empty one is the figure itself, so they must
// match the objects that Crowd creates. Each track ends on the value it began with, which lets the
// clips loop without a jump. The root is highest at 0.25 and 0.75 s, midway between the steps at 0
// and 0.5 s. Only IsWalking drives a transition; the other three flags are merely declared.
const char* kVisitor = R"({
  "flags": [{"name": "IsWalking"}, {"name": "Victory"}, {"name": "EatIceCream"}, {"name": "Girl"}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"flag": "IsWalking"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"flag": "IsWalking", "value": false}]}],
  "clips": [
    {"name": "Idle", "loop": true, "length": 2, "tracks": [
      {"path": "Hips/Spine", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [3, 0, 0]}, {"time": 2, "value": [0, 0, 0]}]}]},
    {"name": "Walk", "loop": true, "length": 1, "events": [{"time": 0, "method": "Step"}, {"time": 0.5, "method": "Step"}],
     "tracks": [
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 0.05, 0]}, {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.75, "value": [0, 0.05, 0]}, {"time": 1, "value": [0, 0, 0]}]},
      {"path": "Hips/Leg L", "property": "rotation", "keys": [{"time": 0, "value": [30, 0, 0]}, {"time": 0.5, "value": [-30, 0, 0]}, {"time": 1, "value": [30, 0, 0]}]},
      {"path": "Hips/Leg R", "property": "rotation", "keys": [{"time": 0, "value": [-30, 0, 0]}, {"time": 0.5, "value": [30, 0, 0]}, {"time": 1, "value": [-30, 0, 0]}]},
      {"path": "Hips/Spine/Arm L", "property": "rotation", "keys": [{"time": 0, "value": [-20, 0, 5]}, {"time": 0.5, "value": [20, 0, 5]}, {"time": 1, "value": [-20, 0, 5]}]},
      {"path": "Hips/Spine/Arm R", "property": "rotation", "keys": [{"time": 0, "value": [20, 0, -5]}, {"time": 0.5, "value": [-20, 0, -5]}, {"time": 1, "value": [20, 0, -5]}]},
      {"path": "Hips/Spine", "property": "rotation", "keys": [{"time": 0, "value": [5, 0, 0]}, {"time": 0.5, "value": [5, 4, 0]}, {"time": 1, "value": [5, 0, 0]}]},
      {"path": "Hips/Spine/Head", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 2]}, {"time": 0.5, "value": [0, 0, -2]}, {"time": 1, "value": [0, 0, 2]}]}]}]
})";

// The shipped visitor's controller, without its state behaviours, which belong to the game.
Json ShippedVisitor() {
    std::ifstream file(Game::DefaultScenePath());
    const Json scene = Json::parse(file);
    for (const Json& component : scene.at("templates").at("BotNew").at("components")) {
        if (component.at("type") != "Animator") continue;
        Json animator = component;
        animator.erase("type");
        for (Json& state : animator.at("states")) state.erase("behaviours");
        return animator;
    }
    throw std::runtime_error("the shipped visitor has no animator");
}

// The objects at each child path that a track of the controller animates, below `root`.
void MakeBones(Scene& scene, Object& root, const Json& animator) {
    for (const Json& clip : animator.at("clips")) {
        for (const Json& track : clip.at("tracks")) {
            Object* at = &root;
            const std::string path = track.at("path");
            for (size_t start = 0; start < path.size();) {
                const size_t end = std::min(path.find('/', start), path.size());
                const std::string name = path.substr(start, end - start);
                Object* child = at->Find(name);
                at = child ? child : &scene.CreateObject(name, at);
                start = end + 1;
            }
        }
    }
}

// 500 clones of a visitor figure, at different points of their walk when walking.
struct Crowd {
    Scene scene;
    ComponentRegistry registry;

    // Drawn frames pose every bone; undrawn ones (headless) leave the bones for later.
    explicit Crowd(const Json& controller, bool walking = true, bool drawn = true) {
        scene.rendering = drawn;
        InstallAnimation(scene, registry);
        Object& figure = scene.CreateTemplate("BotNew");
        MakeBones(scene, figure, controller);
        figure.Add<Footsteps>();
        auto animator = std::make_shared<Animator>();
        NoReferences none;
        LoadFields([&](Reflector& r) { animator->Reflect(r); }, controller, none, "");
        figure.Attach(animator);
        Object& bots = scene.CreateObject("Bots");
        for (int i = 0; i < kFigures; ++i) {
            scene.Clone(figure, &bots).Get<Animator>()->SetFlag("IsWalking", walking);
            scene.Frame(kStep);  // staggers the walks
        }
    }
};

// The animation system's share of a frame.
void BM_Evaluate500WalkingFigures(benchmark::State& state) {
    Crowd crowd(Json::parse(kVisitor));
    AnimationSystem& animation = *crowd.scene.System<AnimationSystem>();
    for (auto _ : state) animation.LateFrame(kStep);
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_Evaluate500WalkingFigures)->Unit(benchmark::kMicrosecond);

// The same where nothing is drawn: states, events and root motion, no bones.
void BM_Evaluate500UndrawnWalkingFigures(benchmark::State& state) {
    Crowd crowd(Json::parse(kVisitor), true, false);
    AnimationSystem& animation = *crowd.scene.System<AnimationSystem>();
    for (auto _ : state) animation.LateFrame(kStep);
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_Evaluate500UndrawnWalkingFigures)->Unit(benchmark::kMicrosecond);

// The shipped visitor's animation; the argument is 1 for walking, 0 for standing idle.
void BM_Evaluate500ShippedVisitors(benchmark::State& state) {
    Crowd crowd(ShippedVisitor(), state.range(0) == 1);
    AnimationSystem& animation = *crowd.scene.System<AnimationSystem>();
    for (auto _ : state) animation.LateFrame(kStep);
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_Evaluate500ShippedVisitors)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A whole frame of a scene that holds nothing but the crowd.
void BM_Frame500WalkingFigures(benchmark::State& state) {
    Crowd crowd(Json::parse(kVisitor));
    for (auto _ : state) crowd.scene.Frame(kStep);
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_Frame500WalkingFigures)->Unit(benchmark::kMicrosecond);

// Half the crowd stops and starts again each frame: transitions and state entries.
void BM_Evaluate500FiguresSwitchingStates(benchmark::State& state) {
    Crowd crowd(Json::parse(kVisitor));
    AnimationSystem& animation = *crowd.scene.System<AnimationSystem>();
    Object& bots = *crowd.scene.Find("Bots");
    bool walking = true;
    for (auto _ : state) {
        walking = !walking;
        for (size_t i = 0; i < bots.ChildCount(); i += 2)
            bots.Child(i)->Get<Animator>()->SetFlag(FlagHash("IsWalking"), walking);
        animation.LateFrame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_Evaluate500FiguresSwitchingStates)->Unit(benchmark::kMicrosecond);

}  // namespace
