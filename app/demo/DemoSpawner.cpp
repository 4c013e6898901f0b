/*
 * Clones the template at intervals in a task begun on the first frame, until the limit is reached
 * or the template is unset.
 */
#include "app/demo/DemoSpawner.h"

namespace sunbed {

void DemoSpawner::FirstFrame() { spawnCOR = StartTask(SpawnCOR()); }

Task DemoSpawner::SpawnCOR() {
    while (spawned < maxCount && itemTemplate) {
        Object& clone = GetScene().Clone(*itemTemplate, parent.get());
        // Uses the count before it goes up: the first three clones are shifted by 0, 1.5 and 3
        // along x.
        clone.SetLocalPosition(clone.LocalPosition() + glm::vec3(1.5f * static_cast<float>(spawned), 0, 0));
        ++spawned;
        Log().Write("Spawned " + clone.Name() + " " + std::to_string(spawned));
        co_await WaitSeconds(interval);
    }
}

}  // namespace sunbed
