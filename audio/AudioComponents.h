#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviours of the sound subsystem.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace sunbed
