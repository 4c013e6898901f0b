/*
 * Checks bodies with `liesAtRest` set, which turn into fixed shapes once they come to rest and
 * must become moving bodies again when their surroundings change. The tests first let bricks
 * settle and assert that they rest, since otherwise the later checks would pass for ordinary
 * moving bodies. Then they disturb the scene by landing on a brick, taking its support away,
 * growing scenery into it or walking through it. Final positions show whether the brick held still
 * or woke as it should.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace sunbed::test {
namespace {

// Same value as the default edge of `Brick`, which `LyingBrick` relies on; resting heights are
// multiples of it.
constexpr float kEdge = 0.4f;

struct LyingBodies : PhysicsScene {
    Object& LyingBrick(const std::string& name, const glm::vec3& position, float mass = 1.0f) {
        Object& o = Brick(name, position);
        PhysicsBody& body = *o.Get<PhysicsBody>();
        body.liesAtRest = true;
        body.mass = mass;
        return o;
    }
};

// Three bricks lying one on another.
struct Pile {
    // Plain pointers into the scene. After `take` has run, `lower` may point to a destroyed
    // object, so the final checks read only the other two.
    Object* lower = nullptr;
    Object* middle = nullptr;
    Object* top = nullptr;
};

TEST_F(LyingBodies, ABodyLandsOnALyingOneWhichNeitherMovesNorSinks) {
    Floor();
    Object& lying = LyingBrick("Lying", {0, 0.5f, 0});
    Frames(120);
    ASSERT_TRUE(lying.Get<PhysicsBody>()->IsResting());
    const glm::vec3 at = lying.Position();
    const glm::quat turned = lying.Rotation();

    // Heavy and off-centre: a body in the solver would be knocked aside, or pressed into the floor.
    Object& heavy = LyingBrick("Heavy", {0.15f, 2.0f, 0.1f}, 30.0f);
    heavy.Get<PhysicsBody>()->SetVelocity({0, -3, 0});
    Frames(180);
    // Compared exactly, not within a tolerance: a lying body is no longer moved by the solver, so
    // even a tiny shift means that it was woken or pushed.
    EXPECT_EQ(lying.Position(), at);
    EXPECT_EQ(lying.Rotation(), turned);
    EXPECT_NEAR(heavy.Position().y, 1.5f * kEdge, 0.03f) << "on top of it, not inside";
    EXPECT_TRUE(heavy.Get<PhysicsBody>()->IsResting());
    EXPECT_EQ(heavy.Get<PhysicsBody>()->Velocity(), glm::vec3(0.0f));
}

// Four ways of losing the support are tried at once, one pile each. The middle brick must wake and
// drop from 0.6 to 0.2, and its waking must in turn release the top one, which goes from 1.0 to
// 0.6.
TEST_F(LyingBodies, WhatLiesOnABodyFallsWhenItGoes) {
    struct Case {
        const char* what;
        std::function<void(Object& lower)> take;
    };
    const Case cases[] = {
        {"destroyed", [this](Object& lower) { scene.Destroy(lower); }},
        {"its solid switched off", [](Object& lower) { lower.Get<BoxVolume>()->SetEnabled(false); }},
        {"carried away by game code",
         [](Object& lower) {
             lower.Translate({0, 0, 2});
         }},
        {"knocked away",
         [](Object& lower) {
             lower.Get<PhysicsBody>()->SetVelocity({0, 0, 6});
         }},
    };
    Floor();
    std::vector<Pile> piles;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Five units between piles keep a brick that is carried or knocked away along z from
        // touching its neighbours.
        const float x = 5.0f * static_cast<float>(i);
        Pile p;
        p.lower = &LyingBrick("Lower", {x, kEdge / 2, 0});
        // Each brick gets a second to settle before the next is set just above it, so every layer
        // is laid on a body that already lies.
        Frames(60);
        p.middle = &LyingBrick("Middle", {x + 0.05f, 1.5f * kEdge + 0.01f, 0});
        Frames(60);
        p.top = &LyingBrick("Top", {x + 0.1f, 2.5f * kEdge + 0.02f, 0});
        piles.push_back(p);
    }
    Frames(60);
    for (const Pile& p : piles)
        for (Object* o : {p.lower, p.middle, p.top}) ASSERT_TRUE(o->Get<PhysicsBody>()->IsResting()) << o->Name();

    for (size_t i = 0; i < std::size(cases); ++i) cases[i].take(*piles[i].lower);
    Frames(180);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Pile& p = piles[i];
        EXPECT_NEAR(p.middle->Position().y, kEdge / 2, 0.03f) << cases[i].what;
        EXPECT_NEAR(p.top->Position().y, 1.5f * kEdge, 0.03f) << cases[i].what << ": the one above falls too";
        EXPECT_TRUE(p.top->Get<PhysicsBody>()->IsResting()) << cases[i].what;
    }
}

// The table's top starts at 1.0 and sinks 50 times by 0.005, to 0.75. The brick has to follow each
// small step, ending with its centre at 0.95, and must not stay hanging where it first lay down.
TEST_F(LyingBodies, ABodyLyingOnStaticScenerySinksWithItAndFallsWhenItGoes) {
    Floor();
    Object& table = Box("Table", {0, 0.5f, 0}, {2, 1, 2});
    Object& brick = LyingBrick("Brick", {0, 1.5f, 0});
    Frames(120);
    ASSERT_TRUE(brick.Get<PhysicsBody>()->IsResting());
    for (int i = 0; i < 50; ++i) {  // static scenery that moves a little at each step, as a bed's bounce scales it
        table.Translate({0, -0.005f, 0});
        Frames(1);
    }
    Frames(60);
    EXPECT_NEAR(brick.Position().y, 0.75f + kEdge / 2, 0.03f);
    scene.Destroy(table);
    Frames(120);
    EXPECT_NEAR(brick.Position().y, kEdge / 2, 0.03f);
}

// A static solid that grows or moves into a lying body beside it (a lounger's bed-making bounce scales it): the
// lying body, a fixed shape, would stay inside it for good, out of everyone's reach.
TEST_F(LyingBodies, StaticSceneryThatGrowsOrMovesIntoALyingBodyPushesItOut) {
    struct Case {
        const char* what;
        std::function<void(Object& lounger)> change;
        float edge;  // the lounger's side after the change
    };
    const Case cases[] = {
        {"scaled",
         [](Object& lounger) {
             lounger.SetLocalScale({1.2f, 1, 1});
         },
         1.2f},
        {"moved",
         [](Object& lounger) {
             lounger.Translate({0.2f, 0, 0});
         },
         1.2f},
    };
    Floor();
    std::vector<std::pair<Object*, Object*>> pairs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float z = 5.0f * static_cast<float>(i);
        Object& lounger = Box("Lounger", {0, 0.25f, z}, {2, 0.5f, 2});
        // The lounger's side is at x = 1, so the brick starts with a gap of 0.02. Both changes
        // bring that side to 1.2, which is well inside the brick's original place.
        pairs.emplace_back(&lounger, &LyingBrick("Brick", {1.0f + kEdge / 2 + 0.02f, kEdge / 2, z}));
    }
    Frames(120);
    for (const auto& [lounger, brick] : pairs) ASSERT_TRUE(brick->Get<PhysicsBody>()->IsResting());
    for (size_t i = 0; i < std::size(cases); ++i) cases[i].change(*pairs[i].first);
    Frames(180);
    // Pushed clear, the brick's centre is at least half an edge beyond the new side: 1.2 + 0.2,
    // less a tolerance of 0.03, gives 1.37.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_GT(pairs[i].second->Position().x, cases[i].edge + kEdge / 2 - 0.03f) << cases[i].what << ": left inside";
}

// Turning into a fixed shape and back changes how the brick exists in the simulation, and neither
// change may reach the trigger as a leave or a second enter. Comparing the whole log catches
// repeated reports as well as missing ones.
TEST_F(LyingBodies, ATriggerThatHearsAnyBodyKeepsALyingOneInsideUntilItFliesOut) {
    Floor();
    Trigger("Zone", {0, 0.5f, 0}, {2, 1, 2});
    Object& brick = LyingBrick("Brick", {0, 0.5f, 0});
    Frames(120);
    ASSERT_TRUE(brick.Get<PhysicsBody>()->IsResting());
    EXPECT_EQ(log, std::vector<std::string>{"Zone enter Brick"}) << "lying down is no leave";
    brick.Get<PhysicsBody>()->SetVelocity({8, 3, 0});
    Frames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Brick", "Zone leave Brick"}));
}

// Unlike a dynamic brick, which a figure pushes aside, a lying one is left alone. The figure walks
// 4 units in two seconds, from x = -2 to 2, straight across the brick at 0.
TEST_F(LyingBodies, AFigureWalksThroughALyingBodyWithoutMovingIt) {
    Floor();
    Object& lying = LyingBrick("Lying", {0, kEdge / 2, 0});
    Frames(60);
    const glm::vec3 at = lying.Position();
    Object& figure = Figure("Visitor", {-2, 0, 0});
    Walk(figure, {2, 0, 0}, 120);
    EXPECT_EQ(lying.Position(), at);
    EXPECT_TRUE(lying.Get<PhysicsBody>()->IsResting());
}

}  // namespace
}  // namespace sunbed::test
