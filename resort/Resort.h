#pragma once

#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace sunbed {

/// Where a run of the resort keeps its files.
struct ResortFolders {
    std::string saveDir;         ///< the save store's folder; empty: the user's data folder
    std::string soundDir;        ///< the sound recipes; empty: silence
    bool analyticsFile = false;  ///< also append analytics events to a file beside the save store
    bool newGame = false;        ///< start new, keeping the saved game aside
};

/// Registers every game behaviour with the scene loader: the one list that the program and the
/// tests share, so a scene that loads in one loads in the other.
void RegisterResortComponents(ComponentRegistry& registry);

/// Installs what the resort runs on (save store, physics, animation, UI, sound, analytics, in the
/// order their frame steps run) and registers every game behaviour.
void InstallResort(Scene& scene, ComponentRegistry& registry, const ResortFolders& folders);

}  // namespace sunbed
