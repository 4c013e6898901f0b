// Cost of drawing a frame of a scene the size of the full resort: 14 mattress stations with their
// umbrellas and pads, 46 figures (visitors and managers) of four skinned parts, 60 items in pick
// zones, 60 carried items, 150 money bricks and 300 decorations on sand and sea.
//  - BuildDrawList: the CPU work of collecting, batching and sorting, with no GL.
//  - SubmitFrame: the CPU time of one GlRenderer::Render (collection and GL calls, no wait for the GPU);
//    SubmitMovingFrame the same with every object moved a little before each frame, so that every
//    batch uploads its instances again (the still scene's batches upload nothing).
//  - FrameAt540x960 / FrameAt1080x1920: whole frames finished by the GPU (software rendering on
//    Mesa's llvmpipe here), as frames per second.
// The GL benchmarks use SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.

#include "platform/render/Rendering.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "app/render/DrawList.h"
#include "app/render/GlRenderer.h"
#include "app/window/Window.h"
#include "platform/scene/Object.h"

using namespace sunbed;

namespace {

// Makes a new material on each call, so two calls with the same colour still give two distinct
// materials. Callers that want sharing keep the pointer.
std::shared_ptr<Material> Paint(Color c, bool transparent = false) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->transparent = transparent;
    return m;
}

std::shared_ptr<Mesh> Compound(std::initializer_list<MeshPart> parts) {
    auto mesh = std::make_shared<Mesh>();
    mesh->parts = parts;
    return mesh;
}

// `material` is an index into the renderer's material list and `bone` an index into its bone list;
// the default of -1 names no bone, as for the parts of props.
MeshPart Part(MeshShape shape, glm::vec3 size, glm::vec3 at, int material = 0, int bone = -1) {
    MeshPart p;
    p.shape = shape;
    p.size = size;
    p.position = at;
    p.material = material;
    p.bone = bone;
    return p;
}

// The benchmark scene, complete once the constructor returns. The scene and registry are declared
// ahead of `rendering` because members are initialised in declaration order and InstallRendering
// needs both.
class Resort {
public:
    Scene scene;
    ComponentRegistry registry;
    RenderingSystem& rendering;
    Camera* camera;

    Resort() : rendering(InstallRendering(scene, registry)) {
        Object& eye = scene.CreateObject("Main Camera");
        eye.SetPosition({0, 15.5f, -9.5f});
        eye.SetEulerAngles({52, 0, 0});
        camera = &eye.Add<Camera>();
        Object& sun = scene.CreateObject("Sun");
        sun.SetEulerAngles({50, -35, 0});
        sun.Add<RenderingEnvironment>();
        Build();
    }

private:
    // Inside this class the method's name hides the type of the same name, which is why the type
    // is written sunbed::Mesh here.
    void Mesh(const std::string& name, glm::vec3 at, const std::shared_ptr<sunbed::Mesh>& mesh,
              std::vector<std::shared_ptr<Material>> materials, bool shadow = true) {
        Object& o = scene.CreateObject(name);
        o.SetPosition(at);
        o.Add<MeshHolder>().SetMesh(mesh);
        auto& r = o.Add<MeshRenderer>();
        r.materials = std::move(materials);
        r.castShadow = shadow;
    }

    void Figure(glm::vec3 at) {
        Object& root = scene.CreateObject("Figure");
        root.SetPosition(at);
        Object& hips = scene.CreateObject("Hips", &root);
        hips.SetLocalPosition({0, 0.8f, 0});
        Object& head = scene.CreateObject("Head", &hips);
        head.SetLocalPosition({0, 0.5f, 0});
        Object& legL = scene.CreateObject("Leg L", &hips);
        Object& legR = scene.CreateObject("Leg R", &hips);
        // Reads the shared part meshes and the glasses material, so Build must have made them
        // before the first call. Each figure gets four renderers over the same four bones.
        for (auto* part : {&body_, &shorts_, &hair_, &glasses_}) {
            auto& r = scene.CreateObject("part", &root).Add<SkinnedRenderer>();
            r.SetMesh(*part);
            // The order fixes the bone indexes used by the part meshes: 0 hips, 1 head, 2 left
            // leg, 3 right leg.
            r.bones = {&hips, &head, &legL, &legR};
            // Three of the four parts get a fresh material, so 46 figures bring 138 of them, while
            // all glasses share one transparent material.
            r.materials = {part == &glasses_ ? glassesMaterial_ : Paint({0.9f, 0.7f, 0.6f, 1})};  // each its own copy
            r.castShadow = part == &body_;
        }
    }

