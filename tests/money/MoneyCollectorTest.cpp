/*
 * Counts fixed frames, 60 to the second, to check how money bricks merge, grow with their value,
 * reach the player's wallet and come back from below the floor. Throw only lists a brick in the
 * collector's cashPiles, so each merge has to be asked for: StartMoneyMerge waits 240 frames, then
 * the richest loose brick becomes the target and the others fly into it. The flags collected and
 * grabbed keep merge and pickup from claiming the same brick. The frame counts are exact, so
 * changing the wait or the flight shifts many expectations.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxVolume.h"
#include "tests/money/MoneyFixture.h"

namespace sunbed::test {
namespace {

struct CashPiles : ::testing::Test {
    CashPiles() {
        w.Start();
        w.Frames(1);
    }
    /// Frames from now until a merge of the pile starts.
    int FramesUntilMerge() {
        // Stays 0 if a merge is already running. The cap of 1000 ends the loop when none ever
        // starts, so a lost merge fails the later checks instead of hanging the run.
        int n = 0;
        while (!w.collector->cashPilesCOR.Running() && n < 1000) {
            w.Frames(1);
            ++n;
        }
        return n;
    }
    MoneyWorld w;
};

TEST_F(CashPiles, MergeFourSecondsAfterAPaymentFliesTheLaterBrickIntoTheEarlierOneOfEqualValue) {
    MoneyCollider& first = w.Throw(2, {0, 0.1f, 0});
    // Held by a Ref because the merge destroys this brick: the Ref then tests false, where a plain
    // reference would dangle.
    Ref<MoneyCollider> second = &w.Throw(2, {2, 0.1f, 0});
    w.collector->StartMoneyMerge(2);
    EXPECT_EQ(FramesUntilMerge(), 240);

    EXPECT_EQ(w.collector->cashPileTemp.get(), &first);
    EXPECT_TRUE(first.collected);
    EXPECT_TRUE(second->collected);
    EXPECT_FALSE(first.sphereCollider->IsEnabled());
    EXPECT_FALSE(second->sphereCollider->IsEnabled());
    const glm::vec3 end = first.GetObject().Position();
    w.Frames(11);  // twelve flight steps in all, the first in the merge's own frame
    EXPECT_LT(glm::length(second->GetObject().Position() - end), 1e-6f);
    EXPECT_EQ(first.amount, 2);
    EXPECT_EQ(first.GetObject().Get<PhysicsBody>()->mass, 30.0f);

    w.Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(first.amount, 4);
    EXPECT_NEAR(first.GetObject().Child(0)->LocalScale().x, 1.08f, 1e-5f);
    EXPECT_FALSE(first.collected);
    EXPECT_TRUE(first.sphereCollider->IsEnabled());
    EXPECT_FALSE(w.collector->cashPilesCOR.Running());
    EXPECT_EQ(w.collector->cashPiles.size(), 2u);  // the destroyed entry goes at the next merge
}

TEST_F(CashPiles, TheMergeFlightKeepsItsPaceWhenTheGameIsSlowed) {
    MoneyCollider& first = w.Throw(2, {0, 0.1f, 0});
    Ref<MoneyCollider> second = &w.Throw(2, {2, 0.1f, 0});
    w.collector->StartMoneyMerge(2);
    FramesUntilMerge();
    // Slowed only after the wait has run at full speed. The merge's own frame and the next 12
    // suffice at normal speed too; a flight on the slowed clock would still be under way.
    w.scene.clock.scale = 0.5f;
    w.Frames(12);
    EXPECT_FALSE(second);
    EXPECT_EQ(first.amount, 4);
}

TEST_F(CashPiles, ALonelyBrickIsLeftAloneAndStaysTakeable) {
    MoneyCollider& only = w.Throw(24, {0, 0.1f, 0});
    w.collector->StartMoneyMerge(24);
    w.Frames(300);
    EXPECT_FALSE(w.collector->cashPilesCOR.Running());
    EXPECT_FALSE(only.collected);
    EXPECT_TRUE(only.sphereCollider->IsEnabled());
    EXPECT_EQ(only.amount, 24);
    EXPECT_EQ(only.GetObject().Child(0)->LocalScale(), glm::vec3(1.0f));
}

TEST_F(CashPiles, TheRichestBrickTakesInEveryLooseOneButNotTheGrabbedOnes) {
    w.Throw(2, {0, 0.1f, 0});
    MoneyCollider& rich = w.Throw(10, {1, 0.1f, 0});
    w.Throw(10, {2, 0.1f, 0});
    MoneyCollider& taken = w.Throw(2, {3, 0.1f, 0});
    w.collector->StartMoneyMerge(2);
    w.Frames(100);
    // Grabbed 100 frames into the wait, so the merge has to choose its bricks when it starts, not
    // when it was requested.
    taken.grabbed = true;
    FramesUntilMerge();
    EXPECT_EQ(w.collector->cashPileTemp.get(), &rich);
    // Four bricks less the target and the grabbed one leave two to fly in: 10 + 2 + 10 = 22. Of
    // the two tens, the one thrown earlier is the target.
    EXPECT_EQ(w.collector->cashPilesLoc.size(), 2u);
    EXPECT_FALSE(taken.collected);
    w.Frames(13);
    EXPECT_EQ(rich.amount, 22);
    EXPECT_EQ(taken.amount, 2);
}

TEST_F(CashPiles, ARequestThatEndsDuringAMergeIsDroppedAndBricksThrownMeanwhileWaitForTheirOwn) {
    MoneyCollider& target = w.Throw(2, {0, 0.1f, 0});
    w.Throw(2, {1, 0.1f, 0});
    w.collector->StartMoneyMerge(2);
    w.Frames(5);
    w.collector->StartMoneyMerge(2);  // ends 5 frames into the first merge
    FramesUntilMerge();
    MoneyCollider& late = w.Throw(2, {2, 0.1f, 0});
    w.collector->StartMoneyMerge(2);
    w.Frames(20);
    EXPECT_EQ(target.amount, 4);
    EXPECT_FALSE(late.collected);
    // The third request was made as the first merge started, in frame 240, so it is due in frame
    // 480, and 20 frames have passed. Had the second request been kept for later, the late brick
    // would have merged sooner.
    EXPECT_EQ(FramesUntilMerge(), 240 - 20);
    w.Frames(13);
    EXPECT_EQ(target.amount, 6);
}

// Busy piles ask for a merge every few seconds: one that starts in the frame in which the last one
// ended must not count that merge's bricks, which go only at the end of the frame, a second time.
TEST(CashPileMerges, AMergeStartingAsTheLastOneEndsLeavesTheMoneyAsItWas) {
    // The first merge starts in frame 240 and ends in frame 252. A second request made 10 to 14
    // frames after the first runs out in frames 250 to 254, which covers that end and two frames
    // on either side.
    for (int later = 10; later <= 14; ++later) {
        MoneyWorld w;
        w.Start();
        w.Frames(1);
        std::vector<Ref<MoneyCollider>> bricks;
        for (int i = 0; i < 3; ++i) bricks.emplace_back(&w.Throw(2, {static_cast<float>(i), 0.1f, 0}));
        w.collector->StartMoneyMerge(2);
        w.Frames(later);
        w.collector->StartMoneyMerge(2);
        w.Frames(300);
        int32_t total = 0;
        // Bricks merged away are empty Refs and count as 0, so the survivors must hold 3 x 2 = 6;
        // a brick counted twice would give more.
        for (const Ref<MoneyCollider>& brick : bricks) total += brick ? brick->amount : 0;
        EXPECT_EQ(total, 6) << "second request " << later << " frames after the first";
    }
}

TEST_F(CashPiles, ABrickDestroyedInFlightIsLoggedAndSkipped) {
    MoneyCollider& target = w.Throw(24, {0, 0.1f, 0});
    MoneyCollider& doomed = w.Throw(2, {1, 0.1f, 0});
    w.Throw(2, {2, 0.1f, 0});
    w.collector->StartMoneyMerge(24);
    FramesUntilMerge();
    w.scene.Destroy(doomed.GetObject());
    w.Frames(13);
    // It goes at the end of the next frame: ten flight steps and the destroy step find it gone.
    EXPECT_EQ(w.LogCount("Money Collector Money Deleted"), 11);
    // 24 + 2 + 2: the destroyed brick's value is still credited, although its flight was skipped.
    EXPECT_EQ(target.amount, 28);
}

// The pile's richest brick may lie on one that the merge carries away from under it.
TEST_F(CashPiles, AMergeCarriesItsBricksByTheirTransformsAndWhatLayOnThemFallsToTheSand) {
    Ref<MoneyCollider> under = &w.Throw(2, {0, 0.1f, 0});
    w.Frames(60);
    MoneyCollider& rich = w.Throw(10, {0.05f, 0.5f, 0});
    w.Frames(60);
    // A brick is 0.2 high, so its centre lies at 0.1 on the sand and near 0.3 on another brick;
    // 0.25 tells the two apart.
    ASSERT_GT(rich.GetObject().Position().y, 0.25f) << "on the other brick";
    ASSERT_TRUE(rich.GetObject().Get<PhysicsBody>()->IsResting());
    w.collector->CashPilesMerge(2);
    ASSERT_EQ(w.collector->cashPileTemp.get(), &rich);
    EXPECT_FALSE(under->GetObject().Child(0)->Get<BoxVolume>()->IsEnabled()) << "nothing collides with it in flight";
    w.Frames(120);
    EXPECT_FALSE(under);
    EXPECT_EQ(rich.amount, 12);
    EXPECT_NEAR(rich.GetObject().Position().y, 0.1f * rich.GetObject().Child(0)->LocalScale().y, 0.02f);
    EXPECT_TRUE(rich.GetObject().Get<PhysicsBody>()->IsResting());
}

TEST(MoneyBrickScale, GrowsWithTheValueOfAPileUpToItsLimit) {
    struct Case {
        int32_t valuePerOne, amount;
        float scale;
    };
    MoneyWorld w;
    w.Start();
    MoneyCollider& brick = w.Throw(2, {0, 0.1f, 0});
    // One brick serves all the cases, and the expected scale also falls, from 2.5 to 2.0 at the
    // end, so SetScale must work from the current amount and not build on the last scale. The
    // limit depends on the value per brick: 600 gives 2.5 for 24 but 2.0 for 12.
    for (Case c : {Case{2, 4, 1.08f},
                   {2, 50, 2.0f},
                   {2, 500, 2.0f},
                   {24, 48, 1.35f},
                   {24, 600, 2.5f},
                   {24, 6000, 2.5f},
                   {12, 600, 2.0f}}) {
        brick.SetAmount(c.amount);
        brick.SetScale(c.valuePerOne);
        EXPECT_NEAR(brick.GetObject().Child(0)->LocalScale().y, c.scale, 1e-5f) << c.valuePerOne << " " << c.amount;
    }
}

// ----- pickup and the fall check

struct MoneyBricks : ::testing::Test {
    MoneyBricks() {
        // About 14 units from the bricks thrown near the origin, far outside their pickup radius
        // of 0.6, so those tests decide the moment of a take by calling TriggerEnter.
        player = &w.Player({10, 0, 10});
        ui = &w.Display(*player);
        w.Start();
        w.Frames(1);
    }
    MoneyWorld w;
    Character* player;
    UI* ui;
};

TEST_F(MoneyBricks, OnlyThePlayerTakesABrickAndNotWhileAMergeHoldsIt) {
    MoneyCollider& brick = w.Throw(2, {0, 0.1f, 0});
    Object& visitor = w.scene.CreateObject("Bot");
    brick.TriggerEnter(visitor);
    EXPECT_FALSE(brick.grabbed);
    brick.collected = true;
    brick.TriggerEnter(player->GetObject());
    EXPECT_FALSE(brick.grabbed);
    brick.collected = false;
    brick.TriggerEnter(player->GetObject());
    EXPECT_TRUE(brick.grabbed);
    EXPECT_EQ(brick.GetObject().Parent(), &player->GetObject());
    brick.TriggerEnter(player->GetObject());  // rising through the player: still one take
    w.Frames(60);
    EXPECT_EQ(player->Money(), 2);
}

TEST_F(MoneyBricks, ATakenBrickRisesThroughTheBrickOnItWhichFallsToTheSand) {
    MoneyCollider& lower = w.Throw(2, {0, 0.1f, 0});
    w.Frames(60);
    MoneyCollider& upper = w.Throw(2, {0.05f, 0.5f, 0});
    w.Frames(60);
    ASSERT_GT(upper.GetObject().Position().y, 0.25f);
    lower.TriggerEnter(player->GetObject());
    w.Frames(120);
    EXPECT_NEAR(upper.GetObject().Position().y, 0.1f, 0.02f);
    EXPECT_FALSE(upper.grabbed);
    EXPECT_EQ(player->Money(), 2);
}

TEST_F(MoneyBricks, ThePlayerWalkingOntoABrickTakesIt) {
    MoneyCollider& brick = w.Throw(2, {10, 0.1f, 12});
    w.Frames(30);
    // No TriggerEnter by hand here: the brick lay 2 units away, and the scene itself must notice
    // the overlap.
    player->GetObject().SetPosition({10, 0, 12});
    w.Frames(2);
    EXPECT_TRUE(brick.grabbed);
}

TEST_F(MoneyBricks, ABrickBelowTheFloorIsThrownAgainEveryFiveSecondsUntilItStaysUp) {
    MoneyCollider& brick = w.Throw(2, {0, 1, 0});
    brick.GetObject().SetPosition({0, -3, 0});  // slipped through the floor
    w.Frames(299);
    EXPECT_LT(brick.GetObject().Position().y, -2.0f);
    w.Frames(1);
    // Height 1 is where Throw placed the brick and what it stored as initialPos.
    EXPECT_NEAR(brick.GetObject().Position().y, 1.0f, 0.1f);
    w.Frames(2);
    const glm::vec3 v = brick.GetObject().Get<PhysicsBody>()->Velocity();
    EXPECT_GE(v.y, 0.5f);
    EXPECT_LE(std::abs(v.x), 1.0f);
    EXPECT_LE(std::abs(v.z), 1.0f);
    w.Frames(300);
    EXPECT_GT(brick.GetObject().Position().y, -0.5f);  // resting on the floor
}

}  // namespace
}  // namespace sunbed::test
