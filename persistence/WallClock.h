#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Scene.h"

namespace sunbed {

/// The time of day as the save records it, in whole seconds since 1970 (UTC). The program gives a
/// fixed start for tests, so that a test never depends on how long a run takes between two launches;
/// without one it reads the system's clock.
class WallClock : public SceneSystem {
public:
    explicit WallClock(std::function<int64_t()> now) : now_(std::move(now)) {}

    int64_t Now() const { return now_(); }

    /// The system's clock.
    static int64_t SystemNow();
    /// The clock of a scene that has none of its own: the system's.
    static int64_t NowIn(const Scene& scene);

private:
    std::function<int64_t()> now_;
};

}  // namespace sunbed
