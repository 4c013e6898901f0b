#include "app/demo/DemoRiser.h"

#include "platform/core/Maths.h"

namespace sunbed {

Task DemoRiser::RiseCOR() {
    const glm::vec3 start = GetObject().LocalPosition();
    const glm::vec3 end = start + glm::vec3(0, height, 0);
    for (Elapsed e; !e.Reached(duration);) {
        e.t += Time().delta * Time().scale;
        GetObject().SetLocalPosition(Lerp(start, end, e.Progress(duration)));
        co_await NextFrame();
    }
    Log().Write(GetObject().Name() + " risen");
    co_await WaitSeconds(lifetime);
    GetScene().Destroy(GetObject());
}

}  // namespace sunbed
