#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Cancels its parent's heading, so a flat element keeps one heading in the world on every mattress.
class MatrassRotator : public Behaviour {
    SUNBED_COMPONENT(MatrassRotator)

public:
    void Create() override;
};

}  // namespace sunbed
