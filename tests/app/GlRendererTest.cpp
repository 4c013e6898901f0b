#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/render/GlRenderer.h"
#include "app/window/Window.h"
#include "platform/render/Rendering.h"
#include "platform/scene/Object.h"

namespace sunbed {
namespace {

// Boxes on the sand seen from above, drawn in a window of SDL's offscreen driver.
struct DrawnBoxes {
    Window window{"GlRendererTest", 540, 960, 0};
    Scene scene;
    ComponentRegistry registry;
    Camera* camera = nullptr;
    GlRenderer* renderer = nullptr;
    std::shared_ptr<Mesh> box = Mesh::Make(MeshShape::Box, {1.5f, 1.5f, 1.5f});
    std::shared_ptr<Material> red = std::make_shared<Material>();

    DrawnBoxes() {
        InstallRendering(scene, registry);
        Object& eye = scene.CreateObject("Camera");
        eye.SetPosition({0, 12, 0});
        eye.SetEulerAngles({90, 0, 0});
        camera = &eye.Add<Camera>();
        red->color = {0.9f, 0.1f, 0.1f, 1.0f};
        renderer = &scene.AddSystem<GlRenderer>(scene, window.GlslVersion(), nullptr);
    }
    ~DrawnBoxes() { renderer->Release(); }

    Object& Box(glm::vec3 at) {
        Object& o = scene.CreateObject("Box");
        o.SetPosition(at);
        o.Add<MeshHolder>().SetMesh(box);
        o.Add<MeshRenderer>().materials = {red};
        return o;
    }
    // Whether the pixel under `world` shows the box's red rather than the sky behind.
    bool RedAt(glm::vec3 world) {
        scene.Frame(1.0 / 60);
        renderer->Render();
        const glm::vec3 at = camera->WorldToScreen(world);
        unsigned char rgba[4] = {};
        glReadPixels(static_cast<int>(at.x), static_cast<int>(at.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[0] > 2 * rgba[2];
    }
};

#define CHECK_DRAWN(condition)                                       \
    if (!(condition)) {                                              \
        std::fprintf(stderr, "line %d: %s\n", __LINE__, #condition); \
        failed = true;                                               \
    }

// The batches keep their instances from frame to frame: what moved, came or went must show at once.
// The GL driver leaks when it is unloaded, so the drawing runs in a child that ends without the
// leak check; the unit tests check ours.
void DrawMovingBoxes() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    bool failed = false;
    {
        DrawnBoxes d;
        const glm::vec3 left{-1.6f, 0, 0}, right{1.6f, 0, 0}, far{200, 0, 0}, middle{0, 0, 0};
        Object& a = d.Box(left);
        d.Box(right);
        CHECK_DRAWN(d.RedAt(left) && d.RedAt(right) && !d.RedAt(middle));
        a.SetPosition(far);
        CHECK_DRAWN(!d.RedAt(left) && d.RedAt(right));
        a.SetPosition(left);
        CHECK_DRAWN(d.RedAt(left) && d.RedAt(right));
        Object& c = d.Box(middle);
        CHECK_DRAWN(d.RedAt(middle) && d.RedAt(left));
        d.scene.Destroy(c);
        CHECK_DRAWN(!d.RedAt(middle) && d.RedAt(left) && d.RedAt(right));
    }
    std::fflush(stderr);
    _exit(failed ? 1 : 0);
}

TEST(GlRenderer, BatchesDrawWhatMovedCameOrWentInTheNextFrame) {
    EXPECT_EXIT(DrawMovingBoxes(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sunbed
