#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Relays the game's progression milestones to the analytics service: every completed purchase's event.
class Analytics : public Behaviour {
    SUNBED_COMPONENT(Analytics)

public:
    static inline Ref<Analytics> s;  ///< the single instance

    void Create() override;
    /// Sends one completed progression event named `level`.
    void LevelComplete(const std::string& level);
};

}  // namespace sunbed
