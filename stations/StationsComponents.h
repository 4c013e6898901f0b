#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviours of the item stations.
void RegisterStationsComponents(ComponentRegistry& registry);

}  // namespace sunbed
