/*
 * Loads a small scene from JSON and checks how mesh renderers share, copy and pick their
 * materials. The fixture's constructor builds the scene afresh for each test that uses it: a
 * figure object, a visitor template and a template holding the skin asset. Tests clone visitors as
 * needed and compare material pointers, which tells sharing apart from mere equal contents. The
 * last test builds its own scene, because its load must fail.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/SceneError.h"
#include "platform/render/Rendering.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneLoader.h"

namespace sunbed {
namespace {

struct Materials : ::testing::Test {
    Scene scene;
    ComponentRegistry registry;
    Materials() {
        // Comes before the load, because the loader resolves the file's component types through
        // this registry.
        InstallRendering(scene, registry);
        SceneLoader(scene, registry)
            .Load(Json::parse(R"({
          "templates": {
            "Materials": {"children": [{"name": "Skin", "components": [
              {"type": "MaterialAsset", "name": "skin", "color": [0.9, 0.7, 0.6, 1]}]}]},
            "Visitor": {"components": [
              {"type": "MeshRenderer", "materials": ["@Materials/Skin", {"color": [0, 0, 1, 0.5], "transparent": true}]}]}
          },
          "objects": [{"name": "Figure", "components": [{"type": "MeshRenderer", "materials": ["@Materials/Skin"]}]}]
        })"),
                  "test.json");
    }
    MeshRenderer& CloneVisitor() { return *scene.Clone(*scene.FindTemplate("Visitor")).Get<MeshRenderer>(); }
};

TEST_F(Materials, RenderersNamingOneAssetShareItsMaterialAndInlineOnesAreTheirOwn) {
    MeshRenderer& figure = *scene.Find("Figure")->Get<MeshRenderer>();
    MeshRenderer& visitor = CloneVisitor();
    ASSERT_NE(figure.GetMaterial(), nullptr);
    EXPECT_EQ(figure.GetMaterial(), visitor.GetMaterial());
    EXPECT_EQ(figure.GetMaterial()->name, "skin");
    EXPECT_TRUE(visitor.materials[1]->transparent);
    EXPECT_FLOAT_EQ(visitor.materials[1]->color.a, 0.5f);
}

TEST_F(Materials, EachVisitorColoursOnlyItsOwnCopies) {
    MeshRenderer& first = CloneVisitor();
    MeshRenderer& second = CloneVisitor();
    const Color templateSkin = first.GetMaterial()->color;

    // The skin is one object shared by the figure and both visitors, so recolouring it in place
    // would change them all. Setting a changed copy replaces only this renderer's first slot.
    auto copy = first.GetMaterial()->Copy();
    copy->color = {0.5f, 0.3f, 0.2f, 1.0f};
    first.SetMaterial(copy);

    EXPECT_EQ(first.GetMaterial()->color, Color(0.5f, 0.3f, 0.2f, 1.0f));
    EXPECT_EQ(second.GetMaterial()->color, templateSkin);
    EXPECT_EQ(scene.Find("Figure")->Get<MeshRenderer>()->GetMaterial()->color, templateSkin);
    EXPECT_EQ(first.materials.size(), 2u) << "swapping the first material keeps the others";
}

TEST_F(Materials, ASubMeshPastTheMaterialListUsesTheLastMaterial) {
    MeshRenderer& visitor = CloneVisitor();
    EXPECT_EQ(visitor.MaterialFor(0), visitor.materials[0].get());
    EXPECT_EQ(visitor.MaterialFor(1), visitor.materials[1].get());
    // Index 7 is past a list of two, so it falls back to slot 1; an empty list has no last entry
    // and gives null.
    EXPECT_EQ(visitor.MaterialFor(7), visitor.materials[1].get());
    visitor.materials.clear();
    EXPECT_EQ(visitor.MaterialFor(0), nullptr);
    visitor.SetMaterial(std::make_shared<Material>());
    EXPECT_EQ(visitor.materials.size(), 1u);
}

TEST(MaterialFiles, AMaterialPathMustNameAMaterialAsset) {
    Scene scene;
    ComponentRegistry registry;
    InstallRendering(scene, registry);
    try {
        SceneLoader(scene, registry)
            .Load(Json::parse(
                      R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "materials": ["/A"]}]}]})"),
                  "test.json");
        // Makes the test fail if the load raises no error, since the catch block would then never
        // run.
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "test.json: /objects/0/components/0/materials/0: no MaterialAsset on /A");
    }
}

}  // namespace
}  // namespace sunbed
