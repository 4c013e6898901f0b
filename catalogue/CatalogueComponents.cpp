/*
 * Enters the seven catalogue behaviour types in the registry it is given, one Add call per type,
 * and keeps no state of its own.
 */
#include "catalogue/CatalogueComponents.h"

#include "catalogue/Constants.h"
#include "catalogue/Item.h"
#include "catalogue/LookAtCamera.h"
#include "catalogue/MaterialTest.h"
#include "catalogue/Rotate.h"
#include "catalogue/Size.h"
#include "catalogue/Umbrella.h"

namespace sunbed {

void RegisterCatalogueComponents(ComponentRegistry& registry) {
    registry.Add<Constants>();
    registry.Add<Item>();
    registry.Add<Rotate>();
    registry.Add<LookAtCamera>();
    registry.Add<Umbrella>();
    registry.Add<MaterialTest>();
    registry.Add<Size>();
}

}  // namespace sunbed
