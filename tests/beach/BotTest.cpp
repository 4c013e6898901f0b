#include <gtest/gtest.h>

#include "VisitorsFixture.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

struct BotTest : VisitorsScene {
    /// Starts the game and lets the first visitor walk up to the front of the first line and turn.
    Bot& FirstVisitorReady() {
        Start();
        EXPECT_GT(RunUntil([&] { return static_cast<bool>(spawner->botReadyToGoToMatrass); }), 0);
        return Visitor(0);
    }
    static bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }
};

TEST_F(BotTest, AVisitorStartsFromItsCreationState) {
    Start();
    Frames(1);
    Bot& bot = Visitor(0);
    EXPECT_EQ(bot.visitors.get(), spawner);
    EXPECT_EQ(bot.numerOfWalkPoints, 4);
    EXPECT_EQ(bot.numerOfBackWalkPoints, 2);
    EXPECT_LT(Angle(bot.zeroQuaternion, EulerToQuat({0, -90, 0})), 1e-2f);
    EXPECT_EQ(bot.isWalkingAnimation, FlagHash("IsWalking"));
    EXPECT_EQ(bot.skinMesh.get(), bot.GetObject().Find("skin")->Get<SkinnedRenderer>());
    EXPECT_EQ(bot.maxItemsNumber, 1);
    EXPECT_EQ(bot.specialActivitiesStepsMax, (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(BotTest, EveryVisitorOwnsItsMaterialCopies) {
    Start();
    Frames(1);
    spawner->SpawnBot();
    Bot& a = Visitor(0);
    Bot& b = Visitor(1);
    const Material* templateSkin = spawner->botPrefab->Find("skin")->Get<SkinnedRenderer>()->GetMaterial();
    EXPECT_NE(a.skinMaterial.get(), b.skinMaterial.get());
    EXPECT_NE(a.skinMaterial.get(), templateSkin);
    EXPECT_NE(a.glassesMaterial.get(), spawner->transparentMaterialForGlasses.get());
    EXPECT_EQ(a.skinMesh->GetMaterial(), a.skinMaterial.get());
    // The skin is the template's, darkened by at most 1/30 on each channel alike.
    const Color skin = a.skinMaterial->color;
    const float d = kTemplateSkin.r - skin.r;
    EXPECT_GE(d, 0.0f);
    EXPECT_LE(d, 1.0f / 30.0f + 1e-6f);
    EXPECT_NEAR(kTemplateSkin.g - skin.g, d, 1e-6f);
    EXPECT_EQ(templateSkin->color, kTemplateSkin);
}

// The first move heads for walk point 1: the template faces +z, so each target sets the angle to turn.
TEST_F(BotTest, ATurnLastsPointThreeSecondsPerHundredDegreesBeforeTheWalk) {
    struct Case {
        glm::vec3 target;
        float turnSeconds;
    };
    struct World : VisitorsScene {
        void TestBody() override {}
    };
    for (const Case& c : {Case{{0, 0, 6}, 0.0f}, Case{{6, 0, 0}, 0.27f}, Case{{0, 0, -6}, 0.54f}}) {
        World world;
        world.spawner->GetObject().Find("Walk Points")->Child(1)->SetPosition(c.target);
        world.Start();
        world.Frames(1);  // the spawning frame runs the first turn or walk step
        Bot& bot = world.Visitor(0);
        const auto moved = [&] { return bot.GetObject().Position() != glm::vec3(0.0f); };
        const int stillFrames = moved() ? 0 : world.RunUntil(moved);
        EXPECT_EQ(stillFrames, TurnFrames(c.turnSeconds)) << c.turnSeconds;
        EXPECT_LT(Angle(bot.GetObject().Rotation(), LookRotation(c.target)), 1e-2f);
    }
}

TEST_F(BotTest, AWalkOfSixUnitsAtSpeedThreeTakesTwoSecondsAndThenDecidesTheNextMove) {
    Start();
    Frames(1);  // the first walk step runs in the spawning frame
    Bot& bot = Visitor(0);
    Frames(118);
    EXPECT_LT(bot.GetObject().Position().z, 6.0f);
    Frames(1);
    EXPECT_EQ(bot.GetObject().Position(), glm::vec3(0, 0, 6));
    EXPECT_EQ(bot.walkPoint, 0);
    EXPECT_TRUE(bot.animator->GetFlag("IsWalking"));
    Frames(1);
    EXPECT_EQ(bot.walkPoint, 1);
    EXPECT_TRUE(bot.moveToNextPointCOR.Running());
}

TEST_F(BotTest, TheTimeScaleSpeedsTheWalkButNotTheTurn) {
    spawner->GetObject().Find("Walk Points")->Child(1)->SetPosition({6, 0, 0});
    scene.clock.scale = 2.0f;
    Start();
    Frames(1);
    Bot& bot = Visitor(0);
    const int frames = RunUntil([&] { return bot.walkPoint == 1; });
    // 17 turn steps of 1/60 s, then 60 walk steps of 2/60 s; the end follows the last turn step's
    // frame count from the spawning frame on.
    EXPECT_EQ(frames, TurnFrames(0.27f) + 60);
}

// Two walk points, the last one where visitors enter: the spawned visitor joins the line at once,
// its walk to slot 0 has no length, and its front turn starts in the spawning frame. That holds at
// any walking speed, 0 included.
TEST_F(BotTest, AMoveOfNoLengthEndsInTheFrameItStarts) {
    struct World : VisitorsScene {
        void TestBody() override {}
    };
    for (const float speed : {kSpeed, 0.0f}) {
        World w;
        Object& points = *w.spawner->GetObject().Find("Walk Points");
        Object& spare = w.scene.CreateObject("Spare");
        points.Child(2)->SetParent(&spare);
        points.Child(1)->SetParent(&spare);
        points.Child(1)->SetPosition({0, 0, 0});
        w.spawner->visitorSpeed = speed;
        w.Start();
        w.Frames(1);
        Bot& bot = w.Visitor(0);
        EXPECT_EQ(bot.numerOfWalkPoints, 2);
        EXPECT_EQ(bot.walkPoint, 1) << speed;
        EXPECT_TRUE(bot.rotateBotCOR.Running()) << speed;
        EXPECT_FALSE(bot.moveToNextPointCOR.Running()) << speed;
        EXPECT_EQ(bot.GetObject().Position(), glm::vec3(0.0f)) << speed;
        EXPECT_EQ(w.spawner->firstLineManager.bots.size(), 1u);
    }
}

TEST_F(BotTest, TheFirstVisitorQueuesAtTheLineOriginTurnsAndWaitsAsTheReadyVisitor) {
    Bot& bot = FirstVisitorReady();
    EXPECT_EQ(bot.walkPoint, N() - 1);
    EXPECT_TRUE(Near(bot.GetObject().Position(), Slot(0)));
    EXPECT_LT(Angle(bot.GetObject().Rotation(), bot.zeroQuaternion), 1e-2f);
    EXPECT_TRUE(spawner->firstLineManager.bots.empty());
    EXPECT_FALSE(bot.rotateBotCOR.Running());
    EXPECT_FALSE(bot.animator->GetFlag("IsWalking"));
    Frames(300);
    EXPECT_EQ(spawner->botReadyToGoToMatrass.get(), &bot);
    EXPECT_TRUE(Near(bot.GetObject().Position(), Slot(0)));
}

TEST_F(BotTest, TheFrontTurnTakesPointTwoSeconds) {
    Start();
    Bot* bot = nullptr;
    RunUntil([&] {
        bot = spawner->bots.empty() ? nullptr : &Visitor(0);
        return bot && bot->rotateBotCOR.Running();
    });
    Frames(10);
    EXPECT_GT(Angle(bot->GetObject().Rotation(), bot->zeroQuaternion), 1.0f);
    Frames(1);  // the twelfth step reaches 0.2 s
    EXPECT_LT(Angle(bot->GetObject().Rotation(), bot->zeroQuaternion), 1e-2f);
    EXPECT_FALSE(spawner->botReadyToGoToMatrass);
    Frames(1);
    EXPECT_EQ(spawner->botReadyToGoToMatrass.get(), bot);
}

TEST_F(BotTest, AStationThatBecomesReadyIsHandedToTheReadyVisitorAndTheLineMovesUp) {
    MatrassPlaceZone& station = BoughtStation("Matrass 0", {-4, 0, 10});
    Bot& first = FirstVisitorReady();
    spawner->SpawnBot();
    Bot& second = Visitor(1);
    ASSERT_GT(RunUntil([&] { return second.walkPoint == N() - 1; }), 0);
    // The second visitor waits at slot 1, turned as it arrived.
    EXPECT_TRUE(Near(second.GetObject().Position(), Slot(1)));
    Frames(30);
    EXPECT_EQ(second.walkPoint, N() - 1);
    EXPECT_FALSE(second.rotateBotCOR.Running());

    station.MatrassReady();
    EXPECT_TRUE(Matrasses::s->matrassesReady.empty());
    EXPECT_EQ(first.currentMatrass.get(), &station);
    EXPECT_EQ(first.walkPoint, N());
    EXPECT_FALSE(spawner->botReadyToGoToMatrass);
    // In the same call the line moved up: the second visitor walks to slot 0.
    EXPECT_EQ(second.walkPoint, N() - 2);
    EXPECT_TRUE(second.moveToNextPointCOR.Running());
    EXPECT_EQ(spawner->firstLineManager.postions, (std::vector<glm::vec3>{Slot(0)}));

    ASSERT_GT(RunUntil([&] { return static_cast<bool>(spawner->botReadyToGoToMatrass); }), 0);
    EXPECT_EQ(spawner->botReadyToGoToMatrass.get(), &second);
    EXPECT_TRUE(Near(second.GetObject().Position(), Slot(0)));
}

TEST_F(BotTest, AStationReadyDuringTheFrontTurnIsTakenAtTheEndOfTheTurn) {
    MatrassPlaceZone& station = BoughtStation("Matrass 0", {-4, 0, 10});
    Start();
    RunUntil([&] { return !spawner->bots.empty() && Visitor(0).rotateBotCOR.Running(); });
    station.MatrassReady();
    EXPECT_EQ(Matrasses::s->matrassesReady.size(), 1u);
    RunUntil([&] { return !Visitor(0).rotateBotCOR.Running(); });
    EXPECT_TRUE(Matrasses::s->matrassesReady.empty());
    EXPECT_EQ(Visitor(0).currentMatrass.get(), &station);
    EXPECT_FALSE(spawner->botReadyToGoToMatrass);
}

TEST_F(BotTest, AVisitorLiesDownInItsOwnLooksTansGetsUpBringsTheNextVisitorAndLeavesByTheExit) {
    MatrassPlaceZone& station = BoughtStation("Matrass 0", {-4, 0, 10});
    Bot& bot = FirstVisitorReady();
    station.MatrassReady();
    ASSERT_GT(RunUntil([&] { return !bot.GetObject().ActiveSelf(); }), 0);

    EXPECT_EQ(bot.walkPoint, N() + 2);
    EXPECT_EQ(station.botOnMatrass.get(), &bot);
    EXPECT_EQ(spawner->botsOnMatrass.size(), 1u);
    EXPECT_TRUE(station.botOnMatrassForAnim->ActiveSelf());
    EXPECT_EQ(station.skinMesh->GetMaterial(), bot.skinMaterial.get());
    EXPECT_EQ(station.shortsMesh->GetMaterial(), bot.shortsMaterial.get());
    EXPECT_EQ(station.hairMesh->GetMaterial(), bot.hairMaterial.get());
    EXPECT_EQ(station.glassesMesh->GetMaterial(), bot.glassesMaterial.get());
    EXPECT_TRUE(Near(bot.GetObject().Position(), station.visitorComeLocation->Position()));
    const Color before = bot.skinMaterial->color;

    ASSERT_GT(RunUntil([&] { return bot.GetObject().ActiveSelf(); }), 0);
    EXPECT_FALSE(station.botOnMatrassForAnim->ActiveSelf());  // gone in the same step
    EXPECT_LT(Angle(bot.GetObject().Rotation(), station.visitorLeaveQuaternion), 1e-2f);
    EXPECT_EQ(station.moneyCollector.get(), station.GetObject().Get<MoneyCollector>());
    EXPECT_TRUE(station.moneyCollector->cashPiles.empty());  // the bricks are still in the air
    Frames(18);
    const size_t bricks = station.moneyCollector->cashPiles.size();
    EXPECT_TRUE(bricks == 5 || bricks == 6) << bricks;
    for (const Ref<MoneyCollider>& brick : station.moneyCollector->cashPiles) EXPECT_EQ(brick->amount, 2);
    EXPECT_LT(bot.skinMaterial->color.r, before.r);  // the visitor keeps its tan
    EXPECT_EQ(LiveVisitors(), 2);                    // it brought the next visitor in
    EXPECT_EQ(bot.animator->CurrentState(), "victory");
    EXPECT_TRUE(bot.animator->GetFlag("IsWalking"));
    Frames(77 - 18);  // 1.3 s of cheering
    EXPECT_FALSE(bot.moveToNextPointCOR.Running());
    Frames(1);
    EXPECT_TRUE(bot.moveToNextPointCOR.Running());
    EXPECT_FALSE(bot.animator->GetFlag("Victory"));

    ASSERT_GT(RunUntil([&] { return bot.walkPoint == N() + 3; }), 0);
    EXPECT_TRUE(Near(bot.GetObject().Position(), {0, 0, -4}));
    ASSERT_GT(RunUntil([&] { return !spawner->bots[0]; }), 0);
    EXPECT_EQ(LiveVisitors(), 1);
}

// With no walk-back points the index after the mattress is the exit.
TEST_F(BotTest, WithoutWalkBackPointsAVisitorIsRemovedRightAfterCheeringEvenWithAnActivityOpen) {
    Object& back = *spawner->GetObject().Find("Walk Back Points");
    Object& spare = scene.CreateObject("Spare");
    while (back.ChildCount() > 0) back.Child(0)->SetParent(&spare);
    MatrassPlaceZone& station = BoughtStation("Matrass 0", {-4, 0, 10});
    Bot& bot = FirstVisitorReady();
    spawner->iceCreamOpened = true;
    station.MatrassReady();
    ASSERT_GT(RunUntil([&] { return !bot.GetObject().ActiveSelf(); }), 0);
    ASSERT_GT(RunUntil([&] { return bot.GetObject().ActiveSelf(); }), 0);
    Frames(78);  // 1.3 s of cheering, then the object goes at the end of that frame
    EXPECT_FALSE(spawner->bots[0]);
}

// This resort has no move points for its attractions: a visitor cannot do them, so it gives them up.
TEST_F(BotTest, OpenAttractionsWithoutMovePointsAreGivenUpAfterTheMattress) {
    MatrassPlaceZone& station = BoughtStation("Matrass 0", {-4, 0, 10});
    Bot& bot = FirstVisitorReady();
    spawner->iceCreamOpened = spawner->serfingOpened = true;
    station.MatrassReady();
    ASSERT_GT(RunUntil([&] { return bot.walkPoint == N() + 3; }), 0);
    EXPECT_TRUE(bot.iceCreamTaken && bot.serfingDone);
    EXPECT_EQ(bot.currentSpecialActivityType, Bot::kNoActivity);
    ASSERT_GT(RunUntil([&] { return !spawner->bots[0]; }), 0);
}

TEST_F(BotTest, APaymentThrowsItsBricksWithinPointThreeSecondsAndAsksForOneMerge) {
    Start();
    Frames(1);
    Bot& bot = Visitor(0);
    bot.StopTask(bot.moveToNextPointCOR);
    MoneyCollector& pile = scene.CreateObject("Cash Pile").Add<MoneyCollector>();
    bot.ThrowDollar(5, 24, &pile);
    EXPECT_TRUE(pile.cashPiles.empty());
    Frames(18);
    ASSERT_EQ(pile.cashPiles.size(), 5u);
    const glm::vec3 start = bot.GetObject().Position() + glm::vec3(0, 0.7f, 0);
    for (const Ref<MoneyCollider>& brick : pile.cashPiles) {
        EXPECT_EQ(brick->GetObject().Name(), "Money Brick(Clone)");
        EXPECT_EQ(brick->GetObject().Parent(), nullptr);
        EXPECT_EQ(brick->amount, 24);
        EXPECT_EQ(brick->stackMinSize, 24);
        EXPECT_EQ(brick->moneyCollector.get(), &pile);
        EXPECT_EQ(brick->initialPos, start);
        EXPECT_EQ(brick->GetObject().Position(), start);
        const glm::vec3 v = brick->GetObject().Get<PhysicsBody>()->Velocity();
        EXPECT_TRUE(std::abs(v.x) <= 2 && v.y >= 4 && v.y <= 5 && std::abs(v.z) <= 2)
            << v.x << " " << v.y << " " << v.z;
    }
    // The one merge request of the payment gathers them 4 s after it.
    Frames(4 * 60 - 18 + 12 + 1);
    int live = 0;
    for (const Ref<MoneyCollider>& brick : pile.cashPiles) live += brick ? 1 : 0;
    EXPECT_EQ(live, 1);
}

TEST_F(BotTest, AnOpenAttractionOnlyCountsWhileItsActivityIsNotDone) {
    Start();
    Frames(1);
    Bot& bot = Visitor(0);
    EXPECT_FALSE(bot.CheckAdditionalActivities());
    spawner->buffOpened = true;
    EXPECT_FALSE(bot.CheckAdditionalActivities());
    spawner->iceCreamOpened = true;
    EXPECT_TRUE(bot.CheckAdditionalActivities());
    bot.iceCreamTaken = true;
    EXPECT_FALSE(bot.CheckAdditionalActivities());
    spawner->serfingOpened = true;
    EXPECT_TRUE(bot.CheckAdditionalActivities());
}

}  // namespace
