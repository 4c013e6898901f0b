/*
 * Reads the system clock in whole seconds, and lets a scene's own clock stand in for it where
 * there is one.
 */
#include "persistence/WallClock.h"

#include <chrono>

namespace sunbed {

int64_t WallClock::SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t WallClock::NowIn(const Scene& scene) {
    const WallClock* clock = scene.System<WallClock>();
    return clock ? clock->Now() : SystemNow();
}

}  // namespace sunbed
