/*
 * Runs small coroutines as frame tasks and checks the exact frame in which each step happens.
 * `Runner` holds the coroutines; `Mark` notes a step together with the clock's frame number, so
 * comparing `steps` checks order and timing at once. The clock reads -1 until the first `Frame`
 * call, so "f-1" marks a step made before the scene has run. The tests cover the three kinds of
 * wait, and the ways a task ends early: by its handle, by itself, or through its object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;

/// Counts live instances, so a test can see that a stopped task freed its locals.
struct Tracked {
    // One count for the whole process. A test that expects exactly 1 needs it to start at 0, so a
    // task leaked by an earlier test would show up here too.
    static inline int alive = 0;
    Tracked() { ++alive; }
    Tracked(const Tracked&) = delete;
    ~Tracked() { --alive; }
};

class Runner : public Behaviour {
    SUNBED_COMPONENT(Runner)
public:
    std::vector<std::string> steps;

    // Uses the clock's current frame, so a step made between two `Frame` calls carries the number
    // of the frame that has just finished.
    void Mark(const std::string& what) { steps.push_back(what + " f" + std::to_string(Time().frame)); }

    Task Waits(double seconds) {
        Mark("start");
        co_await WaitSeconds(seconds);
        Mark("resumed");
    }
    Task Forever() {
        // Lives in the coroutine's frame. The loop has no exit, so its destructor runs only when
        // the suspended coroutine itself is destroyed.
        Tracked local;
        for (;;) {
            Mark("tick");
            co_await NextFrame();
        }
    }
    // If a zero wait could resume in the step that began it, this loop would never leave its
    // frame.
    Task ZeroWaits() {
        for (;;) {
            Mark("tick");
            co_await WaitSeconds(0.0);
        }
    }
    Task FrameThenZero() {
        for (;;) {
            Mark("frame");
            co_await NextFrame();
            Mark("zero");
            co_await WaitSeconds(0.0);
        }
    }
    Task EndOfFrameThenNext() {
        co_await EndOfFrame();
        Mark("end of frame");
        co_await NextFrame();
        Mark("next frame");
    }
    // Takes a pointer because the first step runs inside `StartTask`, before the caller has a
    // handle to assign. By the time `Stop` is called, one frame later, the handle is filled in.
    Task StopsItself(TaskHandle* self) {
        Mark("before");
        co_await NextFrame();
        self->Stop();
        Mark("after stop, same step");
        co_await NextFrame();
        Mark("never");
    }
    Task DeactivatesOwnObject() {
        Tracked local;
        co_await NextFrame();
        GetObject().SetActive(false);
        Mark("still in this step");
        co_await NextFrame();
        Mark("never");
    }
};

using FrameTasks = ProbeTest;

TEST_F(FrameTasks, TheFirstStepRunsInsideTheStartCall) {
    Frames(1);
    Runner& r = scene.CreateObject("R").Add<Runner>();
    TaskHandle h = r.StartTask(r.Waits(1.0));
    EXPECT_THAT(r.steps, ElementsAre("start f0"));
    EXPECT_TRUE(h.Running());
}

// The task starts after frame 0, so a wait ends in the first frame whose time since then reaches
// it. At 60 fps, 0.3 s is exactly 18 frames, while 0.31 s is 18.6 and so resumes in frame 19.
TEST_F(FrameTasks, WaitsOfSecondsResumeInTheFrameWhoseTimeReachesThem) {
    struct Case {
        double seconds;
        int fps;
        const char* resumedIn;
    };
    for (const Case& c : {Case{0.3, 60, "resumed f18"}, Case{1.0, 60, "resumed f60"}, Case{0.0, 60, "resumed f1"},
                          Case{0.3, 30, "resumed f9"}, Case{0.31, 60, "resumed f19"}}) {
        Scene s;
        s.Frame(1.0 / c.fps);
        Runner& r = s.CreateObject("R").Add<Runner>();
        // The frame limit ends the loop if the task never resumes; the missing step then fails the
        // comparison instead of hanging the run.
        TaskHandle h = r.StartTask(r.Waits(c.seconds));
        while (h.Running() && s.clock.frame < 200) s.Frame(1.0 / c.fps);
        EXPECT_THAT(r.steps, ElementsAre("start f0", c.resumedIn)) << c.seconds << " s at " << c.fps << " fps";
    }
}

// Starts its task at its first frame, inside the frame and before the frame tasks' step.
class StartsInsideTheFrame : public Runner {
    SUNBED_COMPONENT(StartsInsideTheFrame)
public:
    Task (Runner::*task)() = nullptr;
    void FirstFrame() override { StartTask((this->*task)()); }
};

// Starting from `FirstFrame` puts the first step ahead of the task step of that same frame. A wait
// that is already due could be picked up there, giving two steps in f0; the expected lists allow
// one step per frame, even where the two kinds of wait alternate.
TEST_F(FrameTasks, AWaitThatIsDueAtOnceStillResumesInALaterFrame) {
    struct Case {
        Task (Runner::*task)();
        std::vector<std::string> steps;
    };
    for (const Case& c : {Case{&Runner::ZeroWaits, {"tick f0", "tick f1", "tick f2", "tick f3"}},
                          Case{&Runner::FrameThenZero, {"frame f0", "zero f1", "frame f2", "zero f3"}}}) {
        Scene s;
        auto& r = s.CreateObject("R").Add<StartsInsideTheFrame>();
        r.task = c.task;
        for (int i = 0; i < 4; ++i) s.Frame(kStep);
        EXPECT_EQ(r.steps, c.steps);
    }
}

// Frame 0 is over when the task starts, so its end-of-frame wait is met by frame 1, and the
// following wait by frame 2.
TEST_F(FrameTasks, EndOfFrameWaitsResumeInTheSameFrameAndOneFrameWaitsInTheNext) {
    Frames(1);
    Runner& r = scene.CreateObject("R").Add<Runner>();
    r.StartTask(r.EndOfFrameThenNext());
    Frames(2);
    EXPECT_THAT(r.steps, ElementsAre("end of frame f1", "next frame f2"));
}

TEST_F(FrameTasks, AStoppedTaskNeverResumesAndFreesItsLocals) {
    Runner& r = scene.CreateObject("R").Add<Runner>();
    TaskHandle h = r.StartTask(r.Forever());
    Frames(2);
    EXPECT_EQ(Tracked::alive, 1);
    h.Stop();
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(Tracked::alive, 0);
    Frames(2);
    EXPECT_THAT(r.steps, ElementsAre("tick f-1", "tick f0", "tick f1"));
    h.Stop();  // stopping twice is harmless
}

TEST_F(FrameTasks, ATaskThatStopsItselfFinishesItsStepAndEnds) {
    Runner& r = scene.CreateObject("R").Add<Runner>();
    // Declared before the call so that its address can be handed to the coroutine, and it must
    // outlive the task's last step.
    TaskHandle h;
    h = r.StartTask(r.StopsItself(&h));
    Frames(3);
    EXPECT_THAT(r.steps, ElementsAre("before f-1", "after stop, same step f0"));
    EXPECT_EQ(scene.Tasks().RunningCount(), 0u);
}

// Deactivation ends a task at once, whereas `Destroy` takes effect at the end of the frame, so
// `hb` still runs until another frame has passed.
TEST_F(FrameTasks, DeactivatingOrDestroyingTheObjectEndsItsTasks) {
    Object& a = scene.CreateObject("A");
    Runner& ra = a.Add<Runner>();
    TaskHandle ha = ra.StartTask(ra.Forever());
    Object& b = scene.CreateObject("B");
    Runner& rb = b.Add<Runner>();
    TaskHandle hb = rb.StartTask(rb.Forever());
    Frames(1);
    a.SetActive(false);
    EXPECT_FALSE(ha.Running());
    scene.Destroy(b);
    EXPECT_TRUE(hb.Running()) << "destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(hb.Running());
    EXPECT_EQ(Tracked::alive, 0);
    a.SetActive(true);
    Frames(1);
    EXPECT_THAT(ra.steps, ElementsAre("tick f-1", "tick f0")) << "reactivation does not restart tasks";
}

// The coroutine is still executing when its object goes inactive, so its locals must survive until
// it suspends. Only then is it freed, and "never" is not reached.
TEST_F(FrameTasks, ATaskThatDeactivatesItsOwnObjectEndsAfterItsStep) {
    Runner& r = scene.CreateObject("R").Add<Runner>();
    TaskHandle h = r.StartTask(r.DeactivatesOwnObject());
    Frames(3);
    EXPECT_THAT(r.steps, ElementsAre("still in this step f0"));
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(Tracked::alive, 0);
}

// The inner task's first step runs at once inside `StartTask`, giving "tick f0". It must not be
// stepped again by the pass that is still going on, which would add a second "tick f0".
TEST_F(FrameTasks, ATaskStartedDuringTheTaskStepWaitsUntilTheNextFrame) {
    struct Chain : Runner {
        Task Outer() {
            co_await NextFrame();
            Mark("outer");
            StartTask(Forever());
        }
    };
    Object& o = scene.CreateObject("R");
    auto chain = std::make_shared<Chain>();
    Chain& c = *chain;
    o.Attach(chain);
    c.StartTask(c.Outer());
    Frames(2);
    EXPECT_THAT(c.steps, ElementsAre("outer f0", "tick f0", "tick f1"));
}

TEST_F(FrameTasks, AnInactiveObjectStartsNoTask) {
    Object& o = scene.CreateObject("Sleeper");
    Runner& r = o.Add<Runner>();
    o.SetActive(false);
    // `Forever()` only creates the coroutine; its body has not begun. When the start is refused,
    // no step is noted and no `Tracked` is ever made.
    TaskHandle h = r.StartTask(r.Forever());
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(r.steps.empty());
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_THAT(scene.log.Lines(), ElementsAre("A frame task of Sleeper was not started: the object is inactive"));
}

}  // namespace
}  // namespace sunbed::test
