#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// A tool for building scenes: logs the world size of its object's mesh at creation.
class Size : public Behaviour {
    SUNBED_COMPONENT(Size)

public:
    void Create() override;
};

}  // namespace sunbed