    void Build() {
        auto sand = Paint({0.93f, 0.8f, 0.57f, 1}), sea = Paint({0.1f, 0.6f, 0.8f, 0.8f}, true);
        auto wood = Paint({0.6f, 0.4f, 0.25f, 1}), white = Paint({1, 1, 1, 1}), red = Paint({0.9f, 0.25f, 0.2f, 1});
        auto green = Paint({0.25f, 0.7f, 0.3f, 1}), grey = Paint({0.6f, 0.6f, 0.6f, 1});
        auto plane = sunbed::Mesh::Make(MeshShape::Plane, {80, 0, 80});
        Mesh("Beach", {0, 0, 0}, plane, {sand}, false);
        // The two planes are 80 deep and 60 apart, so they overlap by 20; the small lift keeps
        // them from lying at the same height there.
        Mesh("Sea", {0, 0.02f, 60}, plane, {sea}, false);
        // Parts pick their colour by index: with the list {wood, white} used below, the bed takes
        // 1, white, and the legs take the default 0, wood.
        auto lounger = Compound({Part(MeshShape::RoundedBox, {0.7f, 0.12f, 1.5f}, {0, 0.32f, 0}, 1),
                                 Part(MeshShape::Box, {0.06f, 0.3f, 0.06f}, {0.3f, 0.13f, 0.6f}),
                                 Part(MeshShape::Box, {0.06f, 0.3f, 0.06f}, {-0.3f, 0.13f, -0.6f})});
        auto umbrella = Compound({Part(MeshShape::Cylinder, {0.08f, 2.3f, 0.08f}, {0, 1.15f, 0}),
                                  Part(MeshShape::Cone, {2.4f, 0.7f, 2.4f}, {0, 2.45f, 0}, 1)});
        auto mat = sunbed::Mesh::Make(MeshShape::RoundedBox, {0.6f, 0.1f, 1.2f});
        auto brick = sunbed::Mesh::Make(MeshShape::Box, {0.3f, 0.1f, 0.15f});
        auto palm = Compound({Part(MeshShape::Cylinder, {0.28f, 3.5f, 0.28f}, {0, 1.75f, 0}),
                              Part(MeshShape::Sphere, {2.5f, 0.4f, 2.5f}, {0, 3.5f, 0}, 1)});
        auto rock = sunbed::Mesh::Make(MeshShape::Sphere, {1, 0.6f, 0.8f});
        auto fence = sunbed::Mesh::Make(MeshShape::Box, {0.1f, 0.8f, 1.2f});
        auto board = sunbed::Mesh::Make(MeshShape::Capsule, {0.5f, 2.0f, 0.1f});
        body_ = Compound({Part(MeshShape::Capsule, {0.42f, 0.75f, 0.3f}, {0, 0.1f, 0}, 0, 0),
                          Part(MeshShape::Sphere, {0.3f, 0.34f, 0.3f}, {0, 0.18f, 0}, 0, 1),
                          Part(MeshShape::Capsule, {0.14f, 0.72f, 0.14f}, {0.12f, -0.45f, 0}, 0, 2),
                          Part(MeshShape::Capsule, {0.14f, 0.72f, 0.14f}, {-0.12f, -0.45f, 0}, 0, 3)});
        shorts_ = Compound({Part(MeshShape::Cylinder, {0.44f, 0.22f, 0.32f}, {0, -0.18f, 0}, 0, 0)});
        hair_ = Compound({Part(MeshShape::Sphere, {0.32f, 0.2f, 0.32f}, {0, 0.28f, 0}, 0, 1)});
        glasses_ = Compound({Part(MeshShape::Box, {0.26f, 0.07f, 0.03f}, {0, 0.2f, 0.15f}, 0, 1)});
        glassesMaterial_ = Paint({0.1f, 0.1f, 0.15f, 0.75f}, true);

        for (int i = 0; i < 14; ++i) {
            // Two rows of seven. The integer division picks the row: i = 8 gives column 1 and row
            // 1, so x = -4 and z = 6.
            const glm::vec3 at{-6.0f + (i % 7) * 2.0f, 0, 2.0f + (i / 7) * 4.0f};
            Mesh("Matrass", at, lounger, {wood, white});
            Mesh("Umbrella", at + glm::vec3(0.8f, 0, 0), umbrella, {white, red});
            auto& pad = scene.CreateObject("Pad").Add<SpriteRenderer>();
            pad.GetObject().SetPosition(at + glm::vec3(0, 0.03f, -1.5f));
            auto& sparkles = pad.GetObject().Add<ParticleEffect>();
            sparkles.style = ParticleEffect::Style::Sparkles;
            sparkles.count = 10;
            sparkles.playOnStart = true;
        }
        // Rows of twelve, the last one holding ten: i = 45 falls in column 9 of row 3, at x = 4.6
        // and z = 5.
        for (int i = 0; i < 46; ++i) Figure({-8.0f + (i % 12) * 1.4f, 0, -4.0f + (i / 12) * 3.0f});
        // Two layers of 60, each ten columns by six rows. For i = 75 the layer is 1 (y = 1.05),
        // the column 5 (x = -5.5) and the row 7 % 6 = 1 (z = -6.7). The mesh is shared, but each
        // item has its own material.
        for (int i = 0; i < 120; ++i)
            Mesh("Item", {-9.0f + (i % 10) * 0.7f, 0.05f + (i / 60) * 1.0f, -8.0f + (i / 10 % 6) * 1.3f}, mat,
                 {Paint({0.2f, 0.5f, 0.9f, 1})});
        // A stack of six layers of 5 by 5 bricks, all sharing one mesh and one material; the last
        // brick, i = 149, sits in layer 5 at y = 0.55.
        for (int i = 0; i < 150; ++i)
            Mesh("Money", {4.0f + (i % 5) * 0.35f, 0.05f + (i / 25) * 0.1f, (i / 5 % 5) * 0.2f}, brick, {green});
        for (int i = 0; i < 6; ++i) Mesh("Board", {8.0f, 1.0f, -6.0f + i * 2.0f}, board, {Paint({1, 0.6f, 0.2f, 1})});
        // Each pass adds three objects, 300 in all, on a grid of 20 columns and 5 rows.
        for (int i = 0; i < 100; ++i) {
            const float x = -20.0f + (i % 20) * 2.0f, z = -12.0f + (i / 20) * 8.0f;
            Mesh("Palm", {x, 0, z}, palm, {wood, green});
            Mesh("Rock", {x + 1, 0, z + 3}, rock, {grey});
            Mesh("Fence", {x, 0, z - 3}, fence, {white});
        }
        scene.Frame(1.0 / 60);
        for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60);  // sparkles in the air
    }

    std::shared_ptr<sunbed::Mesh> body_, shorts_, hair_, glasses_;
    std::shared_ptr<Material> glassesMaterial_;
};

