/*
 * Builds meshes from primitives and compound parts, then loads them from scene JSON, and checks
 * their bounds, normals, grouping and error messages. The first tests work on bare meshes with no
 * scene. The later ones use a fixture that installs rendering, loads text through the scene loader
 * and can hand back the loader's error as a string. The last test joins both halves: a renderer's
 * world bounds must follow the object's transform and whichever mesh its holder has at that
 * moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/SceneError.h"
#include "platform/render/Rendering.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneLoader.h"

namespace sunbed {
namespace {

constexpr float kNear = 1e-4f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = kNear) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Mesh, EveryPrimitiveFillsExactlyItsSize) {
    const glm::vec3 size{2.0f, 1.0f, 3.0f};
    // The three sides differ, so a shape that mixed up its axes would fail. The plane is checked
    // apart from these because it has no height.
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule, MeshShape::Cone,
                            MeshShape::Torus, MeshShape::RoundedBox}) {
        SCOPED_TRACE(MeshShapeName(shape));
        const auto mesh = Mesh::Make(shape, size);
        ASSERT_FALSE(mesh->Indices().empty());
        ExpectNear(mesh->LocalBounds().min, -size / 2.0f);
        ExpectNear(mesh->LocalBounds().max, size / 2.0f);
    }
    const auto plane = Mesh::Make(MeshShape::Plane, {4.0f, 0.0f, 2.0f});
    ExpectNear(plane->LocalBounds().Size(), {4.0f, 0.0f, 2.0f});
}

// Works because these shapes are convex and centred on the origin: an outward normal then has a
// positive dot product with the triangle's centre. A torus is left out since the faces around its
// hole point towards its axis.
TEST(Mesh, FlatNormalsOfSolidPrimitivesPointOutwards) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule, MeshShape::Cone,
                            MeshShape::RoundedBox}) {
        SCOPED_TRACE(MeshShapeName(shape));
        const auto mesh = Mesh::Make(shape, {1.0f, 2.0f, 1.0f});
        const auto& v = mesh->Vertices();
        const auto& index = mesh->Indices();
        // Each triangle takes three indices, and its first vertex's normal stands for the whole
        // face.
        for (size_t i = 0; i < index.size(); i += 3) {
            const glm::vec3 centre =
                (v[index[i]].position + v[index[i + 1]].position + v[index[i + 2]].position) / 3.0f;
            ASSERT_GT(glm::dot(v[index[i]].normal, centre), 0.0f) << "triangle " << i / 3;
            ASSERT_NEAR(glm::length(v[index[i]].normal), 1.0f, kNear);
        }
    }
}

TEST(Mesh, ACompoundMeshGroupsItsPartsByMaterialAndBoneAndBoundsThemAll) {
    Mesh mesh;
    MeshPart pole;
    pole.shape = MeshShape::Cylinder;
    pole.size = {0.2f, 2.0f, 0.2f};
    pole.position = {0.0f, 1.0f, 0.0f};
    MeshPart roof = pole;
    roof.shape = MeshShape::Cone;
    roof.size = {2.0f, 0.5f, 2.0f};
    roof.position = {0.0f, 2.25f, 0.0f};
    roof.material = 1;
    // Copied from the pole, so it keeps the pole's material and the two end up in one sub-mesh.
    // Three parts therefore give two groups.
    MeshPart foot = pole;
    foot.shape = MeshShape::Box;
    foot.size = {1.0f, 0.2f, 1.0f};
    foot.position = {3.0f, 0.1f, 0.0f};
    foot.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    mesh.parts = {pole, roof, foot};

    const auto& subs = mesh.SubMeshes();
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].material, 0);
    EXPECT_EQ(subs[1].material, 1);
    // The roof is 0.5 high and centred at 2.25, so it starts at height 2, and its width of 2
    // reaches 1 to each side.
    ExpectNear(subs[1].bounds.min, {-1.0f, 2.0f, -1.0f});
    ExpectNear(mesh.LocalBounds().min, {-1.0f, 0.0f, -1.0f});
    // The foot sets the x limit, 3 + 0.5, while the roof sets the height, 2.25 + 0.25, and the
    // depth. The foot's quarter turn changes nothing here, as its base is square.
    ExpectNear(mesh.LocalBounds().max, {3.5f, 2.5f, 1.0f});
    // The groups together must cover the index list, so no triangle is lost or counted twice.
    EXPECT_EQ(subs[0].indexCount + subs[1].indexCount, mesh.Indices().size());

    mesh.parts.pop_back();
    // Needed after editing the parts directly, because the geometry was already built for the
    // checks above. With the foot gone, the roof sets the x limit at 1.
    mesh.Invalidate();
    ExpectNear(mesh.LocalBounds().max, {1.0f, 2.5f, 1.0f});
}

struct RenderingScene : ::testing::Test {
    Scene scene;
    ComponentRegistry registry;
    RenderingScene() { InstallRendering(scene, registry); }
    void Load(const std::string& text) { SceneLoader(scene, registry).Load(Json::parse(text), "test.json"); }
    // Returns the loader's message, or an empty string if the load succeeds, so a missing error
    // shows up as a failed comparison. Other exception types pass through.
    std::string LoadError(const std::string& text) {
        try {
            Load(text);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "";
    }
};

using MeshFiles = RenderingScene;

TEST_F(MeshFiles, AMeshFieldTakesAnAssetPathOnePartOrAListOfParts) {
    Load(R"({
      "templates": {"Meshes": {"children": [{"name": "Crate", "components": [
        {"type": "MeshAsset", "name": "crate", "parts": [{"shape": "box", "size": [2, 2, 2]}]}]}]}},
      "objects": [
        {"name": "A", "components": [{"type": "MeshHolder", "mesh": "@Meshes/Crate"}]},
        {"name": "B", "components": [{"type": "MeshHolder", "mesh": "@Meshes/Crate"}]},
        {"name": "C", "components": [{"type": "MeshHolder", "mesh": {"shape": "rounded box", "radius": 0.2}}]},
        {"name": "D", "components": [{"type": "MeshHolder", "mesh": {"parts": [{"shape": "sphere"}, {"shape": "torus", "material": 1}]}}]}
      ]})");
    Mesh* a = scene.Find("A")->Get<MeshHolder>()->GetMesh();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, scene.Find("B")->Get<MeshHolder>()->GetMesh()) << "an asset is shared";
    EXPECT_EQ(a->name, "crate");
    // A lone part is wrapped in a mesh of its own, so it is found as the first entry of the part
    // list.
    EXPECT_EQ(scene.Find("C")->Get<MeshHolder>()->GetMesh()->parts.at(0).shape, MeshShape::RoundedBox);
    EXPECT_EQ(scene.Find("D")->Get<MeshHolder>()->GetMesh()->SubMeshes().size(), 2u);
}

TEST_F(MeshFiles, BadMeshesNameTheFaultyPlace) {
    // The reported path goes as deep as the fault: down to the shape field for a bad name, but
    // only to the mesh field when the path or the value's type is wrong.
    EXPECT_EQ(
        LoadError(R"({"objects": [{"name": "A", "components": [{"type": "MeshHolder", "mesh": {"shape": "blob"}}]}]})"),
        "test.json: /objects/0/components/0/mesh/shape: unknown mesh shape \"blob\"");
    EXPECT_EQ(LoadError(R"({"objects": [{"name": "B", "components": [{"type": "MeshHolder", "mesh": "/B"}]}]})"),
              "test.json: /objects/0/components/0/mesh: no MeshAsset on /B");
    EXPECT_EQ(LoadError(R"({"objects": [{"name": "A", "components": [{"type": "MeshHolder", "mesh": 3}]}]})"),
              "test.json: /objects/0/components/0/mesh: expected a mesh path, a mesh, a mesh part or null");
}

TEST_F(MeshFiles, WorldBoundsFollowTheObjectAndTheSwappedMesh) {
    Object& o = scene.CreateObject("Crate");
    auto& holder = o.Add<MeshHolder>();
    auto& renderer = o.Add<MeshRenderer>();
    holder.SetMesh(Mesh::Make(MeshShape::Box, {2.0f, 1.0f, 4.0f}));
    o.SetPosition({10.0f, 0.0f, 0.0f});
    o.SetEulerAngles({0.0f, 90.0f, 0.0f});
    o.SetLocalScale(glm::vec3(2.0f));
    // Scaling by 2 makes the box 4 by 2 by 8, and the quarter turn swaps x and z to give 8 by 2 by
    // 4. Around x = 10 that spans 6 to 14.
    Bounds b = renderer.WorldBounds();
    ExpectNear(b.min, {6.0f, -1.0f, -2.0f});
    ExpectNear(b.max, {14.0f, 1.0f, 2.0f});

    holder.SetMesh(Mesh::Make(MeshShape::Sphere, glm::vec3(1.0f)));
    b = renderer.WorldBounds();
    ExpectNear(b.Size(), glm::vec3(2.0f));

    // Without a mesh the bounds shrink to a point at the object's position, not at the world
    // origin.
    holder.SetMesh(nullptr);
    b = renderer.WorldBounds();
    ExpectNear(b.min, {10.0f, 0.0f, 0.0f});
    ExpectNear(b.max, {10.0f, 0.0f, 0.0f});
}

}  // namespace
}  // namespace sunbed
