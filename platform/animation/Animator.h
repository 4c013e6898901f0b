#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationStateBehaviour.h"
#include "platform/animation/AnimatorState.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace sunbed {

class AnimationSystem;

/// The stable 32-bit key of an animation flag name (FNV-1a of its bytes), for behaviours that keep it.
constexpr int32_t FlagHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}
/// State names are keyed the same way as flags.
constexpr int32_t StateHash(std::string_view name) { return FlagHash(name); }

/// The animation controller of one animated object: named flags, states that play clips,
/// transitions on flag conditions, and behaviours told when their state is entered.
///
/// It runs after the frame tasks of each frame, while it is enabled and its object is active:
/// a started state or a transition shows its clip's first pose in the frame it happens, and each
/// later frame advances the clip by the time step times the time scale. Disabling keeps the state,
/// its time and the flags; the first evaluation enters the default state unless a state was started.
/// Track targets are resolved at creation, relative to the animated object.
///
/// Bones (the position, rotation and scale of targets whose objects, down to the leaves, hold no
/// components at creation) are posed only in frames that are drawn, or when the scene catches up (a
/// state dump): they feed nothing but the picture. Everything else a clip drives (the root, objects
/// with components, whether an object is active), its events and its state changes run in every frame.
class Animator : public Component {
    SUNBED_COMPONENT(Animator)

public:
    std::vector<AnimatorFlag> flags;
    std::string defaultState;  // "" for the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationClip> clips;

    void Reflect(Reflector& r) override;
    void Create() override;
    void WhenEnabled() override;

    /// Sets a flag by name or by its FlagHash; an unknown flag is logged and ignored.
    void SetFlag(std::string_view name, bool value);
    void SetFlag(int32_t hash, bool value);
    /// The flag's value; false for an unknown flag.
    bool GetFlag(std::string_view name) const;
    bool GetFlag(int32_t hash) const;

    /// Starts the state from its beginning at this frame's evaluation (or the next one while
    /// disabled); an unknown state is logged and ignored.
    void Play(std::string_view state);
    void Play(int32_t stateHash);

    /// The state being played ("" before the first evaluation).
    const std::string& CurrentState() const { return stateName_; }
    /// Seconds of clip time since the current state was entered.
    double StateTime() const { return elapsed_; }

private:
    friend class AnimationSystem;

    static constexpr int kAnyState = -1;
    static constexpr int kUnresolved = -2;

    struct Condition {
        int flag;
        bool value;
    };
    struct Transition {
        int from = kUnresolved;
        int to = kUnresolved;
        std::vector<Condition> conditions;
        bool atEnd = false;
    };
    struct State {
        int32_t hash = 0;
        int clip = -1;  // none
        std::vector<std::unique_ptr<AnimationStateBehaviour>> behaviours;
    };

    void Evaluate(double step);  // by the animation system, once per frame while live
    void Enter(int state);
    int TransitionTarget() const;
    bool AtEnd() const;
    void ShowPose(bool bones, bool others);
    void ShowBones();  // the pose last worked out, on the bones that were left for later
    void FireEvents();
    void SendEvent(const std::string& method);

    void PrepareFlags() const;
    void ResolveClips();
    void ResolveStates(const AnimationStateBehaviourRegistry* registry);
    void ResolveTransitions();
    int StateIndex(const std::string& name) const;
    int FlagIndex(int32_t hash) const;
    void Warn(const std::string& what) const;

    AnimationSystem* system_ = nullptr;
    bool listed_ = false;  // in the system's list of animators to evaluate
    // The flags are prepared on first use, which may come before creation (a sibling's creation step).
    mutable bool flagsReady_ = false;
    mutable std::vector<int32_t> flagHashes_;       // parallel to flagValues_
    mutable std::vector<AnimatorFlag> flagValues_;  // the flags as they are now
    std::vector<State> stateData_;                  // parallel to states
    std::vector<Transition> transitionData_;        // parallel to transitions
    std::vector<std::vector<int>> leaving_;         // per state, the transitions that may leave it, in order
    struct TrackTarget {
        Ref<Object> object;
        TrackMemo memo;
        bool bone = false;
    };
    std::vector<std::vector<TrackTarget>> targets_;  // per clip, per track
    int current_ = -1;
    int pending_ = -1;  // a started state, entered at the next evaluation
    double elapsed_ = 0.0;
    double shown_ = -1.0;  // the elapsed time of the last evaluation of this state; < 0 before the first
    std::string stateName_;
    bool bonesBehind_ = false;  // the bones do not show the current state's pose yet
};

}  // namespace sunbed
