/*
 * Makes the Save behaviour known to the registry passed in.
 */
#include "persistence/PersistenceComponents.h"

#include "persistence/Save.h"

namespace sunbed {

void RegisterPersistenceComponents(ComponentRegistry& registry) { registry.Add<Save>(); }

}  // namespace sunbed
