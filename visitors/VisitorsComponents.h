#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviours of the visitors.
void RegisterVisitorsComponents(ComponentRegistry& registry);

}  // namespace sunbed
