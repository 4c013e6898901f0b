#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthRecipe.h"

namespace sunbed {

/// A clip of that name that renders one variant of a recipe when its samples are first needed.
/// Loops are rendered over two periods and the second is kept, so every tail and filter runs on
/// across the seam.
ClipRef Synthesize(const SynthRecipe& recipe, size_t variant, std::string name);

}  // namespace sunbed
