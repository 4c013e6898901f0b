#include <gtest/gtest.h>

#include <map>

#include "../resort/ShippedResort.h"
#include "beach/Bot.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/SerfsZone.h"
#include "beach/Visitors.h"
#include "platform/render/SkinnedRenderer.h"

using namespace sunbed;

namespace {

struct ResortVisitorsTest : ::testing::Test, test::ShippedResort {
    ResortVisitorsTest() : ShippedResort("sunbed_resort_visitors") {}

    /// Every mattress bought, and a mat delivered to each one the moment it waits for one.
    void KeepEveryMattressBusy(double seconds) {
        for (const Ref<MatrassBuyCollider>& pad : Matrasses::s->matrassBuyColliders) pad->CompletePurchase();
        std::vector<MatrassPlaceZone*> stations;
        scene.ForEachObject([&](Object& o) {
            if (auto* station = o.Get<MatrassPlaceZone>()) stations.push_back(station);
        });
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            for (MatrassPlaceZone* station : stations) {
                if (!station->waitingForMat) continue;
                station->acceptedItemQuantity[0] = 0;
                station->PlayReceiveAnimation();
            }
            scene.Frame(1.0 / 60.0);
            WatchMarkers();
        }
    }

    /// Notes when each line slot marker first showed, the oldest one still there, and the most at once.
    void WatchMarkers() {
        const int64_t now = scene.clock.frame;
        int live = 0;
        for (const auto& root : scene.Roots()) {
            if (root->Name() != "New Position") continue;
            ++live;
            if (!bornAt.contains(root.get())) bornAt[root.get()] = {root.get(), now};
        }
        std::erase_if(bornAt, [](const auto& entry) { return !entry.second.first; });
        for (const auto& [object, seen] : bornAt) oldestMarker = std::max(oldestMarker, now - seen.second);
        mostMarkers = std::max(mostMarkers, live);
    }

    std::map<const Object*, std::pair<Ref<Object>, int64_t>> bornAt;
    int64_t oldestMarker = 0;  // frames
    int mostMarkers = 0;
};

TEST_F(ResortVisitorsTest, TheFirstVisitorWalksInAndWaitsAtTheFrontOfTheLine) {
    Seconds(6);
    ASSERT_TRUE(Visitors::s);
    ASSERT_EQ(Visitors::s->bots.size(), 1u);
    Bot& bot = *Visitors::s->bots[0];
    EXPECT_EQ(Visitors::s->botReadyToGoToMatrass.get(), &bot);
    EXPECT_LT(glm::length(bot.GetObject().Position() - Visitors::s->firstLineManager.initialPosition), 1e-3f);
    EXPECT_GT(Visitors::s->firstLineManager.boxSize, 0.5f);
    EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
}

// A bought station made ready by hand: the visitor lies on it, tans, pays, and leaves by the exit.
TEST_F(ResortVisitorsTest, AVisitorTakesAReadyMattressTansAndLeavesByTheExit) {
    Seconds(6);
    Object& root = *scene.FindPath("/All Matrasses/Matrass 1");
    root.Find("Place Zone")->SetActive(true);
    MatrassPlaceZone& station = *root.Find("Place Zone")->Get<MatrassPlaceZone>();
    Bot& bot = *Visitors::s->bots[0];
    station.MatrassReady();
    EXPECT_EQ(bot.currentMatrass.get(), &station);
    Seconds(4);
    EXPECT_FALSE(bot.GetObject().ActiveSelf());
    EXPECT_EQ(station.skinMesh->GetMaterial(), bot.skinMaterial.get());
    Seconds(10);
    EXPECT_EQ(Visitors::s->bots.size(), 2u);  // getting up brought the next visitor in
    Seconds(20);
    EXPECT_FALSE(Visitors::s->bots[0]);  // gone at the exit
    EXPECT_EQ(Visitors::s->botReadyToGoToMatrass.get(), Visitors::s->bots[1].get());
}

// Visitors mark their line slot for 3 s; lying down within those 3 s must not keep the marker.
TEST_F(ResortVisitorsTest, ABusyResortRemovesEveryLineSlotMarkerThreeSecondsAfterItIsPlaced) {
    Seconds(6);
    KeepEveryMattressBusy(3 * 60);
    EXPECT_GT(Visitors::s->laidDown, 60);
    // Markers go 3 s after they are placed, so their number is bounded by how often visitors move
    // up the line (left behind, they were past 30 after these 3 minutes and grew without end).
    EXPECT_LE(oldestMarker, 3 * 60) << mostMarkers << " at most at once";
    // The registry forgets the visitors who went out, or a long game would keep every one of them.
    EXPECT_LT(Visitors::s->bots.size(), 30u);
    EXPECT_LT(Visitors::s->botsOnMatrass.size(), 30u);
}

