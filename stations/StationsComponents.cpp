/*
 * Adds the stations' pick and place zones, their colliders and the ring light to the registry it
 * is given.
 */
#include "stations/StationsComponents.h"

#include "stations/PickZone.h"
#include "stations/PickZoneAdditionalManagerCollider.h"
#include "stations/PickZoneCollider.h"
#include "stations/PlaceZone.h"
#include "stations/PlaceZoneCollider.h"
#include "stations/ZoneLight.h"

namespace sunbed {

// The types are listed by hand: a new station behaviour needs its own line here.
void RegisterStationsComponents(ComponentRegistry& registry) {
    registry.Add<PickZone>();
    registry.Add<PickZoneCollider>();
    registry.Add<PickZoneAdditionalManagerCollider>();
    registry.Add<PlaceZone>();
    registry.Add<PlaceZoneCollider>();
    registry.Add<ZoneLight>();
}

}  // namespace sunbed
