#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

/// Turns its object, once at creation, to face the exit.
class LookAtExit : public Behaviour {
    SUNBED_COMPONENT(LookAtExit)

public:
    Ref<Object> exit;

    void Reflect(Reflector& r) override;
    void Create() override;
};

/// Turns `object` so that its forward axis points at `target`, world up as up; false when they coincide.
bool FaceTowards(Object& object, const Object& target);

}  // namespace sunbed
