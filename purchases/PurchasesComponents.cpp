/*
 * Adds ten behaviour types to the registry passed in and keeps no state of its own.
 * RegisterResortComponents calls it as one group among several, so a new purchase behaviour needs
 * its include and its own Add line here to reach that shared list.
 */
#include "purchases/PurchasesComponents.h"

#include "purchases/Analytics.h"
#include "purchases/BuffBuyZoneCollider.h"
#include "purchases/BuyCollider.h"
#include "purchases/IceCreamBuyZoneCollider.h"
#include "purchases/MatrassBuyCollider.h"
#include "purchases/Matrasses.h"
#include "purchases/NewZoneBuyCollider.h"
#include "purchases/NewZonesManager.h"
#include "purchases/Tutorial.h"
#include "purchases/ZoneBuyCollider.h"

namespace sunbed {

void RegisterPurchasesComponents(ComponentRegistry& registry) {
    registry.Add<BuyCollider>();
    registry.Add<ZoneBuyCollider>();
    registry.Add<IceCreamBuyZoneCollider>();
    registry.Add<BuffBuyZoneCollider>();
    registry.Add<Matrasses>();
    registry.Add<MatrassBuyCollider>();
    registry.Add<Tutorial>();
    registry.Add<Analytics>();
    registry.Add<NewZonesManager>();
    registry.Add<NewZoneBuyCollider>();
}

}  // namespace sunbed
