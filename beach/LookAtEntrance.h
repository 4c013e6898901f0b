#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Turns its object, once at creation, to face away from the entrance.
class LookAtEntrance : public Behaviour {
    SUNBED_COMPONENT(LookAtEntrance)

public:
    Ref<Object> entrance;

    void Reflect(Reflector& r) override;
    void Create() override;
};

}  // namespace sunbed
