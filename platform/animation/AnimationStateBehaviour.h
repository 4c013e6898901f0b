#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sunbed {

class Animator;

/// A behaviour attached to a state of an animation controller, by type name in the controller's
/// data. Each animator makes its own instances when it is created; game code derives from this.
class AnimationStateBehaviour {
public:
    virtual ~AnimationStateBehaviour() = default;
    /// The registered type name, as written in a state's "behaviours".
    virtual const char* TypeName() const = 0;
    /// The animator has entered the state, by a transition or by being started.
    virtual void StateEnter(Animator& /*animator*/) {}
};

/// Declares the type name of a state behaviour class; put it in the class body.
#define SUNBED_STATE_BEHAVIOUR(Type)                            \
public:                                                         \
    static constexpr const char* kTypeName = #Type;             \
    const char* TypeName() const override { return kTypeName; } \
                                                                \
private:

/// The state behaviour types that controller data may name.
class AnimationStateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<AnimationStateBehaviour>()>;

    template <class T>
    void Add() {
        factories_[T::kTypeName] = [] { return std::make_unique<T>(); };
    }
    /// A new behaviour of that type, or null for an unknown name.
    std::unique_ptr<AnimationStateBehaviour> Make(const std::string& typeName) const {
        auto it = factories_.find(typeName);
        return it == factories_.end() ? nullptr : it->second();
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace sunbed
