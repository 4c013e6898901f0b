#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Turns its object about the world up axis (demo scene).
class DemoSpinner : public Behaviour {
    SUNBED_COMPONENT(DemoSpinner)
public:
    float degreesPerSecond = 45.0f;

    void Reflect(Reflector& r) override { r.Field("degreesPerSecond", degreesPerSecond); }
    void EachFrame() override;
};

}  // namespace sunbed
