#pragma once

#include "platform/core/Reflection.h"
#include "platform/scene/Scene.h"

namespace sunbed {

/// The state of a run as one JSON document: time, frames, every live object with its world
/// position and its components' fields, the debug log, and the sections services add (analytics).
/// The scene catches up first, so the dump shows what a drawn frame would.
Json DumpState(Scene& scene);
/// One object as it appears in the dump.
Json DumpObject(const Object& object);

}  // namespace sunbed
