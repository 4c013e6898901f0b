/*
 * Builds small scenes by hand and checks the draw list made from them: how meshes are grouped into
 * calls, the order of blended surfaces, the ground shadows and the textured quads. The fixture
 * holds one scene, one camera and one list; a test adds objects, calls BuildDrawList and reads the
 * result. A batch owns no instances: its firstInstance and instanceCount mark a range in the
 * list's shared instances array.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/render/DrawList.h"
#include "platform/render/Rendering.h"
#include "platform/scene/Object.h"

namespace sunbed {
namespace {

// The scene and the registry must stay declared above the rendering reference, because members are
// initialised in that order and InstallRendering uses both.
struct DrawListScene : ::testing::Test {
    Scene scene;
    ComponentRegistry registry;
    RenderingSystem& rendering;
    Camera* camera;
    DrawList list;
    std::shared_ptr<Mesh> box = Mesh::Make(MeshShape::Box);
    std::shared_ptr<Mesh> umbrella = std::make_shared<Mesh>();

    // The camera stands 10 up and 10 back from the origin, pitched by 45 degrees, the slope of the
    // line to the origin. The umbrella's second part uses material slot 1, so the two parts can be
    // painted differently.
    DrawListScene() : rendering(InstallRendering(scene, registry)) {
        Object& eye = scene.CreateObject("Camera");
        eye.SetPosition({0, 10, -10});
        eye.SetEulerAngles({45, 0, 0});
        camera = &eye.Add<Camera>();
        umbrella->parts.resize(2);
        umbrella->parts[1].shape = MeshShape::Cone;
        umbrella->parts[1].material = 1;
    }
    MeshRenderer& Add(const std::shared_ptr<Mesh>& mesh, glm::vec3 at,
                      std::vector<std::shared_ptr<Material>> materials) {
        Object& o = scene.CreateObject("Thing");
        o.SetPosition(at);
        o.Add<MeshHolder>().SetMesh(mesh);
        auto& r = o.Add<MeshRenderer>();
        r.materials = std::move(materials);
        return r;
    }
    static std::shared_ptr<Material> Paint(Color c, bool transparent = false) {
        auto m = std::make_shared<Material>();
        m->color = c;
        m->transparent = transparent;
        return m;
    }
};

TEST_F(DrawListScene, RenderersOfOneMeshAreOneCallPerSubMeshWithTheirOwnColours) {
    // Each box gets a material of its own, so sharing one call works only if the colour travels
    // with the instance.
    for (int i = 0; i < 40; ++i) Add(box, {float(i), 0, 0}, {Paint({float(i) / 40, 0, 0, 1})});
    for (int i = 0; i < 10; ++i) Add(umbrella, {0, 0, float(i)}, {Paint({1, 1, 1, 1}), Paint({1, 0, 0, 1})});
    BuildDrawList(rendering, *camera, list);
    // One box part and two umbrella parts make three batches, holding 40 + 2 * 10 = 60 instances.
    ASSERT_EQ(list.opaque.size(), 3u);
    for (const MeshBatch& b : list.opaque) EXPECT_EQ(b.instanceCount, b.mesh == box.get() ? 40u : 10u);
    ASSERT_EQ(list.instances.size(), 60u);
    // The box is found by the translation column of its matrix, so the test assumes no order
    // within a batch. Box 20 has red 20 / 40 = 0.5, and no umbrella can match, as they all stand
    // at x = 0.
    const auto twentieth = std::find_if(list.instances.begin(), list.instances.end(), [](const MeshInstance& m) {
        return glm::vec3(m.model[3]) == glm::vec3(20, 0, 0);
    });
    ASSERT_NE(twentieth, list.instances.end());
    EXPECT_FLOAT_EQ(twentieth->color.r, 0.5f);
    EXPECT_EQ(list.DrawCalls(), 4u) << "three mesh batches and one of shadows";
}

TEST_F(DrawListScene, BlendedSurfacesComeBackToFrontAndInvisibleOnesNotAtAll) {
    // The boxes are added out of depth order on purpose: the camera is at z = -10, so back to
    // front means z = 20, 10, 0. The fourth box has alpha 0 and must leave no instance.
    Add(box, {0, 0, 0}, {Paint({1, 0, 0, 0.5f}, true)});
    Add(box, {0, 0, 20}, {Paint({0, 1, 0, 0.5f}, true)});
    Add(box, {0, 0, 10}, {Paint({0, 0, 1, 0.5f}, true)});
    Add(box, {0, 0, 5}, {Paint({1, 1, 1, 0.0f}, true)});
    BuildDrawList(rendering, *camera, list);
    EXPECT_TRUE(list.opaque.empty());
    ASSERT_EQ(list.transparent.size(), 1u) << "instances of one call are drawn in order";
    ASSERT_EQ(list.transparent[0].instanceCount, 3u);
    const uint32_t first = list.transparent[0].firstInstance;
    EXPECT_EQ(list.instances[first].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(list.instances[first + 1].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(list.instances[first + 2].color, Color(1, 0, 0, 0.5f));

    Add(umbrella, {0, 0, 15}, {Paint({1, 1, 1, 0.5f}, true)});
    BuildDrawList(rendering, *camera, list);
    // The calls are the green box at 20, the umbrella's two parts at 15, then blue and red
    // together: 1 + 2 + 1 = 4. The list is reused, so a batch left over from the first build would
    // spoil the count.
    EXPECT_EQ(list.transparent.size(), 4u) << "another mesh between them breaks the run";
}

TEST_F(DrawListScene, ShadowsLieUnderCastersNearTheGroundOnly) {
    Add(box, {2, 0.5f, 3}, {Paint({1, 1, 1, 1})});
    Add(box, {0, 0.5f, 0}, {Paint({1, 1, 1, 1})}).castShadow = false;
    Add(box, {0, 30, 0}, {Paint({1, 1, 1, 1})});  // a balloon far up
    BuildDrawList(rendering, *camera, list);
    ASSERT_EQ(list.shadows.size(), 1u);
    // The caster's centre is at 0.5, but its shadow has to lie at ground level.
    EXPECT_NEAR(list.shadows[0].centre.y, 0.0f, 0.05f);
    EXPECT_GT(list.shadows[0].color.a, 0.0f);
    EXPECT_EQ(list.shadows[0].uv, SpriteUv(Sprite::Shadow));
}

TEST_F(DrawListScene, SpritesAndParticlesBecomeQuadsFromTheAtlas) {
    Object& pad = scene.CreateObject("Pad");
    auto& sprite = pad.Add<SpriteRenderer>();
    sprite.size = {2, 2};
    sprite.SetColor({1, 1, 0, 1});
    scene.CreateObject("Nothing").Add<SpriteRenderer>().sprite = Sprite::None;
    auto& confetti = scene.CreateObject("Confetti").Add<ParticleEffect>();
    confetti.count = 5;
    scene.Frame(1.0 / 60);
    confetti.Play();
    BuildDrawList(rendering, *camera, list);
    // One pad sprite and five particles make six quads; the object with Sprite::None adds nothing.
    ASSERT_EQ(list.quads.size(), 6u);
    EXPECT_EQ(list.quads[0].color, Color(1, 1, 0, 1));
    // The axes span the sprite's full size, not half of it.
    EXPECT_EQ(list.quads[0].axisX, glm::vec3(2, 0, 0));
    EXPECT_EQ(list.quads[0].axisY, glm::vec3(0, 0, 2)) << "a ground sprite lies flat";
    EXPECT_EQ(list.quads[0].uv, SpriteUv(Sprite::Circle));
}

TEST(SpriteAtlas, CellsOfDifferentSpritesNeverOverlap) {
    for (int a = 0; a < kSpriteCount; ++a)
        for (int b = a + 1; b < kSpriteCount; ++b) {
            const glm::vec4 p = SpriteUv(static_cast<Sprite>(a)), q = SpriteUv(static_cast<Sprite>(b));
            // A cell is its lower corner in x, y and its upper corner in z, w. Two cells are apart
            // if one ends before the other begins on either axis; shared edges are allowed.
            const bool apart = p.z <= q.x || q.z <= p.x || p.w <= q.y || q.w <= p.y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
}

}  // namespace
}  // namespace sunbed