// Shares its name with the function being measured; the three arguments of the call inside select
// that one. The scene is built outside the loop and stays still, so the counters read from the
// last list describe every iteration.
void BuildDrawList(benchmark::State& state) {
    Resort resort;
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(resort.rendering, *resort.camera, list);
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["renderers"] = static_cast<double>(resort.rendering.renderers.Size());
    state.counters["instances"] = static_cast<double>(list.instances.size());
    state.counters["drawCalls"] = static_cast<double>(list.DrawCalls());
    // Sums indices times instances, so a vertex used by several triangles counts each time: 36
    // indices drawn for 10 instances add 360.
    double vertices = 0;
    for (const auto* batches : {&list.opaque, &list.transparent})
        for (const MeshBatch& b : *batches) vertices += double(b.indexCount) * b.instanceCount;
    state.counters["vertices"] = vertices;
}
BENCHMARK(BuildDrawList)->Unit(benchmark::kMicrosecond);

// Nudges every object at the top of the scene, out of the timing.
void MoveEverything(benchmark::State& state, Scene& scene, int frame) {
    state.PauseTiming();
    // The direction alternates with the frame's parity, so each pair of frames cancels out and the
    // scene does not drift however long the run lasts.
    const glm::vec3 nudge{frame % 2 ? 0.01f : -0.01f, 0, 0};
    scene.ForEachObject([&](Object& o) {
        // Children follow their parent, so moving them as well would shift them twice. The camera
        // stays put to keep the view the same.
        if (!o.Parent() && o.Name() != "Main Camera") o.SetPosition(o.Position() + nudge);
    });
    state.ResumeTiming();
}

// With `finish` each timed iteration waits for the GPU and yields a frame rate; without it only
// the CPU's submission is timed. `moving` nudges the scene before each frame.
void RenderFrames(benchmark::State& state, bool finish, bool moving = false) {
    // The final 0 leaves a value already in the environment alone. It has to be set before the
    // window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared before the resort so that it is destroyed after it, since the scene's renderer uses
    // the window's GL context.
    Window window("Sunbed benchmark", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Resort resort;
    // Taken from the drawable rather than from the requested size, as the two can differ; the
    // width counter reports this value.
    resort.scene.screenSize = glm::vec2(window.DrawableSize());
    auto& renderer = resort.scene.AddSystem<GlRenderer>(resort.scene, window.GlslVersion(), nullptr);
    renderer.Render();  // uploads the meshes once
    glFinish();
    int frame = 0;
    for (auto _ : state) {
        if (moving) MoveEverything(state, resort.scene, ++frame);
        if (!finish) {
            // The GPU's share stays out of the submit time, and the driver's queue never fills.
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
        renderer.Render();
        if (finish) glFinish();
    }
    // Drains the last submitted frame, which the loop leaves pending when `finish` is false.
    glFinish();
    if (finish)
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = static_cast<double>(renderer.LastFrame().DrawCalls());
    state.counters["width"] = resort.scene.screenSize.x;
    // Called while the window, and with it the GL context, still exists.
    renderer.Release();
}

void SubmitFrame(benchmark::State& state) { RenderFrames(state, false); }
void SubmitMovingFrame(benchmark::State& state) { RenderFrames(state, false, true); }
void FrameAt(benchmark::State& state) { RenderFrames(state, true); }

BENCHMARK(SubmitFrame)->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(SubmitMovingFrame)->Args({540, 960})->Unit(benchmark::kMicrosecond);
// Real time matters here: the main thread's CPU time would leave out waiting for the GPU or for a
// software renderer's worker threads, and the frame rate would come out too high.
BENCHMARK(FrameAt)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
