#include <gtest/gtest.h>

#include "catalogue/Figure.h"
#include "platform/scene/Scene.h"

namespace sunbed::test {
namespace {

// The scene names the player; the figures made at run time bear their templates' names.
TEST(Figure, EachFigureIsToldByTheNameItsSceneOrTemplateGivesIt) {
    const struct {
        const char* name;
        Figure figure;
    } cases[] = {
        {"Character", Figure::kPlayer},
        {"BotNew(Clone)", Figure::kVisitor},
        {"AdditionalManager(Clone)", Figure::kManager},
        {"AdditionalManagerSerfing(Clone)", Figure::kSurfManager},
        {"BotNew", Figure::kNone},       // a template itself is no figure
        {"Character 2", Figure::kNone},  // nor is anything else
        {"Money Brick(Clone)", Figure::kNone},
    };
    Scene scene;
    for (const auto& c : cases) {
        const Object& o = scene.CreateObject(c.name);
        EXPECT_EQ(FigureOf(o), c.figure) << c.name;
        EXPECT_EQ(IsPlayer(o), c.figure == Figure::kPlayer) << c.name;
    }
}

}  // namespace
}  // namespace sunbed::test
