#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PhysicsTriggers = PhysicsScene;

TEST_F(PhysicsTriggers, AKinematicBodyWalkingThroughATriggerIsReportedOnceOnEnteringAndOnceOnLeaving) {
    Trigger("Pad", {5, 0.5f, 0}, {2, 1, 2});  // x from 4 to 6
    Object& player = Figure("Character", {0, 0, 0});
    float enteredAt = 0, leftAt = 0;
    for (int i = 0; i < 240; ++i) {
        // 3 units a second for 240 frames is 12 units, enough to go in on one side of the pad and
        // out on the other.
        player.Translate({3.0f * kStep, 0, 0});
        const size_t before = log.size();
        scene.Frame(kStep);
        // The log holds one line after the enter and two after the leave, so its size tells which
        // position to keep.
        if (log.size() > before) (log.size() == 1 ? enteredAt : leftAt) = player.Position().x;
    }
    EXPECT_THAT(log, ElementsAre("Pad enter Character", "Pad leave Character"));
    // The capsule's edge (radius 0.5) crosses the pad's edges; one frame moves it by 0.05.
    EXPECT_NEAR(enteredAt, 3.5f, 0.06f);
    EXPECT_NEAR(leftAt, 6.5f, 0.06f);
}

TEST_F(PhysicsTriggers, BodiesOfEveryKindAndNameAreReportedInTheOrderTheyFirstWentIntoTheWorld) {
    Floor();
    Trigger("Zone", {0, 1, 0}, {4, 2, 4});
    Frames(1);
    Figure("BotNew(Clone)", {0, 0, 0});
    Figure("AdditionalManager(Clone)", {1, 0, 0});
    Brick("Money", {-1, 0.5f, 0});
    Object& surfManager = scene.CreateObject("AdditionalManagerSerfing(Clone)");  // a body made of a trigger only
    surfManager.SetPosition({0, 1, 1});
    surfManager.Add<PhysicsBody>().kinematic = true;
    // Its only volume is a trigger itself, so this also checks that a trigger reports another
    // trigger when that one belongs to a body.
    surfManager.Add<SphereVolume>().isTrigger = true;
    Frames(2);  // at 60 frames a second, one frame in six has no physics step
    EXPECT_THAT(log, ElementsAre("Zone enter BotNew(Clone)", "Zone enter AdditionalManager(Clone)", "Zone enter Money",
                                 "Zone enter AdditionalManagerSerfing(Clone)"));
}

TEST_F(PhysicsTriggers, AVolumeOnAChildObjectIsReportedWithItsBodysObject) {
    Trigger("Zone", {0, 1, 0}, {4, 2, 4});
    Object& visitor = scene.CreateObject("BotNew(Clone)");
    visitor.Add<PhysicsBody>().kinematic = true;
    Object& model = scene.CreateObject("skin", &visitor);
    // The body is on the parent and the volume on the child. The report must carry the parent's
    // name, not "skin".
    model.Add<SphereVolume>();
    visitor.SetPosition({-5, 1, 0});
    Walk(visitor, {5, 0, 0}, 60);
    EXPECT_THAT(log, ElementsAre("Zone enter BotNew(Clone)"));
}

