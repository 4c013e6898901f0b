#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

class PickZone;

/// The trigger volume of a pick zone: carriers standing in it pick items.
class PickZoneCollider : public Behaviour {
    SUNBED_COMPONENT(PickZoneCollider)
public:
    Ref<PickZone> pickZone;  ///< the zone on the parent object

    void Reflect(Reflector& r) override;
    void Create() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;
};

}  // namespace sunbed
