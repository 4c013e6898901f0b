#include "surfing/SurfingComponents.h"

#include "surfing/SerfBuyCollider.h"
#include "surfing/Serfs.h"
#include "surfing/SerfsZone.h"

namespace sunbed {

void RegisterSurfingComponents(ComponentRegistry& registry) {
    registry.Add<Serfs>();
    registry.Add<SerfsZone>();
    registry.Add<SerfBuyCollider>();
}

}  // namespace sunbed