TEST_F(PhysicsTriggers, AVolumeThatIsSwitchedOffReportsNothing) {
    const auto switchOffTrigger = [](Object& trigger, Object&) { trigger.Get<BoxVolume>()->SetEnabled(false); };
    const auto deactivateTrigger = [](Object& trigger, Object&) { trigger.SetActive(false); };
    const auto switchOffBodyVolume = [](Object&, Object& body) { body.Get<CapsuleVolume>()->SetEnabled(false); };
    const auto deactivateBody = [](Object&, Object& body) { body.SetActive(false); };
    // The unary plus turns each lambda without captures into a plain function pointer. Each lambda
    // has a type of its own, and a braced list in a range-for needs one common type.
    for (auto switchOff : {+switchOffTrigger, +deactivateTrigger, +switchOffBodyVolume, +deactivateBody}) {
        PhysicsScene::log.clear();
        // Each round gets its own scene, so what one round switched off cannot hide a report in
        // the next.
        Scene local;
        ComponentRegistry registry;
        InstallPhysics(local, registry);
        Object& trigger = local.CreateObject("Pad");
        trigger.SetPosition({2, 0.5f, 0});
        trigger.Add<BoxVolume>().isTrigger = true;
        auto& t = trigger.Add<TriggerLog>();
        t.tag = "Pad";
        t.log = &log;
        Object& body = local.CreateObject("Character");
        body.Add<PhysicsBody>().kinematic = true;
        body.Add<CapsuleVolume>();
        // Switched off before the first frame, so no step ever sees the pair overlapping.
        switchOff(trigger, body);
        // 120 frames at 4 units a second carry the body from x = 0 to 8, right across the pad at x
        // = 2.
        for (int i = 0; i < 120; ++i) {
            body.Translate({4 * kStep, 0, 0});
            local.Frame(kStep);
        }
        EXPECT_THAT(log, IsEmpty());
    }
}

TEST_F(PhysicsTriggers, SwitchingAVolumeOffAndOnInsideATriggerReportsALeaveAndAnEnterAfterTheNextStep) {
    Object& pad = Trigger("Pad", {0, 1, 0}, {4, 2, 4});
    Object& player = Figure("Character", {0, 0, 0});
    Frames(1);
    // The rows below start from an overlap that has already been reported; without it there would
    // be nothing to leave.
    ASSERT_THAT(log, ElementsAre("Pad enter Character"));

    // Each row switches something off, then on again, while the player stands still inside the pad.
    const std::vector<std::pair<std::function<void(bool)>, const char*>> rows = {
        {[&](bool on) { pad.Get<BoxVolume>()->SetEnabled(on); }, "the pad's volume"},
        {[&](bool on) { player.Get<CapsuleVolume>()->SetEnabled(on); }, "the player's volume"},
        {[&](bool on) { player.SetActive(on); }, "the player's object"},
    };
    // Each row ends with everything switched on and the player inside, which is the state the next
    // row starts from.
    for (const auto& [set, what] : rows) {
        log.clear();
        set(false);
        // Three frames hold at least two physics steps, even when one of them is the frame without
        // a step.
        Frames(3);
        EXPECT_THAT(log, ElementsAre("Pad leave Character")) << what;
        log.clear();
        set(true);
        EXPECT_THAT(log, IsEmpty()) << what << ": reports wait for the next step";
        Frames(3);
        EXPECT_THAT(log, ElementsAre("Pad enter Character")) << what;
        // Off and on happen with no frame between them. Reports come from comparing one step with
        // the next, so the pair looks unchanged.
        log.clear();
        set(false);
        set(true);
        Frames(3);
        EXPECT_THAT(log, IsEmpty()) << what << ": off and on again between two steps";
    }
}

