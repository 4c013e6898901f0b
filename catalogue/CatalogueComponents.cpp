#include "catalogue/CatalogueComponents.h"

#include "catalogue/Constants.h"
#include "catalogue/Item.h"

namespace sunbed {

void RegisterCatalogueComponents(ComponentRegistry& registry) {
    registry.Add<Constants>();
    registry.Add<Item>();
}

}  // namespace sunbed
