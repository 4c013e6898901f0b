/*
 * Adds the Save and WelcomeBack components to the registry that is passed in.
 */
#include "persistence/PersistenceComponents.h"

#include "persistence/Save.h"
#include "persistence/WelcomeBack.h"

namespace sunbed {

void RegisterPersistenceComponents(ComponentRegistry& registry) {
    registry.Add<Save>();
    registry.Add<WelcomeBack>();
}

}  // namespace sunbed
