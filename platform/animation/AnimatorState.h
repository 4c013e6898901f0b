#pragma once

// The data of an animation controller: its flags, its states and the transitions between them.
// Names refer to each other (a state's clip, a transition's states and flags); the animator
// resolves them when it is created.

#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace sunbed {

/// A named boolean flag and its starting value.
struct AnimatorFlag {
    std::string name;
    bool value = false;

    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("value", value);
    }
};

/// A state plays one clip ("" for none) and carries behaviours, by type name, told when it is entered.
struct AnimatorState {
    std::string name;
    std::string clip;
    std::vector<std::string> behaviours;

    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("clip", clip);
        r.Field("behaviours", behaviours);
    }
};

/// Holds when the flag has the given value.
struct AnimatorCondition {
    std::string flag;
    bool value = true;

    void Reflect(Reflector& r) {
        r.Field("flag", flag);
        r.Field("value", value);
    }
};

/// Leaves `from` ("*": any other state) for `to` once every condition holds and, with `atEnd`,
/// once the state's clip has played to its end.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;

    void Reflect(Reflector& r) {
        r.Field("from", from);
        r.Field("to", to);
        r.Field("conditions", conditions);
        r.Field("atEnd", atEnd);
    }
};

}  // namespace sunbed