TEST_F(PhysicsTriggers, ATriggerWhoseObjectIsDeactivatedTellsItsBehavioursNothing) {
    Object& pad = Trigger("Pad", {0, 1, 0}, {4, 2, 4});
    Figure("Character", {0, 0, 0});
    Frames(1);
    log.clear();
    // Switching off only the volume does report a leave, as the test above shows. Here the
    // behaviour that would write the line is deactivated along with its object.
    pad.SetActive(false);
    Frames(3);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(PhysicsTriggers, ABodyDestroyedInsideATriggerEndsItsOverlapWithoutAReport) {
    Trigger("Pad", {0, 1, 0}, {4, 2, 4});
    Object& visitor = Figure("BotNew(Clone)", {0, 0, 0});
    // This figure stands well outside the pad, which ends at x = 2, so it adds no line of its own.
    Figure("Character", {10, 0, 0});
    Frames(1);
    log.clear();
    scene.Destroy(visitor);
    Frames(3);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(PhysicsTriggers, ATriggerDestroyedAroundABodyEndsWithoutAReportAndTheBodyGoesOnIntoOthers) {
    Object& pad = Trigger("Pad", {0, 1, 0}, {4, 2, 4});
    Trigger("Next", {6, 1, 0}, {2, 2, 2});
    Object& player = Figure("Character", {0, 0, 0});
    Frames(1);
    ASSERT_THAT(log, ElementsAre("Pad enter Character"));
    log.clear();
    scene.Destroy(pad);
    Frames(3);
    EXPECT_THAT(log, IsEmpty());
    Trigger("Pad 2", {0, 1, 0}, {4, 2, 4});  // its replacement, made around the body
    Frames(1);
    // One jump takes the player out of the new pad (x from -2 to 2) and into Next (x from 5 to 7),
    // so both reports come from the same move, the leave first.
    player.SetPosition({6, 0, 0});
    Frames(2);
    EXPECT_THAT(log, ElementsAre("Pad 2 enter Character", "Pad 2 leave Character", "Next enter Character"));
}

TEST_F(PhysicsTriggers, ABodySteppingFromOneTriggerIntoTheNextLeavesTheFirstBeforeEnteringTheSecond) {
    // Created before the other trigger on purpose: going through triggers in order of creation
    // would report this enter ahead of the first one's leave.
    Trigger("Second", {3, 1, 0}, {2, 2, 2});
    Trigger("First", {0, 1, 0}, {2, 2, 2});
    Object& player = Figure("Character", {0, 0, 0});
    Frames(1);
    player.SetPosition({3, 0, 0});
    Frames(2);
    EXPECT_THAT(log, ElementsAre("First enter Character", "First leave Character", "Second enter Character"));
}

// Far enough in one step that the broadphase drops the pair before it is tested again: nothing turns apart.
TEST_F(PhysicsTriggers, ABodyPutFarAwayInOneStepLeavesTheTrigger) {
    Trigger("Pad", {0, 1, 0}, {2, 2, 2});
    Object& player = Figure("Character", {0, 0, 0});
    Frames(3);
    player.SetPosition({50, 0, 0});
    Frames(3);
    player.SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_THAT(log, ElementsAre("Pad enter Character", "Pad leave Character", "Pad enter Character"));
}

TEST_F(PhysicsTriggers, StaticSceneryAndABodysOwnTriggerAreNeverReported) {
    Floor();
    Trigger("Zone", {0, 0, 0}, {4, 2, 4});  // the floor's top runs through it
    Box("Table", {1, 0.5f, 0}, {1, 1, 1});

    // A brick with a pickup trigger of its own, as money lies on the floor.
    Object& brick = Brick("Money", {-1, 0.2f, 0});
    // The brick sits inside its own pickup trigger, which must not report it. The pickup also
    // overlaps the zone, the table and the floor, but these have no body, so the brick's log stays
    // silent about them too.
    auto& pickup = brick.Add<SphereVolume>();
    pickup.isTrigger = true;
    auto& brickLog = brick.Add<TriggerLog>();
    brickLog.tag = "Money";
    brickLog.log = &log;
    Frames(30);
    EXPECT_THAT(log, ElementsAre("Zone enter Money"));

    log.clear();
    Object& player = Figure("Character", {-4, 0, 0});
    auto& playerLog = player.Add<TriggerLog>();
    playerLog.tag = "Character";
    playerLog.log = &log;
    // The zone begins at x = -2 and the brick lies at -1, so the player, coming from -4, reaches
    // the zone first.
    Walk(player, {3, 0, 0}, 50);
    EXPECT_THAT(log, ElementsAre("Zone enter Character", "Money enter Character"))
        << "the pickup trigger hears the player; the player's own behaviours hear nothing";
}

// As the money's pickup trigger: it hears the figures that walk into it, not the bricks lying in it, whether
// their solids or their own pickup triggers. A body that turns kinematic inside is heard from the next step on,
// through its solid or through a trigger of its own.
TEST_F(PhysicsTriggers, ATriggerForKinematicBodiesOnlyHearsFiguresAndNotTheBricksAroundIt) {
    Floor();
    const auto pickup = [this](Object& o) {
        auto& sphere = o.Add<SphereVolume>();
        sphere.isTrigger = true;
        sphere.kinematicOnly = true;
        auto& heard = o.Add<TriggerLog>();
        heard.tag = o.Name();
        heard.log = &log;
    };
    pickup(Brick("Money", {0, 0.2f, 0}));
    pickup(Brick("Neighbour", {0.45f, 0.2f, 0}));
    Object& plain = Brick("Plain", {-0.45f, 0.2f, 0});
    Object& ghost = scene.CreateObject("Ghost");  // a body made of a pickup trigger only
    ghost.SetPosition({0, 0.2f, 0.45f});
    ghost.Add<PhysicsBody>();
    pickup(ghost);
    Trigger("Zone", {0, 0, 0}, {4, 2, 4});
    Frames(30);
    EXPECT_THAT(log, ElementsAre("Zone enter Money", "Zone enter Neighbour", "Zone enter Plain", "Zone enter Ghost"))
        << "a plain trigger hears the bricks";

    log.clear();
    for (Object* o : {&plain, &ghost}) o->Get<PhysicsBody>()->kinematic = true;
    Frames(6);
    EXPECT_THAT(log,
                ElementsAre("Money enter Plain", "Money enter Ghost", "Neighbour enter Ghost", "Ghost enter Plain"));
    log.clear();
    for (Object* o : {&plain, &ghost}) o->Get<PhysicsBody>()->kinematic = false;
    Frames(6);
    EXPECT_THAT(log,
                ElementsAre("Money leave Plain", "Money leave Ghost", "Neighbour leave Ghost", "Ghost leave Plain"));

    log.clear();
    Object& player = Figure("Character", {0, 0, -4});
    Walk(player, {0, 0, 3}, 70);
    EXPECT_THAT(log, ElementsAre("Zone enter Character", "Money enter Character", "Neighbour enter Character",
                                 "Ghost enter Character"));

    log.clear();
    scene.Find("Money")->Get<SphereVolume>()->SetKinematicOnly(false);  // it meets the bricks it never paired with
    Frames(3);
    EXPECT_THAT(log, ElementsAre("Money enter Neighbour", "Money enter Plain", "Money enter Ghost"));
}

// The brick is asleep inside the trigger, so neither side has moved for many steps; then the brick alone moves,
// pushed by a figure that never passes the trigger, slides on and lies still again outside it. Its leave is
// reported at the step in which it clears the trigger, not once it is far away.
TEST_F(PhysicsTriggers, ABodyAtRestThatIsPushedOutOfATriggerIsReportedLeavingAsItClearsIt) {
    constexpr float kFarSide = 1.9f, kHalfEdge = 0.2f;
    Floor();
    Trigger("Zone", {1.4f, 0.5f, 0}, {1, 1, 1});  // x from 0.9 to kFarSide
    Object& brick = Brick("Money", {1.4f, kHalfEdge, 0});
    Object& pusher = Figure("Visitor", {-2, 0, 0});
    Frames(120);
    ASSERT_TRUE(brick.Get<PhysicsBody>()->IsResting());
    ASSERT_THAT(log, ElementsAre("Zone enter Money"));
    bool inside = true;
    for (int i = 0; i < 180; ++i) {
        if (i < 60) pusher.Translate({3 * kStep, 0, 0});              // its front stops at x 1.5
        const float gap = brick.Position().x - kHalfEdge - kFarSide;  // where the step finds it, before it moves it
        log.clear();
        scene.Frame(kStep);
        for (const std::string& line : log)
            if (line.ends_with("Money")) inside = line == "Zone enter Money";
        if (std::abs(gap) < 0.02f) continue;  // too close to call
        EXPECT_EQ(inside, gap < 0) << "frame " << i << ", apart by " << gap;
    }
    EXPECT_FALSE(inside) << "pushed clear of the trigger";
}

TEST_F(PhysicsTriggers, VolumesChangeHandsAsTheBodiesAboveThemAreSwitchedOnAndOff) {
    Trigger("Zone", {0, 1, 0}, {4, 2, 4});
    // The same story runs with a solid volume and with a trigger, because who owns a volume must
    // not depend on its kind.
    for (const bool trigger : {false, true}) {
        log.clear();
        Object& outer = scene.CreateObject("Outer");
        Object& inner = scene.CreateObject("Inner", &outer);
        Object& skin = scene.CreateObject("skin", &inner);
        skin.SetPosition({0, 1, 0});
        skin.Add<SphereVolume>().isTrigger = trigger;
        Frames(3);
        EXPECT_THAT(log, IsEmpty()) << "static scenery, trigger " << trigger;
        auto& outerBody = outer.Add<PhysicsBody>();
        outerBody.kinematic = true;
        Frames(3);
        EXPECT_THAT(log, ElementsAre("Zone enter Outer")) << "trigger " << trigger;
        log.clear();
        // A volume belongs to the nearest enabled body above it. Inner is closer to the skin than
        // Outer and takes it over, which the zone sees as one body leaving and another entering.
        auto& innerBody = inner.Add<PhysicsBody>();
        innerBody.kinematic = true;
        Frames(3);
        EXPECT_THAT(log, ElementsAre("Zone leave Outer", "Zone enter Inner")) << "trigger " << trigger;
        log.clear();
        innerBody.SetEnabled(false);
        Frames(3);
        EXPECT_THAT(log, ElementsAre("Zone leave Inner", "Zone enter Outer")) << "trigger " << trigger;
        log.clear();
        // With no enabled body left above it, the volume counts as static scenery again, and the
        // zone reports the last owner leaving.
        outerBody.SetEnabled(false);
        Frames(3);
        EXPECT_THAT(log, ElementsAre("Zone leave Outer")) << "trigger " << trigger;
        scene.Destroy(outer);
        Frames(1);
    }
}

// As a carried stack grows: the solid on a child of the player's body moves within the body while the body stands
// still, and the trigger above hears it arrive.
TEST_F(PhysicsTriggers, ASolidThatMovesWithinItsStandingBodyIsReportedWhereItNowIs) {
    struct Change {
        const char* what;
        void (*apply)(Object& body, Object& carried);
    };
    const Change changes[] = {
        {"the child moved up",
         [](Object&, Object& carried) {
             carried.SetLocalPosition({0, 3, 0});
         }},
        {"a parent between moved up",
         [](Object&, Object& carried) {
             carried.Parent()->SetLocalPosition({0, 2, 0});
         }},
        {"the volume's centre raised",
         [](Object&, Object& carried) {
             carried.Get<BoxVolume>()->SetCentre({0, 2, 0});
         }},
        {"the body scaled", [](Object& body, Object&) { body.SetLocalScale(glm::vec3(3)); }},
    };
    Trigger("Shelf", {0, 3.5f, 0}, {2, 1, 2});  // from height 3 to 4
    for (const Change& change : changes) {
        log.clear();
        Object& player = scene.CreateObject("Character");
        player.Add<PhysicsBody>().kinematic = true;
        Object& stack = scene.CreateObject("Stack", &player);
        Object& carried = scene.CreateObject("Mat", &stack);
        carried.SetLocalPosition({0, 1, 0});
        carried.Add<BoxVolume>().size = {0.8f, 0.2f, 0.8f};
        Frames(6);
        ASSERT_THAT(log, IsEmpty()) << change.what;
        change.apply(player, carried);
        Frames(3);
        EXPECT_THAT(log, ElementsAre("Shelf enter Character")) << change.what;
        scene.Destroy(player);
        Frames(1);
    }
}

// A zone that has stood in the world for a while, changed at run time: the step sees the change although the zone's
// object never moved, or sees its move although only an object above it moved.
TEST_F(PhysicsTriggers, AZoneChangedAtRunTimeReportsTheFigureItNowReaches) {
    struct Change {
        const char* what;
        void (*apply)(PhysicsScene& s, Object& zone);
    };
    const Change changes[] = {
        {"grown",
         [](PhysicsScene&, Object& zone) {
             zone.Get<BoxVolume>()->SetSize({12, 2, 12});
         }},
        {"its centre moved",
         [](PhysicsScene&, Object& zone) {
             zone.Get<BoxVolume>()->SetCentre({-5, 0, 0});
         }},
        {"a solid made a trigger",
         [](PhysicsScene& s, Object& zone) {
             zone.Get<BoxVolume>()->SetTrigger(false);
             zone.Get<BoxVolume>()->SetSize({12, 2, 12});
             s.Frames(3);
             zone.Get<BoxVolume>()->SetTrigger(true);
         }},
        {"under a new parent that moves later",
         [](PhysicsScene& s, Object& zone) {
             Object& cart = s.scene.CreateObject("Cart");
             zone.SetParent(&cart);
             s.Frames(3);
             cart.SetPosition({-5, 0, 0});
         }},
    };
    Object& visitor = Figure("Visitor", {-5, 0, 0});
    for (const Change& change : changes) {
        log.clear();
        Object& zone = Trigger("Zone", {0, 1, 0}, {2, 2, 2});
        Frames(6);
        ASSERT_THAT(log, IsEmpty()) << change.what;
        change.apply(*this, zone);
        Frames(3);
        EXPECT_THAT(log, ElementsAre("Zone enter Visitor")) << change.what;
        scene.Destroy(zone.Parent() ? *zone.Parent() : zone);
        Frames(1);
    }
    scene.Destroy(visitor);
}

// Two visitors' trigger capsules, one walking slowly round the other along the edge of their reach: at every
// step the standing one's reports say exactly whether the volumes overlap then.
TEST_F(PhysicsTriggers, ATriggerReportsABodyExactlyWhileTheirVolumesOverlap) {
    constexpr float kRadius = 0.3f;
    constexpr float kStepSeconds = 0.02f;  // one physics step per frame
    // The return type is spelled out because a lambda would otherwise return a copy of the object.
    const auto visitor = [this](const std::string& name) -> Object& {
        Object& o = scene.CreateObject(name);
        o.Add<PhysicsBody>().kinematic = true;
        auto& capsule = o.Add<CapsuleVolume>();
        capsule.isTrigger = true;
        capsule.radius = kRadius;
        capsule.height = 1.7f;
        // Half of the height, so both capsules stand on y = 0 at equal height and only the
        // horizontal distance decides whether they overlap.
        capsule.centre = {0, 0.85f, 0};
        return o;
    };
    Object& front = visitor("Front");
    auto& frontLog = front.Add<TriggerLog>();
    frontLog.tag = "Front";
    frontLog.log = &log;
    Object& back = visitor("Back");
    bool inside = false;
    int changes = 0;
    for (int i = 0; i < 500; ++i) {
        const float t = static_cast<float>(i) * kStepSeconds;
        // Swings between 0.56 and 0.64 around the touching distance of 0.6.
        const float distance = 2 * kRadius + 0.04f * std::sin(3 * t);
        back.SetPosition(distance * glm::vec3(std::cos(0.5f * t), 0, std::sin(0.5f * t)));
        log.clear();
        scene.Frame(kStepSeconds);
        // Reports mark changes only, so an empty log leaves the state as it was. If one frame logs
        // several lines, the last one counts.
        for (const std::string& line : log) inside = line == "Front enter Back";
        changes += static_cast<int>(log.size());
        if (std::abs(distance - 2 * kRadius) < 1e-4f) continue;  // too close to call in floats
        EXPECT_EQ(inside, distance < 2 * kRadius) << "step " << i << ", apart by " << distance;
    }
    // sin(3t) changes sign every 1.05 seconds, which makes nine crossings in the ten seconds of
    // the walk.
    EXPECT_GE(changes, 8) << "it went in and out again and again";
}

}  // namespace
}  // namespace sunbed::test
