#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviours of the cash piles and money bricks.
void RegisterMoneyComponents(ComponentRegistry& registry);

}  // namespace sunbed
