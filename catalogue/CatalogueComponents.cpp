/*
 * Adds the catalogue's component types to the registry that the caller passes in, one Add per
 * class, and keeps no state of its own.
 */
#include "catalogue/CatalogueComponents.h"

#include "catalogue/Constants.h"
#include "catalogue/Item.h"
#include "catalogue/LookAtCamera.h"
#include "catalogue/MaterialTest.h"
#include "catalogue/Rotate.h"
#include "catalogue/SeeThrough.h"
#include "catalogue/Size.h"

namespace sunbed {

void RegisterCatalogueComponents(ComponentRegistry& registry) {
    registry.Add<Constants>();
    registry.Add<Item>();
    registry.Add<Rotate>();
    registry.Add<LookAtCamera>();
    registry.Add<SeeThrough>();
    registry.Add<MaterialTest>();
    registry.Add<Size>();
}

}  // namespace sunbed
