#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the purchase pads, the mattress registry, the tutorial and the analytics relay.
void RegisterPurchasesComponents(ComponentRegistry& registry);

}  // namespace sunbed
