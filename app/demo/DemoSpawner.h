#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Clones a template at a steady pace, up to a limit (demo scene).
class DemoSpawner : public Behaviour {
    SUNBED_COMPONENT(DemoSpawner)
public:
    Ref<Object> itemTemplate;  ///< what to clone
    Ref<Object> parent;        ///< where clones go
    float interval = 1.0f;     ///< seconds between clones
    int32_t maxCount = 5;
    int32_t spawned = 0;
    TaskHandle spawnCOR;

    void Reflect(Reflector& r) override {
        r.Field("itemTemplate", itemTemplate);
        r.Field("parent", parent);
        r.Field("interval", interval);
        r.Field("maxCount", maxCount);
        r.State("spawned", spawned);
        r.State("spawnCOR", spawnCOR);
    }
    void FirstFrame() override;

private:
    Task SpawnCOR();
};

}  // namespace sunbed
