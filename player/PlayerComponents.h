#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviours of the player.
void RegisterPlayerComponents(ComponentRegistry& registry);

}  // namespace sunbed
