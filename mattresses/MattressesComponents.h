#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviours of the mattress stations.
void RegisterMattressesComponents(ComponentRegistry& registry);

}  // namespace sunbed
