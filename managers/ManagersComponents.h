#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the hired managers, their pools and the manager pads.
void RegisterManagersComponents(ComponentRegistry& registry);

}  // namespace sunbed
