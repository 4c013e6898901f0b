/*
 * Loads the shipped scenes without a window and checks what the scene files hold. A helper builds
 * a game on one scene file and runs its load. One test then walks the object trees, looking for
 * parts that components lack, before a frame has run; the other runs one frame first and reads the
 * layout of a single table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ProgramRun.h"
#include "app/run/Game.h"
#include "platform/scene/PartLookup.h"
#include "stations/PickZone.h"

namespace sunbed::test {
namespace {

std::unique_ptr<Game> Loaded(const std::string& scene) {
    RunOptions options;
    options.scene = SourcePath("assets/scenes/" + scene);
    options.saveDir = Temp("save");
    options.headless = true;
    options.log = "/dev/null";
    auto game = std::make_unique<Game>(options);
    game->Load();
    return game;
}

void VisitTree(Object& o, const std::function<void(Object&)>& visit) {
    visit(o);
    for (const auto& child : o.Children()) VisitTree(*child, visit);
}

// A load checks only what creation steps cannot do without; the shipped scenes have every part.
TEST(ShippedScenes, EveryPartThatACreationStepLooksUpIsThere) {
    for (const char* scene : {"resort.json", "demo.json"}) {
        auto game = Loaded(scene);
        std::vector<std::string> missing;
        // Gaps are gathered with their object's path instead of failing at the first one, so one
        // run lists what MissingParts reports for the whole scene, templates included.
        auto check = [&](Object& o) {
            for (const auto& c : o.Components())
                for (const std::string& why : MissingParts(*c, false)) missing.push_back(o.Path() + ": " + why);
        };
        for (const auto& root : game->GetScene().Roots()) VisitTree(*root, check);
        for (const auto& root : game->GetScene().Templates()) VisitTree(*root, check);
        EXPECT_THAT(missing, ::testing::IsEmpty()) << scene;
    }
}

TEST(ShippedScenes, TheMatTableLaysItsMatsOutTwoAcrossAndThreeDeep) {
    auto game = Loaded("resort.json");
    game->Frame(1.0 / 60.0);
    const PickZone* table = game->GetScene().FindPath("/Mat Table")->Get<PickZone>();
    EXPECT_EQ(table->maxPerRow, 2);
    EXPECT_EQ(table->maxPerColumn, 3);
    EXPECT_FLOAT_EQ(table->itemDepth, 0.8f);
}

}  // namespace
}  // namespace sunbed::test
