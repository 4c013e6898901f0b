#pragma once

#include "platform/scene/Behaviour.h"

namespace sunbed {

class PlaceZone;

class AdditionalManager;

/// The trigger volume of a place zone: carriers standing in it deliver items.
class PlaceZoneCollider : public Behaviour {
    SUNBED_COMPONENT(PlaceZoneCollider)
public:
    Ref<PlaceZone> placeZone;  ///< the zone on the parent object
    bool charInside = false;   ///< the player stands inside the trigger volume

    void Reflect(Reflector& r) override;
    void Create() override;
    void TriggerEnter(Object& other) override;
    void TriggerLeave(Object& other) override;

    /// Makes the player start delivering into this zone.
    void StartPlacing();
    void StartPlacingManager(AdditionalManager& manager);
    void StopPlacingManager(AdditionalManager& manager);

private:
    /// The mattress manager that `other` is, or null.
    static AdditionalManager* ManagerOf(Object& other);
    bool ClaimedBy(const AdditionalManager& manager) const;
};

}  // namespace sunbed
