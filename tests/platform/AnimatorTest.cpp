/*
 * Runs animators frame by frame at a fixed step and checks poses, events, states and log lines
 * against frame counts worked out by hand. Controller data comes from JSON text, is loaded into an
 * animator and takes effect once that animator is attached to an object in a scene. Tests then set
 * flags or start states between frames, and the next frame acts on them. The last fixture plays
 * the same script in a drawn and an undrawn scene and compares the two. Most checks rest on one
 * count: the frame that enters a state shows clip time 0, so n frames later shows n/60 s.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Maths.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/StateDump.h"

using namespace sunbed;

namespace {

// With this step 15 frames make 0.25 s and 30 frames 0.5 s, the times at which the clips below
// have their keys and events.
constexpr float kStep = 1.0f / 60.0f;

// Drops any reference to another object that the loader asks to have resolved. That is enough for
// an animator loaded on its own, without a scene file whose objects could be looked up.
class NoReferences : public LoadContext {
public:
    void ResolveLater(std::string, std::string, std::function<std::string(Object*)>) override {}
};

// Records the animation events it exposes, with the frame each one came in.
class EventLog : public Behaviour {
    SUNBED_COMPONENT(EventLog)

public:
    std::vector<std::pair<std::string, int64_t>> calls;
    std::function<void()> onLanded;

    bool AnimationEvent(const std::string& method) override {
        // Returning false tells the animator that this component does not handle the method. The
        // faulty data test relies on it: its "Wave" event ends up logged as having no receiver.
        if (method != "Landed" && method != "Tick") return false;
        calls.emplace_back(method, GetScene().clock.frame);
        // The call is recorded before the hook runs, so the count already includes this event if
        // the hook looks at it or changes the animator.
        if (method == "Landed" && onLanded) onLanded();
        return true;
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (auto& c : calls) n += c.first == method;
        return n;
    }
};

// Clears "Victory" on entry, as the visitors' victory state does.
class ClearVictory : public AnimationStateBehaviour {
    SUNBED_STATE_BEHAVIOUR(ClearVictory)

public:
    // Static because the behaviour is registered by type and the tests hold no instance to ask.
    // The count is therefore shared by all tests in the process, and the fixture sets it back to
    // zero.
    static inline int entries = 0;
    void StateEnter(Animator& animator) override {
        ++entries;
        // Without this the flag would stay set, and the "*" transition would start the cheer again
        // as soon as it had gone back to idle.
        animator.SetFlag("Victory", false);
    }
};

// Holds one scene with animation installed, and one figure once Figure() has been called. Tests
// that need a fresh scene for each case build their own and use just the static Load().
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        scene.rendering = true;  // drawn frames: every track shows in the frame it is evaluated
        // The behaviour has to be registered before an animator naming it is created, or the name
        // is logged as an unknown type and the state runs without it.
        InstallAnimation(scene, registry).StateBehaviours().Add<ClearVictory>();
        ClearVictory::entries = 0;
    }

    // An animated object "Figure" with a child "Body/Arm L", its animator loaded from JSON.
    Animator& Figure(const std::string& json, bool withEvents = true) {
        figure = &scene.CreateObject("Figure");
        arm = &scene.CreateObject("Arm L", &scene.CreateObject("Body", figure));
        if (withEvents) events = &figure->Add<EventLog>();
        auto animator = std::make_shared<Animator>();
        // The data is loaded before the animator is attached, so the states, clips and flags are
        // there when it is created and looks up its tracks' paths.
        Load(*animator, json);
        figure->Attach(animator);
        return *animator;
    }
    // Static so that tests with their own scene, and the nested struct of the last fixture, can
    // call it without a fixture object. The "/animator" prefix is where the pointers in field
    // errors start.
    static void Load(Animator& animator, const std::string& json) {
        NoReferences none;
        LoadFields([&](Reflector& r) { animator.Reflect(r); }, Json::parse(json), none, "/animator");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Frame(kStep);
    }
    // Matches part of a line, so tests can name the fault without repeating the whole message.
    bool Logged(const std::string& part) const {
        for (auto& line : scene.log.Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    Scene scene;
    ComponentRegistry registry;
    // These three point at things the scene owns. They stay null until Figure() is called, and
    // events also stays null when it is called without events.
    Object* figure = nullptr;
    Object* arm = nullptr;
    EventLog* events = nullptr;
};

// The mattress's appearing clip: a non-looping clip whose event at its end hands over to the station.
const char* kAppear = R"({
  "defaultState": "Idle",
  "states": [{"name": "Idle"}, {"name": "MatrassAppear", "clip": "Appear"}],
  "clips": [{"name": "Appear", "tracks": [
      {"path": "Body", "property": "scale", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 1, 1]}]}],
    "events": [{"time": 0.5, "method": "Landed"}]}]
})";

// A figure that walks while "IsWalking" is set and cheers once on "Victory".
const char* kFigure = R"({
  "flags": [{"name": "IsWalking"}, {"name": "Victory"}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
             {"name": "victory", "clip": "Cheer", "behaviours": ["ClearVictory"]}],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"flag": "IsWalking"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"flag": "IsWalking", "value": false}]},
    {"from": "*", "to": "victory", "conditions": [{"flag": "Victory"}]},
    {"from": "victory", "to": "Idle", "atEnd": true}],
  "clips": [
    {"name": "Idle", "loop": true, "length": 1, "tracks": [
      {"path": "Body/Arm L", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "Walk", "loop": true, "tracks": [
      {"path": "Body/Arm L", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [60, 0, 0]}]},
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}],
     "events": [{"time": 0.25, "method": "Tick"}]},
    {"name": "Cheer", "length": 0.5, "tracks": [
      {"path": "Body", "property": "active", "keys": [{"time": 0, "active": false}, {"time": 0.25, "active": true}]}]}]
})";

TEST_F(AnimatorTest, AnEventAtTheEndOfANonLoopingClipFiresOnceInTheFrameThatReachesIt) {
    Animator& animator = Figure(kAppear);
    Run(1);
    animator.Play("MatrassAppear");  // in frame 1: clip time 0 shows in frame 1, 0.5 s later is frame 31
    Run(30);
    // Frames 1 to 30 have been run since Play(), so the clip stands at 29/60 s, one step short of
    // the event.
    EXPECT_EQ(events->Count("Landed"), 0);
    Run(1);
    ASSERT_EQ(events->Count("Landed"), 1);
    EXPECT_EQ(events->calls[0].second, 31);
    // Two more seconds at the clip's end: the time is held there, and reaching the end must not
    // count again in each later frame.
    Run(120);
    EXPECT_EQ(events->Count("Landed"), 1);
    EXPECT_EQ(figure->Find("Body")->LocalScale(), glm::vec3(1.0f));
}

TEST_F(AnimatorTest, StartingAStateAgainReplaysItFromItsBeginning) {
    Animator& animator = Figure(kAppear);
    animator.Play("MatrassAppear");
    Run(40);
    // The clip reached its end in frame 30 and has been held since. Starting the state by key must
    // work like starting it by name and must not be ignored because the state is already current.
    animator.Play(StateHash("MatrassAppear"));
    Run(1);
    EXPECT_NEAR(figure->Find("Body")->LocalScale().x, 0.0f, 1e-6f);
    EXPECT_EQ(animator.StateTime(), 0.0);
    // Frame 40 showed clip time 0, so these 30 frames end at 0.5 s in frame 70, where the second
    // event is due.
    Run(30);
    EXPECT_EQ(events->Count("Landed"), 2);
}

TEST_F(AnimatorTest, AnEventReceiverMayStartTheNextStateAndSwitchTheAnimationOff) {
    Animator& animator = Figure(kAppear);
    // Both calls come from inside the animator's own evaluation. Play() just leaves a request for
    // the next evaluation, and switching off puts that evaluation off, so the request has to
    // outlast the disabled time.
    events->onLanded = [&] {
        animator.Play("Idle");
        animator.SetEnabled(false);
    };
    animator.Play("MatrassAppear");
    Run(40);
    EXPECT_EQ(animator.CurrentState(), "MatrassAppear");  // switched off before the next evaluation
    animator.SetEnabled(true);
    Run(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(events->Count("Landed"), 1);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndTimeUntilEnabledAgain) {
    Animator& animator = Figure(kAppear);
    animator.Play("MatrassAppear");
    Run(16);  // frames 0..15: clip time 0.25
    animator.SetEnabled(false);
    // A second passes while disabled. Were it counted, the clip would be past its end and the
    // event would fire on enabling. Instead the clip goes on from 0.25 s, and 15 more frames bring
    // it to 0.5 s.
    Run(60);
    EXPECT_NEAR(figure->Find("Body")->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(events->Count("Landed"), 0);
    animator.SetEnabled(true);
    Run(15);
    EXPECT_EQ(events->Count("Landed"), 1);
}

TEST_F(AnimatorTest, AFlagChangeTriggersItsTransitionInTheSameFrame) {
    // Each case sets and clears the flag through one of the two overloads, by name or by hashed
    // key, and must lead to the same states.
    struct Case {
        const char* how;
        std::function<void(Animator&)> start, stop;
    };
    const Case cases[] = {
        {"by name", [](Animator& a) { a.SetFlag("IsWalking", true); },
         [](Animator& a) { a.SetFlag("IsWalking", false); }},
        {"by key", [](Animator& a) { a.SetFlag(FlagHash("IsWalking"), true); },
         [](Animator& a) { a.SetFlag(FlagHash("IsWalking"), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A scene for each case makes both start in "Idle" at frame 0, with no flag left over from
        // the case before.
        Scene local;
        ComponentRegistry r;
        InstallAnimation(local, r);
        Object& o = local.CreateObject("Figure");
        local.CreateObject("Arm L", &local.CreateObject("Body", &o));
        auto animator = std::make_shared<Animator>();
        Load(*animator, kFigure);
        o.Attach(animator);
        local.Frame(kStep);
        EXPECT_EQ(animator->CurrentState(), "Idle");
        c.start(*animator);
        EXPECT_TRUE(animator->GetFlag("IsWalking"));
        local.Frame(kStep);
        EXPECT_EQ(animator->CurrentState(), "Walk");
        // The frame that takes the transition shows the new state at time 0; the time step is not
        // added to it until the next frame.
        EXPECT_EQ(animator->StateTime(), 0.0);
        for (int i = 0; i < 15; ++i) local.Frame(kStep);  // a quarter of the way through the walk
        // The walk raises the figure from 0 to 1 over 0.5 s, so 0.25 s in it stands at 0.5.
        EXPECT_NEAR(o.LocalPosition().y, 0.5f, 1e-4f);
        c.stop(*animator);
        local.Frame(kStep);
        EXPECT_EQ(animator->CurrentState(), "Idle");
    }
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOncePerPassInTheFramesThatReachThem) {
    struct Case {
        const char* time;
        std::vector<int64_t> frames;  // the state is entered in frame 0 and plays 2 s
    };
    // A pass lasts 0.5 s, or 30 frames, so each event repeats every 30 frames from its first. An
    // event at time 0 also fires in the frame that enters the state, while one at 0.5 has to wait
    // for the first pass to end.
    const Case cases[] = {
        {"0", {0, 30, 60, 90, 120}},
        {"0.25", {15, 45, 75, 105}},
        {"0.5", {30, 60, 90, 120}},  // the end of one pass is the start of the next: once, not twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Scene local;
        ComponentRegistry r;
        InstallAnimation(local, r);
        Object& o = local.CreateObject("Bouncer");
        EventLog& log = o.Add<EventLog>();
        auto animator = std::make_shared<Animator>();
        // The event's time is spliced in as text. The data names no default state, so the animator
        // starts in its first one, "Bounce", in frame 0.
        Load(*animator, std::string(R"({"states": [{"name": "Bounce", "clip": "Bounce"}], "clips": [{"name": "Bounce",
            "loop": true, "length": 0.5, "events": [{"method": "Tick", "time": )") +
                            c.time + "}]}]}");
        o.Attach(animator);
        // Runs 121 frames, 0 to 120, so that the frame standing at exactly 2 s is included.
        for (int i = 0; i <= 120; ++i) local.Frame(kStep);
        std::vector<int64_t> frames;
        for (auto& call : log.calls) frames.push_back(call.second);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(AnimatorTest, AStateBehaviourRunsOnEveryEntryOfItsState) {
    Animator& animator = Figure(kFigure);
    Run(1);
    animator.SetFlag("Victory", true);
    Run(1);
    EXPECT_EQ(animator.CurrentState(), "victory");
    EXPECT_EQ(ClearVictory::entries, 1);
    EXPECT_FALSE(animator.GetFlag("Victory"));  // so the any-state transition does not fire again
    // The cheer's first key hides the body at time 0, and the value holds without blending until
    // the key at 0.25 s, 15 frames later, shows it again.
    EXPECT_FALSE(figure->Find("Body")->ActiveSelf());
    Run(15);
    EXPECT_TRUE(figure->Find("Body")->ActiveSelf());
    Run(15);
    EXPECT_EQ(animator.CurrentState(), "victory");  // showing the cheer's end
    // An "atEnd" transition waits until the clip's last moment has been shown: the cheer stands at
    // 0.5 s in one frame and gives way to idle in the next.
    Run(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.Play("victory");
    Run(1);
    // Play() bypasses the transitions, yet entering the state this way runs its behaviour too.
    EXPECT_EQ(ClearVictory::entries, 2);
}

TEST_F(AnimatorTest, AnAnyStateTransitionDoesNotReenterItsOwnTarget) {
    Animator& animator = Figure(kFigure);
    Run(1);
    animator.SetFlag("Victory", true);
    Run(1);
    // The behaviour cleared the flag on entry and does not run again while the state lasts, so
    // from here on the "*" transition's condition is met in every frame.
    animator.SetFlag("Victory", true);  // still set while the cheer plays
    Run(10);
    EXPECT_EQ(ClearVictory::entries, 1);
    // A restart would have set the time back to 0; 10 steps show that the cheer played on
    // undisturbed.
    EXPECT_NEAR(animator.StateTime(), 10 * kStep, 1e-6);
}

TEST_F(AnimatorTest, TracksInterpolateLocalPropertiesOfChildPaths) {
    Figure(kFigure);
    figure->Get<Animator>()->SetFlag("IsWalking", true);
    // Half of the way from 0 to 60 degrees is 30, and half of the rise from 0 to 1 is 0.5. The
    // flag was set before frame 0, but that frame still shows the default state.
    Run(2 + 15);  // 0.25 s into the walk, which entered in frame 1
    const glm::quat expected = EulerToQuat({30.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Angle(arm->LocalRotation(), expected), 0.0f, 0.05f);
    EXPECT_NEAR(figure->LocalPosition().y, 0.5f, 1e-4f);
    // 15 and 45 frames make 60, or 1 s since the walk began, which is two passes of 0.5 s.
    Run(15 + 30);  // two whole passes: the loop shows its first pose again
    EXPECT_NEAR(figure->LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(Angle(arm->LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.05f);
}

// A held rotation is written again each frame, even when its quaternion is not worked out again.
TEST_F(AnimatorTest, AHeldRotationTurnsBackWhateverTurnedItMeanwhile) {
    Figure(kFigure);  // idle: the arm held at no turn
    Run(2);
    arm->SetLocalRotation(EulerToQuat({0.0f, 45.0f, 0.0f}));
    Run(1);
    // The idle clip has a single key, so its value is the same in each frame. Skipping the write
    // because nothing changed would leave the 45 degree turn in place.
    EXPECT_EQ(arm->LocalRotation(), EulerToQuat({0.0f, 0.0f, 0.0f}));
}

TEST_F(AnimatorTest, TheClipAdvancesByTheScaledTimeStep) {
    Animator& animator = Figure(kAppear);
    scene.clock.scale = 0.5f;
    animator.Play("MatrassAppear");
    // At half speed a frame adds 1/120 s. The 30 frames after the first give 0.25 s, half of the
    // growth, and the next 30 bring the clip to its event at 0.5 s.
    Run(31);
    EXPECT_NEAR(figure->Find("Body")->LocalScale().x, 0.5f, 1e-4f);
    Run(30);
    EXPECT_EQ(events->Count("Landed"), 1);
}

// A sibling behaviour's creation step may set flags and start states before the animator is created.
TEST_F(AnimatorTest, FlagsAndStatesSetBeforeCreationHold) {
    Object& holder = scene.CreateObject("Holder");
    // An inactive parent keeps the animator from being created when it is attached, so the calls
    // below reach it before its creation. Activating the parent then creates it.
    holder.SetActive(false);
    Object& o = scene.CreateObject("Figure", &holder);
    scene.CreateObject("Arm L", &scene.CreateObject("Body", &o));
    auto animator = std::make_shared<Animator>();
    Load(*animator, kFigure);
    o.Attach(animator);
    animator->Play(StateHash("victory"));
    animator->SetFlag("IsWalking", true);
    holder.SetActive(true);
    Run(1);
    // The requested state wins over the default one, and "IsWalking" has no effect yet because no
    // transition leads from "victory" to "Walk".
    EXPECT_EQ(animator->CurrentState(), "victory");
    // The cheer reaches 0.5 s in frame 30 and goes to idle in frame 31. The flag set before
    // creation is still there, but the step on to "Walk" takes another frame: one transition is
    // taken per frame.
    Run(31);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_EQ(scene.log.Lines().size(), 0u);
}

TEST_F(AnimatorTest, ClonesAnimateTheirOwnChildren) {
    // Each clone must find "Body/Arm L" below itself. Tracks still bound to the template's
    // children, or flags shared between clones, would move the wrong figure or both.
    Object& templ = scene.CreateTemplate("Bot");
    Object& body = scene.CreateObject("Body", &templ);
    scene.CreateObject("Arm L", &body);
    auto animator = std::make_shared<Animator>();
    Load(*animator, kFigure);
    templ.Attach(animator);
    Object& a = scene.Clone(templ);
    Object& b = scene.Clone(templ);
    a.Get<Animator>()->SetFlag("IsWalking", true);
    Run(2 + 15);
    EXPECT_NEAR(a.LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(b.LocalPosition().y, 0.0f);
    EXPECT_EQ(templ.LocalPosition().y, 0.0f);
    EXPECT_EQ(b.Get<Animator>()->CurrentState(), "Idle");
    // The arm should be near 30 degrees; more than 20 is enough to show that the clone's own arm
    // was turned.
    EXPECT_GT(Angle(a.Find("Body")->Find("Arm L")->LocalRotation(), glm::quat(1, 0, 0, 0)), 20.0f);
}

TEST_F(AnimatorTest, FaultyControllerDataIsLoggedAndLeftOut) {
    // Each fault costs just the part it is in. The transition with an unknown flag is dropped as a
    // whole; dropping the condition alone would let it fire at once and leave "Idle".
    Animator& animator = Figure(R"({
      "flags": [{"name": "IsWalking"}],
      "defaultState": "Sleep",
      "states": [{"name": "Idle", "clip": "Nothing", "behaviours": ["Unknown"]}, {"name": "Walk", "clip": "Walk"}],
      "transitions": [{"from": "Idle", "to": "Run"}, {"from": "Idle", "to": "Walk", "conditions": [{"flag": "IsRunning"}]}],
      "clips": [{"name": "Walk", "tracks": [{"path": "Leg", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}],
                 "events": [{"time": 0, "method": "Wave"}]}]
    })");
    animator.Play("Jump");
    animator.SetFlag(FlagHash("IsRunning"), true);
    Run(5);
    EXPECT_EQ(animator.CurrentState(), "Idle");  // the first state, and no usable transition left it
    animator.Play("Walk");
    Run(1);
    for (const char* line : {"no default state \"Sleep\"", "clip \"Nothing\", which is not there",
                             "unknown behaviour type \"Unknown\"", "names a state that is not there",
                             "\"IsRunning\", which is not a flag", "animates \"Leg\", which is not there",
                             "no state \"Jump\"", "no flag with the key", "event \"Wave\" has no receiver"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(AnimatorTest, ControllerDataLoadsFromSceneJsonAndRejectsUnknownProperties) {
    Animator loaded;
    Load(loaded, kFigure);
    ASSERT_EQ(loaded.clips.size(), 3u);
    EXPECT_EQ(loaded.clips[1].tracks[0].property, AnimatedProperty::Rotation);
    EXPECT_EQ(loaded.clips[1].tracks[0].path, "Body/Arm L");
    // "Walk" gives no length, so its duration comes from its last key, at 0.5 s.
    EXPECT_EQ(loaded.clips[1].Duration(), 0.5f);
    EXPECT_TRUE(loaded.transitions[3].atEnd);
    EXPECT_EQ(loaded.states[2].behaviours, std::vector<std::string>{"ClearVictory"});
    // The property is written back as the word it was read from, so dumped data can be read like
    // the original JSON.
    EXPECT_EQ(DumpFields([&](Reflector& r) { loaded.Reflect(r); })["clips"][2]["tracks"][0]["property"], "active");

    Animator faulty;
    try {
        Load(faulty, R"({"clips": [{"name": "A", "tracks": [{"property": "colour"}]}]})");
        FAIL() << "an unknown property loaded";
    } catch (const FieldError& e) {
        // The error's pointer leads through the array indexes to the faulty value itself, so a
        // mistake can be found in a large scene file.
        EXPECT_EQ(e.pointer, "/animator/clips/0/tracks/0/property");
    }
}

// A mattress for sale: its appearing clip shows the inactive place zone, which runs its creation
// step then, and hands over to the station by an event at the clip's end.
TEST_F(AnimatorTest, AnAnimatorFromASceneFileShowsObjectsAndCallsItsBehaviours) {
    registry.Add<EventLog>();
    SceneLoader(scene, registry)
        .Load(Json::parse(R"({"objects": [{
      "name": "Matrass", "components": [{"type": "EventLog"}, {"type": "Animator",
        "states": [{"name": "ForSale"}, {"name": "MatrassAppear", "clip": "Appear"}],
        "clips": [{"name": "Appear", "length": 1, "events": [{"time": 1, "method": "Landed"}], "tracks": [
          {"path": "Place Zone", "property": "active", "keys": [{"time": 0, "active": false}, {"time": 0.5, "active": true}]}]}]}],
      "children": [{"name": "Place Zone", "active": false, "components": [{"type": "EventLog"}]}]}]})"),
              "matrass.json");
    Object& matrass = *scene.Find("Matrass");
    Object& zone = *matrass.Find("Place Zone");
    Run(1);
    EXPECT_FALSE(zone.ActiveSelf());  // "ForSale" plays no clip
    matrass.Get<Animator>()->Play("MatrassAppear");
    // Play() came after frame 0, so these frames end at clip time 29/60 s; the next one reaches
    // the 0.5 s key that shows the zone.
    Run(30);
    EXPECT_FALSE(zone.ActiveSelf());
    Run(1);
    EXPECT_TRUE(zone.ActiveSelf());
    // The zone was inactive from loading on, so its component is first enabled by the track's
    // change of the object's state.
    EXPECT_TRUE(zone.Get<EventLog>()->IsActiveAndEnabled());
    Run(30);
    EXPECT_EQ(matrass.Get<EventLog>()->Count("Landed"), 1);
    EXPECT_EQ(zone.Get<EventLog>()->Count("Landed"), 0);  // events go to the animated object only
}

TEST(FlagHash, IsAStableThirtyTwoBitKey) {
    static_assert(FlagHash("a") == static_cast<int32_t>(0xe40c292cu));  // FNV-1a, usable at compile time
    EXPECT_EQ(FlagHash(""), static_cast<int32_t>(2166136261u));
    // States and flags share one hash, and a text literal and a std::string give the same key, so
    // keys made at compile time match names read from data.
    EXPECT_EQ(StateHash("MatrassPlace"), FlagHash(std::string("MatrassPlace")));
    EXPECT_NE(FlagHash("IsWalking"), FlagHash("IsRunning"));
}

}  // namespace

// Bones are posed only in drawn frames and when the scene catches up; everything else runs in every frame.
class UndrawnBonesTest : public AnimatorTest {
protected:
    // One complete scene with its own figure, so that a drawn and an undrawn one can run side by
    // side. The name hides the inherited Run(int), and Frames() takes its place here.
    struct Run {
        Scene scene;
        ComponentRegistry registry;
        Object* figure = nullptr;
        Object* body = nullptr;
        Object* arm = nullptr;
        Animator* animator = nullptr;
        EventLog* events = nullptr;

        explicit Run(bool drawn) {
            scene.rendering = drawn;
            InstallAnimation(scene, registry).StateBehaviours().Add<ClearVictory>();
            figure = &scene.CreateObject("Figure");
            body = &scene.CreateObject("Body", figure);
            arm = &scene.CreateObject("Arm L", body);
            events = &figure->Add<EventLog>();
            auto made = std::make_shared<Animator>();
            Load(*made, kFigure);
            figure->Attach(made);
            // The figure shares ownership of the animator, so this pointer stays good after the
            // local one is gone.
            animator = made.get();
        }
        void Frames(int n) {
            for (int i = 0; i < n; ++i) scene.Frame(kStep);
        }
    };
    // Stricter than comparing values: even 0 and -0 differ, so the later posing has to end in the
    // very same floats.
    static bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(UndrawnBonesTest, BonesLeftForLaterShowOnCatchingUpExactlyWhatDrawnFramesShow) {
    struct Case {
        const char* what;
        std::function<void(Run&)> play;
    };
    const Case cases[] = {
        {"walking, then a state that leaves the arm alone",
         [](Run& r) {
             // The walk is entered in frame 1, so frame 20 shows it at 19/60 s with the arm at 38
             // degrees. The cheer has no track for the arm, so a scene catching up during it still
             // owes the arm its last walking pose.
             r.animator->SetFlag("IsWalking", true);
             r.Frames(20);
             r.animator->SetFlag("Victory", true);
             r.Frames(10);
         }},
        {"switched off mid-walk",
         [](Run& r) {
             r.animator->SetFlag("IsWalking", true);
             r.Frames(17);
             // The animator stops at 16/60 s, an arm turn of 32 degrees. Catching up has to show
             // that pose although the animator is no longer running.
             r.animator->SetEnabled(false);
             r.Frames(10);
         }},
        {"its object switched off mid-walk",
         [](Run& r) {
             r.animator->SetFlag("IsWalking", true);
             r.Frames(23);
             r.figure->SetActive(false);
             r.Frames(5);
         }},
        {"walking on",
         [](Run& r) {
             r.animator->SetFlag("IsWalking", true);
             // Ends at 39/60 s, in the second pass: 0.15 s into the clip, an arm turn of 18
             // degrees.
             r.Frames(40);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run drawn(true), undrawn(false);
        drawn.Frames(1);
        undrawn.Frames(1);
        c.play(drawn);
        c.play(undrawn);
        // This comes before the comparisons of single bones, because dumping the state makes the
        // undrawn scene catch up; until then its arm may still hold an old pose.
        EXPECT_EQ(DumpState(undrawn.scene)["objects"], DumpState(drawn.scene)["objects"]);
        EXPECT_TRUE(SameBits(undrawn.arm->LocalRotation(), drawn.arm->LocalRotation()));
        EXPECT_EQ(undrawn.body->ActiveSelf(), drawn.body->ActiveSelf());
    }
}

TEST_F(UndrawnBonesTest, UndrawnFramesRunRootMotionEventsAndStatesButLeaveTheBones) {
    Run r(false);
    r.Frames(1);
    r.animator->SetFlag("IsWalking", true);
    r.Frames(16);  // entered, then a quarter of the way through the walk
    EXPECT_EQ(r.animator->CurrentState(), "Walk");
    // The event lies at 0.25 s, the very time this frame reaches, so it has fired once although
    // nothing was drawn.
    EXPECT_EQ(r.events->Count("Tick"), 1);
    EXPECT_NEAR(r.figure->LocalPosition().y, 0.5f, 1e-3f);  // the root has components: it moves every frame
    // Still exactly the turn it was created with: the bone has not been written at all, where a
    // drawn scene would show it at 30 degrees by now.
    EXPECT_EQ(r.arm->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    r.scene.CatchUp();
    EXPECT_NEAR(glm::degrees(glm::angle(r.arm->LocalRotation())), 30.0f, 0.1f);
}
