// What the shipped resort draws, read from the draw list the renderer would send to the GPU.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "ResortRun.h"
#include "app/render/DrawList.h"
#include "catalogue/Item.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderingSystem.h"

namespace sunbed::test {
namespace {

struct ResortDrawn : ::testing::Test {
    ResortRun run;
    DrawList list;

    void Draw() { BuildDrawList(*run.GetScene().System<RenderingSystem>(), *Camera::Main(run.GetScene()), list); }

    /// The world box around every instance drawn with `renderer`'s placement, or an empty box.
    Bounds DrawnBounds(const Renderer& renderer) const {
        const glm::mat4 model = renderer.GetObject().LocalToWorld();
        Bounds out{};
        bool any = false;
        for (const std::vector<MeshBatch>* batches : {&list.opaque, &list.transparent})
            for (const MeshBatch& b : *batches)
                for (uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
                    if (list.instances[i].model != model) continue;
                    for (const SubMesh& sub : b.mesh->SubMeshes())
                        if (sub.firstIndex == b.firstIndex) {
                            const Bounds s = sub.bounds.Transformed(model);
                            out = any ? Bounds{glm::min(out.min, s.min), glm::max(out.max, s.max)} : s;
                            any = true;
                        }
                }
        return out;
    }
};

TEST_F(ResortDrawn, EachMatOnTheTableIsDrawnLyingWithItsItemsSizeOnTheTableTop) {
    run.Seconds(6);
    Draw();
    const Object& holder = run.At("/Mat Table/PickZone Objects");
    const float tableTop = run.At("/Mat Table/PickUpZone Size").Get<MeshRenderer>()->WorldBounds().max.y;
    ASSERT_EQ(holder.ChildCount(), 6u);
    for (size_t i = 0; i < holder.ChildCount(); ++i) {
        const Object& mat = *holder.Child(i);
        const Item& item = *mat.Get<Item>();
        const Bounds drawn = DrawnBounds(*mat.Get<MeshRenderer>());
        const glm::vec3 size = drawn.Size();
        EXPECT_NEAR(size.x, item.width, 1e-3f) << "mat " << i;
        EXPECT_NEAR(size.y, item.height, 1e-3f) << "mat " << i << " is drawn " << size.y << " thick";
        EXPECT_NEAR(size.z, item.depth, 1e-3f) << "mat " << i;
        EXPECT_NEAR(drawn.min.y, tableTop, 1e-3f) << "mat " << i << " does not lie on the table";
    }
}

}  // namespace
}  // namespace sunbed::test
