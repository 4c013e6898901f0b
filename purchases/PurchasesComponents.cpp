/*
 * Adds the purchase components to the given registry. PurchasePad itself is absent because its
 * pure virtual methods prevent creating one; UpgradePad implements them and is listed.
 */
#include "purchases/PurchasesComponents.h"

#include "purchases/Analytics.h"
#include "purchases/BuyCollider.h"
#include "purchases/NextGoal.h"
#include "purchases/UpgradePad.h"
#include "purchases/Upgrades.h"
#include "purchases/ZoneBuyCollider.h"

namespace sunbed {

void RegisterPurchasesComponents(ComponentRegistry& registry) {
    registry.Add<BuyCollider>();
    registry.Add<ZoneBuyCollider>();
    registry.Add<Analytics>();
    registry.Add<NextGoal>();
    registry.Add<UpgradePad>();
    registry.Add<Upgrades>();
}

}  // namespace sunbed
