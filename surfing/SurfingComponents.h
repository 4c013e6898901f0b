#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the surf stations, their registry and their pads.
void RegisterSurfingComponents(ComponentRegistry& registry);

}  // namespace sunbed
