#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// The behaviours of the demo scene.
void RegisterDemoComponents(ComponentRegistry& registry);

}  // namespace sunbed
