#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviour that saves and restores progress.
void RegisterPersistenceComponents(ComponentRegistry& registry);

}  // namespace sunbed
