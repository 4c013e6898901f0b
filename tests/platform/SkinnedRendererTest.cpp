/*
 * Checks that each part of a skinned mesh is placed by the bone it names, also after cloning, and
 * falls back to the renderer's own object when that bone can't be had. The fixture loads a
 * template with two bones and three mesh parts, and each test clones it, moves or destroys bones
 * and reads the matrices from SubMeshToWorld. Materials and mesh swapping are covered at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/Rendering.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneLoader.h"

namespace sunbed {
namespace {

// A figure whose body rides on the hips and whose head rides on a child bone.
struct SkinnedFigure : ::testing::Test {
    Scene scene;
    ComponentRegistry registry;
    SkinnedFigure() {
        InstallRendering(scene, registry);
        // The bone list has two entries, so index 7 of the last part is out of range on purpose.
        SceneLoader(scene, registry)
            .Load(Json::parse(R"({
          "templates": {"Figure": {"children": [
            {"name": "Hips", "position": [0, 1, 0], "children": [{"name": "Head", "position": [0, 1, 0]}]},
            {"name": "skin", "components": [{"type": "SkinnedRenderer", "bones": ["Hips", "Hips/Head"],
              "materials": [{"color": [1, 0.8, 0.6, 1]}],
              "mesh": {"parts": [{"shape": "box", "size": [1, 1, 1], "bone": 0},
                                 {"shape": "sphere", "size": [0.5, 0.5, 0.5], "bone": 1},
                                 {"shape": "box", "size": [0.2, 0.2, 0.2], "bone": 7}]}}]}
          ]}},
          "objects": []
        })"),
                  "test.json");
    }
};

// Returns the first match. It throws when there is none, as a reference can't stand for "not
// found", and the exception fails the calling test.
const SubMesh& PartOnBone(const Mesh& mesh, int bone) {
    for (const SubMesh& s : mesh.SubMeshes())
        if (s.bone == bone) return s;
    throw std::runtime_error("no sub-mesh on that bone");
}

TEST_F(SkinnedFigure, PartsFollowTheirBonesInTheClone) {
    Object& figure = scene.Clone(*scene.FindTemplate("Figure"));
    figure.SetPosition({5, 0, 0});
    auto& skin = *figure.Find("skin")->Get<SkinnedRenderer>();
    ASSERT_EQ(skin.bones[1].get(), figure.Find("Hips")->Find("Head")) << "bones are remapped into the clone";

    const Mesh& mesh = *skin.GetMesh();
    // Column 3 of the matrix is the translation: figure (5, 0, 0) plus hips 1 up plus head 1 up
    // gives (5, 2, 0).
    EXPECT_EQ(glm::vec3(skin.SubMeshToWorld(PartOnBone(mesh, 1))[3]), glm::vec3(5, 2, 0));

    // Animating the hips moves the head with them; turning the head moves only the head's part.
    figure.Find("Hips")->SetLocalPosition({0, 0.5f, 0});
    // A turn about the head's own origin doesn't move that origin, so the head stays 1 above the
    // hips, at 0.5 + 1 = 1.5.
    figure.Find("Hips")->Find("Head")->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(glm::vec3(skin.SubMeshToWorld(PartOnBone(mesh, 0))[3]), glm::vec3(5, 0.5f, 0));
    EXPECT_EQ(glm::vec3(skin.SubMeshToWorld(PartOnBone(mesh, 1))[3]), glm::vec3(5, 1.5f, 0));
    // The top is the head sphere, 1.5 + 0.25 = 1.75. The hips box reaches down to 0.5 - 0.5 = 0,
    // so the lowest point is the small box, 0.1 below the origin.
    const Bounds b = skin.WorldBounds();
    EXPECT_NEAR(b.max.y, 1.75f, 1e-4f);
    EXPECT_NEAR(b.min.y, -0.1f, 1e-4f);  // the boneless part at the figure's origin
}

TEST_F(SkinnedFigure, APartWithoutItsBoneStaysOnTheFigure) {
    Object& figure = scene.Clone(*scene.FindTemplate("Figure"));
    auto& skin = *figure.Find("skin")->Get<SkinnedRenderer>();
    figure.Find("skin")->SetLocalPosition({0, 0, 3});
    EXPECT_EQ(glm::vec3(skin.SubMeshToWorld(PartOnBone(*skin.GetMesh(), 7))[3]), glm::vec3(0, 0, 3));

    scene.Destroy(*figure.Find("Hips")->Find("Head"));
    scene.Frame(1.0 / 60);
    // A destroyed bone is treated like an index out of range: the part goes to the skin object at
    // (0, 0, 3).
    EXPECT_EQ(glm::vec3(skin.SubMeshToWorld(PartOnBone(*skin.GetMesh(), 1))[3]), glm::vec3(0, 0, 3));
}

TEST_F(SkinnedFigure, OneMaterialColoursTheWholePartAndTheMeshCanBeSwapped) {
    Object& figure = scene.Clone(*scene.FindTemplate("Figure"));
    auto& skin = *figure.Find("skin")->Get<SkinnedRenderer>();
    // The figure lists one material for three parts, so each part's index must lead to that one.
    for (const SubMesh& s : skin.GetMesh()->SubMeshes()) EXPECT_EQ(skin.MaterialFor(s.material), skin.GetMaterial());
    auto hair = Mesh::Make(MeshShape::Sphere);
    skin.SetMesh(hair);
    EXPECT_EQ(skin.GetMesh(), hair.get());
}

}  // namespace
}  // namespace sunbed