// One template serves girls and boys: each buff path must end on a bone that the body rides on.
TEST_F(ResortVisitorsTest, BothBuffPathsOfTheVisitorTemplateReachBonesThatCarryPartsOfTheBody) {
    const std::vector<std::vector<size_t>> paths = {{0, 0},
                                                    {0, 1},
                                                    {0, 0, 0},
                                                    {0, 1, 0},
                                                    {0, 2, 0, 0, 0, 0},
                                                    {0, 2, 0, 0, 2, 0},
                                                    {0, 2, 0, 0, 0, 0, 0},
                                                    {0, 2, 0, 0, 2, 0, 0}};
    Object& templ = *scene.FindTemplate("BotNew");
    const SkinnedRenderer& skin = *templ.Find("skin")->Get<SkinnedRenderer>();
    for (const auto& path : paths) {
        Object* at = &templ;
        for (size_t index : path) at = at ? at->Child(index) : nullptr;
        ASSERT_TRUE(at) << "a path of " << path.size() << " steps";
        const auto bone =
            std::find_if(skin.bones.begin(), skin.bones.end(), [&](const Ref<Object>& b) { return b.get() == at; });
        ASSERT_NE(bone, skin.bones.end()) << at->Path() << " is no bone of the body";
        const int32_t index = static_cast<int32_t>(bone - skin.bones.begin());
        EXPECT_TRUE(std::any_of(skin.mesh->parts.begin(), skin.mesh->parts.end(),
                                [&](const MeshPart& p) { return p.bone == index; }))
            << at->Path() << " carries no part of the body";
    }
}

// A surfer figure wears the visitor's own body mesh, whose parts ride on the visitor's bones by index.
TEST_F(ResortVisitorsTest, EverySurferFigureHasTheBonesOfTheVisitorsBody) {
    const SkinnedRenderer& body = *scene.FindTemplate("BotNew")->Find("skin")->Get<SkinnedRenderer>();
    int32_t bones = 0;
    for (const MeshPart& part : body.mesh->parts) bones = std::max(bones, part.bone + 1);
    int32_t figures = 0;
    scene.ForEachObject([&](Object& o) {
        if (!o.Get<SerfsZone>()) return;
        const Object* figure = o.Parent() ? o.Parent()->Find("Bot") : nullptr;
        const Object* skin = figure ? figure->Find("skin") : nullptr;
        ASSERT_TRUE(skin && skin->Get<SkinnedRenderer>()) << o.Path();
        const auto& own = skin->Get<SkinnedRenderer>()->bones;
        ASSERT_GE(static_cast<int32_t>(own.size()), bones) << skin->Path();
        for (size_t i = 0; i < static_cast<size_t>(bones); ++i)
            EXPECT_EQ(own[i]->Name(), body.bones[i]->Name()) << skin->Path() << " bone " << i;
        ++figures;
    });
    EXPECT_EQ(figures, 8);
}

TEST_F(ResortVisitorsTest, EatingPlaysOnceWhenTheVisitorTakesItsIceCreamStandingOrWalking) {
    Seconds(1);
    Bot& bot = *Visitors::s->bots[0];
    bot.animator->SetFlag("EatIceCream", true);
    Seconds(0.1);
    EXPECT_EQ(bot.animator->CurrentState(), "Walk Eat");
    EXPECT_FALSE(bot.animator->GetFlag("EatIceCream"));
    Seconds(6);  // at the front of the line, standing
    EXPECT_EQ(bot.animator->CurrentState(), "Idle");
    bot.animator->SetFlag("EatIceCream", true);
    Seconds(0.1);
    EXPECT_EQ(bot.animator->CurrentState(), "Eat");
    Seconds(2.5);
    EXPECT_EQ(bot.animator->CurrentState(), "Idle");
    EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
}

// "Victory" left set would send the visitor back into its cheer from every state, over and over.
TEST_F(ResortVisitorsTest, TheCheerPlaysOnceWhenTheVisitorIsToldToCheer) {
    Seconds(1);
    Bot& bot = *Visitors::s->bots[0];
    bot.animator->SetFlag("Victory", true);
    Seconds(0.1);
    EXPECT_EQ(bot.animator->CurrentState(), "victory");
    EXPECT_FALSE(bot.animator->GetFlag("Victory"));
    Seconds(6);
    EXPECT_NE(bot.animator->CurrentState(), "victory");
}

}  // namespace
