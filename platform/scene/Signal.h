#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// Something that happened, told to whoever listens: a lower part of the game announces, a higher one
/// listens. Listeners that belong to a component are dropped once that component is destroyed, so a
/// listener never runs on a dead behaviour.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    /// Calls `handler` on each event while `owner` lives.
    void Listen(Component& owner, Handler handler) {
        listeners_.push_back({Ref<Component>(&owner), true, std::move(handler)});
    }
    /// Calls `handler` on each event for as long as the signal lives.
    void Listen(Handler handler) { listeners_.push_back({nullptr, false, std::move(handler)}); }
    void Send(Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
        const auto listeners = listeners_;  // a handler may add listeners
        for (const Listener& l : listeners)
            if (!l.owned || l.owner) l.handler(args...);
    }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Listener {
        Ref<Component> owner;
        bool owned;
        Handler handler;
    };
    std::vector<Listener> listeners_;
};

}  // namespace sunbed
