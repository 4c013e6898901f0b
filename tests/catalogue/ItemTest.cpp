/*
 * Checks how the catalogue and its items are measured. Templates have a mesh and a collision box
 * of different sizes, so a measured number tells which of the two was used. Constants measures
 * template 0 when the load ends; an item cloned afterwards picks mesh or box by the type of the
 * zone it is placed in, if there is one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "CatalogueFixture.h"
#include "stations/PickZone.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;

glm::vec3 SizeOf(const Item& item) { return {item.width, item.height, item.depth}; }

TEST(Catalogue, MeasuresTemplateZeroByItsMeshAndDestroysTheMeasuringClone) {
    CatalogueWorld w;
    Constants& c = w.Catalogue();
    w.Start();
    EXPECT_EQ(Constants::s.get(), &c);
    EXPECT_EQ(glm::vec3(c.firstItemWidth, c.firstItemHeight, c.firstItemDepth), CatalogueWorld::kMatSize);
    // The count of children is read only after a frame has run, when the measuring clone is gone.
    w.Frames(1);
    EXPECT_EQ(c.GetObject().ChildCount(), 0u);
}

TEST(Catalogue, ASecondCatalogueIsLoggedAndIgnoredButStillMeasures) {
    CatalogueWorld w;
    Constants& first = w.Catalogue("Constants");
    Constants& second = w.Catalogue("Constants 2");
    w.Start();
    EXPECT_EQ(Constants::s.get(), &first);
    EXPECT_THAT(w.scene.log.Lines(), ElementsAre("More than one instance of Constants 2 found!"));
    EXPECT_EQ(second.firstItemDepth, CatalogueWorld::kMatSize.z);
}

// An item cloned into a pick zone's holder with type 1 is measured by its collision box; the same
// template anywhere else, or in a zone of type 0, 2 or 3, by its mesh.
TEST(Item, IsMeasuredByItsBoxOnlyInAZoneOfABoxMeasuredType) {
    struct Case {
        int32_t zoneType;  // -1: no zone
        int32_t templ;
        glm::vec3 expected;
    };
    // Types 4 and -3 match no template, so they show that inside a zone the box is the default and
    // the mesh the exception.
    const Case cases[] = {
        {kBoxed, kBoxed, CatalogueWorld::kBoxedSize},
        {-1, kBoxed, {1, 1, 1}},
        {kMat, kBoxed, {1, 1, 1}},
        {kCone, kBoxed, {1, 1, 1}},
        {4, kBoxed, CatalogueWorld::kBoxedSize},
        {-3, kBoxed, CatalogueWorld::kBoxedSize},
    };
    for (const Case& k : cases) {
        CatalogueWorld w;
        Constants& c = w.Catalogue();
        Object& zoneObject = w.scene.CreateObject("Zone", w.resort);
        Object& holder = w.scene.CreateObject("PickZone Objects", &zoneObject);
        if (k.zoneType != -1) zoneObject.Add<PickZone>().zoneType = k.zoneType;
        w.scene.CreateObject("PickUpZone Size", &zoneObject).Add<MeshRenderer>();
        w.Start();
        Item& item = *w.scene.Clone(*c.itemPrefabs[static_cast<size_t>(k.templ)], &holder).Get<Item>();
        EXPECT_EQ(SizeOf(item), k.expected) << "zone type " << k.zoneType;
        EXPECT_EQ(item.pickZone.get(), zoneObject.Get<PickZone>());
    }
}

// At 77 degrees the mat stands 0.25 * cos + 0.5 * sin = 0.54 high in the world, yet GetHight
// answers 0.25 as if it lay flat, and the rotation is the same afterwards.
TEST(Item, ReportsItsUprightHeightWhileTiltedAndKeepsItsTilt) {
    CatalogueWorld w;
    Constants& c = w.Catalogue();
    w.Start();
    Object& mat = w.scene.Clone(*c.itemPrefabs[kMat], w.resort);
    mat.SetLocalEulerAngles({77, 0, 0});
    const glm::quat tilted = mat.Rotation();
    Item& item = *mat.Get<Item>();
    EXPECT_GT(mat.Get<MeshRenderer>()->WorldBounds().Size().y, 0.4f);
    EXPECT_FLOAT_EQ(item.GetHight(), CatalogueWorld::kMatSize.y);
    EXPECT_EQ(mat.Rotation(), tilted);
    // Width and depth are measured as the item lies now.
    EXPECT_FLOAT_EQ(item.GetWidth(), 1.0f);
    // The tilt turns part of the height into depth: 0.5 * 0.225 + 0.25 * 0.974 = 0.356.
    const float tilt = glm::radians(77.0f);
    EXPECT_NEAR(item.GetDepth(), 0.5f * std::cos(tilt) + 0.25f * std::sin(tilt), 1e-5f);
}

}  // namespace
}  // namespace sunbed::test
