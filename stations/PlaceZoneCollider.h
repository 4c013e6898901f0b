#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Signal.h"

namespace sunbed {

class PlaceZone;

/// The trigger volume of a place zone: carriers standing in it deliver items, each by its own rules.
class PlaceZoneCollider : public Behaviour {
    SUNBED_COMPONENT(PlaceZoneCollider)
public:
    /// Some figure has reached a place zone: the tutorial listens.
    static inline Signal<PlaceZoneCollider&> reached;

    Ref<PlaceZone> placeZone;  ///< the zone on the parent object
    bool charInside = false;   ///< the player stands inside the trigger volume

    void Reflect(Reflector& r) override;
    void Create() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;

    /// Makes the player start delivering into this zone.
    void StartPlacing();
};

}  // namespace sunbed
