#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Colours a model's own material copies once at creation: entries 0, 1 and 8 white, entry 6 black.
class MaterialTest : public Behaviour {
    SUNBED_COMPONENT(MaterialTest)

public:
    void Create() override;
};

}  // namespace sunbed
