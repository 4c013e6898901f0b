#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Rises over a given time from where it was cloned, then destroys its object (demo scene).
class DemoRiser : public Behaviour {
    SUNBED_COMPONENT(DemoRiser)
public:
    float height = 2.0f;
    float duration = 0.4f;
    float lifetime = 3.0f;  ///< seconds from the end of the rise to the destroy

    void Reflect(Reflector& r) override {
        r.Field("height", height);
        r.Field("duration", duration);
        r.Field("lifetime", lifetime);
    }
    void Create() override { StartTask(RiseCOR()); }

private:
    Task RiseCOR();
};

}  // namespace sunbed
