/*
 * Adds the manager, pool, pad and away-earnings behaviours to the given registry. The surf manager
 * and surf pool are added as component types of their own, beside the mattress ones.
 */
#include "managers/ManagersComponents.h"

#include "managers/AdditionalManager.h"
#include "managers/AdditionalManagerCollider.h"
#include "managers/AdditionalManagerSerfing.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "managers/AwayEarnings.h"

namespace sunbed {

void RegisterManagersComponents(ComponentRegistry& registry) {
    registry.Add<AdditionalManager>();
    registry.Add<AdditionalManagers>();
    registry.Add<AdditionalManagerCollider>();
    registry.Add<AdditionalManagersSerfing>();
    registry.Add<AdditionalManagerSerfing>();
    registry.Add<AwayEarnings>();
}

}  // namespace sunbed
