/*
 * Checks which callbacks a component receives, in what order and in which frame, as its object is
 * created, switched on and off, cloned and destroyed. AddProbe attaches a component whose
 * callbacks are written to Calls() with a label and the frame number, and the tests compare that
 * growing list after running frames. Small components of their own cover inherited steps, pointer
 * drags and the single-instance slot. Entries marked f-1 were made before the scene ran its first
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = ProbeTest;

TEST_F(Lifecycle, AComponentAddedToALiveObjectIsCreatedAtOnceAndGetsItsFirstFrameNextFrame) {
    Frames(1);
    Object& o = scene.CreateObject("A");
    AddProbe(o, "a");
    EXPECT_THAT(Calls(), ElementsAre("a create f0", "a enabled f0"));
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("a create f0", "a enabled f0", "a first f1"));
}

TEST_F(Lifecycle, ACloneIsCreatedInsideTheCloneCallAndStartsAtTheNextFrame) {
    Object& templ = scene.CreateTemplate("Brick");
    AddProbe(templ, "brick");
    Frames(3);
    EXPECT_THAT(Calls(), IsEmpty()) << "templates never run";
    Object& clone = scene.Clone(templ);
    EXPECT_EQ(clone.Name(), "Brick(Clone)");
    EXPECT_THAT(Calls(), ElementsAre("brick create f2", "brick enabled f2"));
    Frames(1);
    EXPECT_EQ(Calls().back(), "brick first f3");
}

TEST_F(Lifecycle, AnInactiveObjectIsCreatedWhenItFirstBecomesActive) {
    Object& parent = scene.CreateObject("Parent");
    // Switching off the parent is enough to make the child inactive, so a probe added to the child
    // is not even created.
    parent.SetActive(false);
    Object& child = scene.CreateObject("Child", &parent);
    AddProbe(child, "child");
    Frames(2);
    EXPECT_THAT(Calls(), IsEmpty());
    parent.SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("child create f1", "child enabled f1"));
    // Off and on again within one frame reports both changes but does not create the child again.
    // The first frame, still owed at this point, comes once in frame 2.
    parent.SetActive(false);
    parent.SetActive(true);
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("child create f1", "child enabled f1", "child disabled f1", "child enabled f1",
                                     "child first f2"))
        << "creation and first frame happen once";
}

TEST_F(Lifecycle, DisabledComponentsAreCreatedButNotEnabledOrStarted) {
    Object& o = scene.CreateObject("A");
    // The object is off while the probe is added, so the probe can be disabled before any callback
    // reaches it.
    o.SetActive(false);
    Probe& p = AddProbe(o, "a");
    p.SetEnabled(false);
    o.SetActive(true);
    Frames(2);
    EXPECT_THAT(Calls(), ElementsAre("a create f-1"));
    p.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("a create f-1", "a enabled f1", "a first f2"));
}

TEST_F(Lifecycle, EachFrameRunsOnlyForLiveStartedComponents) {
    Object& o = scene.CreateObject("A");
    AddProbe(o, "a").everyFrame = true;
    Frames(2);
    o.SetActive(false);
    Frames(1);
    o.SetActive(true);
    Frames(1);
    // Nothing is noted in frame 2, when the object is off. After reactivation the every-frame call
    // returns in frame 3 without a second "first", because the component stays started.
    EXPECT_THAT(Calls(), ElementsAre("a create f-1", "a enabled f-1", "a first f0", "a frame f0", "a frame f1",
                                     "a disabled f1", "a enabled f2", "a frame f3"));
}

// Declares only the drag of the three pointer callbacks.
struct DragsOnly : Behaviour {
    SUNBED_COMPONENT(DragsOnly)
public:
    int drags = 0;
    void PointerDrag(const PointerEvent&) override { ++drags; }
};

TEST_F(Lifecycle, AComponentThatHandlesOnlyDragsHearsEveryDrag) {
    auto& d = scene.CreateObject("Stick").Add<DragsOnly>();
    for (int gesture = 0; gesture < 2; ++gesture) {
        scene.QueueInput({InputEvent::Type::Press});
        // All events of both gestures are queued for a single frame. Each drag must arrive singly,
        // giving 2 * 3 = 6 calls; merging them would give fewer.
        for (int i = 0; i < 3; ++i) scene.QueueInput({InputEvent::Type::Drag});
        scene.QueueInput({InputEvent::Type::Release});
        Frames(1);
    }
    EXPECT_EQ(d.drags, 6);
}

// Extends the steps of its base, which are the empty defaults.
struct Stepper : Behaviour {
    SUNBED_COMPONENT(Stepper)
public:
    int frames = 0, physicsSteps = 0;
    void EachFrame() override {
        // Calling the empty default must not count as having no step: the override has to be
        // called again in the next frame.
        Behaviour::EachFrame();
        ++frames;
    }
    void PhysicsStep() override {
        Behaviour::PhysicsStep();
        ++physicsSteps;
    }
};
// Declares no step of its own: it has its base's.
struct QuietStepper : Stepper {
    SUNBED_COMPONENT(QuietStepper)
};

// Covers an override that calls its base and one that is only inherited. If the scene looked just
// at the steps a class itself declares, QuietStepper would stay at 0.
TEST_F(Lifecycle, StepsThatCallTheirBaseOrAreInheritedRunEveryFrame) {
    auto& extends = scene.CreateObject("A").Add<Stepper>();
    Stepper& inherits = scene.CreateObject("B").Add<QuietStepper>();
    for (int i = 0; i < 4; ++i) scene.Frame(Clock::kFixedStep);  // one physics step a frame
    for (const Stepper* s : {&extends, &inherits}) {
        EXPECT_EQ(s->frames, 4);
        EXPECT_EQ(s->physicsSteps, 4);
    }
}

TEST_F(Lifecycle, AppPauseReachesLiveComponentsOnly) {
    AddProbe(scene.CreateObject("On"), "on");
    Object& off = scene.CreateObject("Off");
    AddProbe(off, "off");
    off.SetActive(false);
    // Drops the creation, enabling and disabling entries of the setup, so that only the frame's
    // own calls are compared.
    Calls().clear();
    scene.QueueInput({InputEvent::Type::Pause});
    scene.QueueInput({InputEvent::Type::Resume});
    Frames(1);
    // Pause and resume queued for the same frame are both delivered, in order and after the
    // first-frame call. The inactive object hears neither.
    EXPECT_THAT(Calls(), ElementsAre("on first f0", "on pause f0", "on resume f0"));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndThenReferencesReadEmpty) {
    Object& o = scene.CreateObject("Doomed");
    Object& child = scene.CreateObject("Child", &o);
    Probe& p = AddProbe(child, "child");
    Ref<Object> ref = &o;
    Ref<Object> childRef = &child;
    Ref<Probe> probeRef = &p;
    // Destroying the parent takes the child and its component along, so all three references must
    // read empty afterwards.
    scene.Destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(scene.Find("Doomed"), nullptr);
    // Destroy was called before frame 0, but the child is disabled only when that frame ends,
    // hence f0.
    EXPECT_EQ(Calls().back(), "child disabled f0");
}

struct Single : Behaviour {
    SUNBED_COMPONENT(Single)
public:
    // One slot serves the whole class, so it outlasts any single scene. As a Ref it does not go on
    // pointing at a destroyed component.
    static inline Ref<Single> s;
    // The claim is made during creation, so on a live object the slot is already filled when Add
    // returns.
    void Create() override { ClaimSlot(s, *this); }
};

TEST_F(Lifecycle, ASecondInstanceOfASingleInstanceClassIsLoggedAndTheFirstKept) {
    Single& first = scene.CreateObject("Manager").Add<Single>();
    scene.CreateObject("Manager 2").Add<Single>();
    EXPECT_EQ(Single::s.get(), &first);
    // The message names the object that came second, not the class, and the slot keeps pointing at
    // the first.
    EXPECT_THAT(scene.log.Lines(), ElementsAre("More than one instance of Manager 2 found!"));
}

}  // namespace
}  // namespace sunbed::test
