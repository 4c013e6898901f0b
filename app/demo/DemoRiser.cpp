/*
 * Raises the object a little each frame in a task, then waits and destroys it.
 */
#include "app/demo/DemoRiser.h"

#include "platform/core/Maths.h"
#include "platform/core/Motion.h"

namespace sunbed {

Task DemoRiser::RiseCOR() {
    // Both ends are read once, so each frame's position is worked out afresh and no rounding adds
    // up.
    const glm::vec3 start = GetObject().LocalPosition();
    const glm::vec3 end = start + glm::vec3(0, height, 0);
    for (Motion m(duration, TimeBase::kGame); m.Advance(Time());) {
        GetObject().SetLocalPosition(Lerp(start, end, m.Progress()));
        co_await NextFrame();
    }
    Log().Write(GetObject().Name() + " risen");
    co_await WaitSeconds(lifetime);
    GetScene().Destroy(GetObject());
}

}  // namespace sunbed
