/*
 * Adds the six surf component types to the registry the caller passes in: the stations, their list
 * and pads, the board rack's trigger, and the hired managers with their pool.
 */
#include "surfing/SurfingComponents.h"

#include "surfing/AdditionalManagerSerfing.h"
#include "surfing/AdditionalManagersSerfing.h"
#include "surfing/PickZoneSerfCollider.h"
#include "surfing/SerfBuyCollider.h"
#include "surfing/Serfs.h"
#include "surfing/SerfsZone.h"

namespace sunbed {

void RegisterSurfingComponents(ComponentRegistry& registry) {
    registry.Add<Serfs>();
    registry.Add<SerfsZone>();
    registry.Add<SerfBuyCollider>();
    registry.Add<AdditionalManagersSerfing>();
    registry.Add<AdditionalManagerSerfing>();
    registry.Add<PickZoneSerfCollider>();
}

}  // namespace sunbed
