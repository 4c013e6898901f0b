#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviours of the catalogue.
void RegisterCatalogueComponents(ComponentRegistry& registry);

}  // namespace sunbed
