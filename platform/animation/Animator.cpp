/*
 * Turns the names in the data into indices once, in Create, and then runs a state machine in
 * Evaluate: enter a requested or due state, or else advance the time, then show the pose and fire
 * the events passed. Play and SetFlag only leave a request or a value for a later Evaluate, so
 * they work from callbacks and before Create. Bone poses are put off in frames that are not drawn;
 * bonesBehind_ remembers this, and ShowBones makes up for it before the state changes.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <utility>

#include "platform/animation/AnimationSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sunbed {

namespace {
// The object at a child path such as "Body/Arm L", by repeated child lookup; "" is `from` itself.
Object* FindChild(Object& from, const std::string& path) {
    Object* at = &from;
    // "Body/Arm L" looks up "Body" (0 to 4), then "Arm L" (5 to 10), and ends with start at 11.
    // Without the clamp to the path's size, npos + 1 would wrap to 0 and start the path again.
    for (size_t start = 0; at && start < path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return at;
}

// Whether nothing below the object, itself included, takes part in the game but by its pose.
bool HoldsOnlyBones(const Object& object) {
    // One component anywhere below is enough for false: an arm whose hand carries a component is
    // posed in every evaluation, while the hand's bare fingers may wait.
    if (!object.Components().empty()) return false;
    for (const auto& child : object.Children())
        if (!HoldsOnlyBones(*child)) return false;
    return true;
}
}  // namespace

void Animator::Reflect(Reflector& r) {
    r.Field("flags", flags);
    r.Field("defaultState", defaultState);
    r.Field("states", states);
    r.Field("transitions", transitions);
    r.Field("clips", clips);
    r.State("state", stateName_);
    r.State("stateTime", elapsed_);
    r.State("flagValues", flagValues_);
}

// ----- creation: names in the data become indices and targets

void Animator::Create() {
    system_ = GetScene().System<AnimationSystem>();
    if (!system_) Warn("animation is not installed in this scene");
    PrepareFlags();
    ResolveClips();
    ResolveStates(system_ ? &system_->StateBehaviours() : nullptr);
    ResolveTransitions();
    if (states.empty() || pending_ >= 0) return;  // a state started before creation wins
    // Only noted here: the first Evaluate enters the state, so StateEnter runs in the frame and
    // not during creation.
    pending_ = defaultState.empty() ? 0 : StateIndex(defaultState);
    if (pending_ < 0) {
        Warn("no default state \"" + defaultState + "\"");
        pending_ = 0;
    }
}

void Animator::WhenEnabled() {
    // The system clears listed_ when it drops a switched-off animator, so one that goes off and on
    // between two frames is not listed twice.
    if (system_ && !listed_) system_->Add(*this);
}

void Animator::PrepareFlags() const {
    if (flagsReady_) return;
    // Set first, because FlagIndex below calls this method again and would otherwise recurse
    // without end. Running on first use lets flags be set before Create; a later call leaves their
    // values alone.
    flagsReady_ = true;
    flagValues_ = flags;
    flagHashes_.clear();
    for (const AnimatorFlag& f : flags) {
        const int32_t hash = FlagHash(f.name);
        // Only earlier flags have their hashes in the list yet, so a match is a true duplicate.
        // Lookups then find the first of the two.
        if (FlagIndex(hash) >= 0) Warn("two flags share the key of \"" + f.name + "\"");
        flagHashes_.push_back(hash);
    }
}

void Animator::ResolveClips() {
    targets_.assign(clips.size(), {});
    for (size_t c = 0; c < clips.size(); ++c) {
        const AnimationClip& clip = clips[c];
        if (!clip.EventsSorted()) Warn("the events of clip \"" + clip.name + "\" are not in time order");
        for (const AnimationTrack& track : clip.tracks) {
            Object* target = FindChild(GetObject(), track.path);
            if (!target) Warn("clip \"" + clip.name + "\" animates \"" + track.path + "\", which is not there");
            if (!track.Sorted()) {
                Warn("clip \"" + clip.name + "\" has keys out of time order on \"" + track.path + "\"");
                target = nullptr;
            }
            // Game code may read whether an object is active, so only poses are left for later.
            const bool bone = target && track.property != AnimatedProperty::Active && HoldsOnlyBones(*target);
            // A null target is stored too, since ShowPose uses one index for both the targets and
            // the clip's tracks.
            targets_[c].push_back({Ref<Object>(target), {}, bone});
        }
    }
}

void Animator::ResolveStates(const AnimationStateBehaviourRegistry* registry) {
    stateData_.clear();
    stateData_.resize(states.size());
    for (size_t s = 0; s < states.size(); ++s) {
        const AnimatorState& state = states[s];
        State& data = stateData_[s];
        data.hash = StateHash(state.name);
        for (size_t other = 0; other < s; ++other)
            if (stateData_[other].hash == data.hash) Warn("two states share the key of \"" + state.name + "\"");
        // The first clip of that name wins. A state left without a clip shows no pose, fires no
        // events and counts as ended at once.
        for (size_t c = 0; c < clips.size() && !state.clip.empty() && data.clip < 0; ++c)
            if (clips[c].name == state.clip) data.clip = static_cast<int>(c);
        if (!state.clip.empty() && data.clip < 0)
            Warn("state \"" + state.name + "\" plays clip \"" + state.clip + "\", which is not there");
        for (const std::string& type : state.behaviours) {
            auto behaviour = registry ? registry->Make(type) : nullptr;
            if (behaviour)
                data.behaviours.push_back(std::move(behaviour));
            else
                Warn("state \"" + state.name + "\" has an unknown behaviour type \"" + type + "\"");
        }
    }
}

void Animator::ResolveTransitions() {
    transitionData_.assign(transitions.size(), {});
    for (size_t t = 0; t < transitions.size(); ++t) {
        const AnimatorTransition& in = transitions[t];
        Transition out;
        out.from = in.from == "*" ? kAnyState : StateIndex(in.from);
        out.to = StateIndex(in.to);
        out.atEnd = in.atEnd;
        bool usable = out.from != kUnresolved && out.to != kUnresolved;
        for (const AnimatorCondition& c : in.conditions) {
            const int flag = FlagIndex(FlagHash(c.flag));
            if (flag < 0) Warn("a transition tests \"" + c.flag + "\", which is not a flag");
            usable = usable && flag >= 0;
            out.conditions.push_back({flag, c.value});
        }
        if (out.from == kUnresolved || out.to == kUnresolved)
            Warn("a transition from \"" + in.from + "\" to \"" + in.to + "\" names a state that is not there");
        // Transitions that cannot be used keep their slot, so indices here match those in the
        // data.
        if (usable) transitionData_[t] = std::move(out);
    }
    // Each frame asks only the transitions out of the current state.
    leaving_.assign(states.size(), {});
    // Going through the transitions on the outside keeps each state's list in data order, which
    // decides between two that hold. One from "*" is not listed under its own target: "*" to
    // "victory" would otherwise restart victory in each frame its flag stays set.
    for (size_t t = 0; t < transitionData_.size(); ++t) {
        const Transition& out = transitionData_[t];
        for (size_t s = 0; s < states.size(); ++s)
            if (out.from == static_cast<int>(s) || (out.from == kAnyState && out.to != static_cast<int>(s)))
                leaving_[s].push_back(static_cast<int>(t));
    }
}

int Animator::StateIndex(const std::string& name) const {
    for (size_t s = 0; s < states.size(); ++s)
        if (states[s].name == name) return static_cast<int>(s);
    return kUnresolved;
}

int Animator::FlagIndex(int32_t hash) const {
    PrepareFlags();
    for (size_t f = 0; f < flagHashes_.size(); ++f)
        if (flagHashes_[f] == hash) return static_cast<int>(f);
    return -1;
}

void Animator::Warn(const std::string& what) const {
    GetScene().log.Write("Animator of " + GetObject().Path() + ": " + what);
}

// ----- flags and states

void Animator::SetFlag(std::string_view name, bool value) {
    const int flag = FlagIndex(FlagHash(name));
    if (flag < 0)
        Warn("no flag \"" + std::string(name) + "\"");
    else
        flagValues_[flag].value = value;
}

void Animator::SetFlag(int32_t hash, bool value) {
    const int flag = FlagIndex(hash);
    if (flag < 0)
        Warn("no flag with the key " + std::to_string(hash));
    else
        flagValues_[flag].value = value;
}

bool Animator::GetFlag(std::string_view name) const { return GetFlag(FlagHash(name)); }

bool Animator::GetFlag(int32_t hash) const {
    const int flag = FlagIndex(hash);
    // An unknown flag reads as false without a warning, unlike in SetFlag.
    return flag >= 0 && flagValues_[flag].value;
}

void Animator::Play(std::string_view state) {
    const int index = StateIndex(std::string(state));
    if (index == kUnresolved)
        Warn("no state \"" + std::string(state) + "\"");
    else
        pending_ = index;
}

// Reads the names rather than the resolved states: a behaviour may start a state before the
// animator's creation step has run.
void Animator::Play(int32_t stateHash) {
    for (size_t s = 0; s < states.size(); ++s) {
        if (StateHash(states[s].name) == stateHash) {
            pending_ = static_cast<int>(s);
            return;
        }
    }
    Warn("no state with the key " + std::to_string(stateHash));
}

// ----- the frame

void Animator::Evaluate(double step) {
    // One branch runs per frame, so a state's first frame shows time 0: steps of 0.1 give 0, 0.1,
    // 0.2. The request is cleared before Enter, so that a state started by a StateEnter callback
    // is kept for the next frame.
    if (pending_ >= 0)
        Enter(std::exchange(pending_, -1));
    else if (current_ < 0)
        return;
    else if (const int next = TransitionTarget(); next >= 0)
        Enter(next);
    else
        elapsed_ += step;
    if (!IsActiveAndEnabled()) return;  // an enter callback switched the animation off
    const bool drawn = GetScene().rendering;
    ShowPose(drawn, true);
    bonesBehind_ = !drawn;
    FireEvents();
}

void Animator::Enter(int state) {
    // This reads current_ and elapsed_, so it must come before both change.
    ShowBones();  // what the state leaving showed last stays on the bones its successor leaves alone
    current_ = state;
    elapsed_ = 0.0;
    // Below 0 by more than the tolerance, so that an event at time 0 counts as not yet reached and
    // fires on the first evaluation.
    shown_ = -1.0;
    stateName_ = states[state].name;
    // Called last, so that a behaviour finds the animator already in the new state.
    for (auto& behaviour : stateData_[state].behaviours) behaviour->StateEnter(*this);
}

int Animator::TransitionTarget() const {
    for (const int index : leaving_[current_]) {
        const Transition& t = transitionData_[index];
        bool holds = true;
        // The flag index needs no check, as ResolveTransitions keeps only transitions whose flags
        // were all found. With no conditions, holds stays true.
        for (const Condition& c : t.conditions) holds = holds && flagValues_[c.flag].value == c.value;
        if (holds && (!t.atEnd || AtEnd())) return t.to;  // the flags first: they are cheaper to read
    }
    return -1;
}

bool Animator::AtEnd() const {
    const int clip = stateData_[current_].clip;
    // elapsed_ is not wrapped for a looping clip, so from the end of its first pass this stays
    // true. With a duration of 1, 0.99995 already counts as the end.
    return clip < 0 || elapsed_ >= clips[clip].Duration() - kAnimationTolerance;
}

void Animator::ShowPose(bool bones, bool others) {
    const int c = stateData_[current_].clip;
    if (c < 0) return;
    const AnimationClip& clip = clips[c];
    const float time = clip.LocalTime(elapsed_);
    std::vector<TrackTarget>& targets = targets_[c];  // parallel to clip.tracks
    for (size_t i = 0; i < targets.size(); ++i) {
        Object* object = targets[i].object.get();
        if (object && (targets[i].bone ? bones : others)) clip.tracks[i].Apply(*object, time, targets[i].memo);
    }
}

// Sampling is a function of the clip time alone, so the bones show late exactly what they would have
// shown at the last evaluation.
void Animator::ShowBones() {
    // The flag is cleared as it is read, so repeated calls cost nothing until another undrawn
    // frame.
    if (std::exchange(bonesBehind_, false) && current_ >= 0) ShowPose(true, false);
}

// Sends the events after shown_ and up to elapsed_: going from 0.4 to 0.5 fires one at 0.5, and
// the next frame starts from 0.5 and does not repeat it. A receiver that calls Play changes only
// pending_, so the clip stays the same throughout.
void Animator::FireEvents() {
    const int c = stateData_[current_].clip;
    if (c >= 0) {
        // The pose or a receiver may switch the animation off: later events then go nowhere.
        clips[c].ForEachEventReached(shown_, elapsed_, [this](const ClipEvent& e) {
            if (!IsActiveAndEnabled()) return false;
            SendEvent(e.method);
            return true;
        });
    }
    // Moves on even when the loop stopped early, so events skipped while switched off are not sent
    // later.
    shown_ = elapsed_;
}

void Animator::SendEvent(const std::string& method) {
    const auto components = GetObject().Components();  // a receiver may add or remove components
    bool received = false;
    // The call stands left of the ||, so every component gets the event even after one has taken
    // it; the other way round, the first receiver would silence the rest.
    for (auto& c : components) received = c->AnimationEvent(method) || received;
    if (!received) Warn("animation event \"" + method + "\" has no receiver");
}

}  // namespace sunbed
