#pragma once

#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace sunbed {

/// Installs the audio layer: the headless mixer system, and the source, mixer and mixer group
/// components. Sound names in scene files are read from the recipes in `soundFolder`.
void InstallAudio(Scene& scene, ComponentRegistry& registry, const std::string& soundFolder);

}  // namespace sunbed
