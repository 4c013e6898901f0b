#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the purchase pads, the mattress registry, the tutorial, the analytics relay and the upgrades.
void RegisterPurchasesComponents(ComponentRegistry& registry);

}  // namespace sunbed
