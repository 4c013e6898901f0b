/*
 * Adds the three demo behaviours to the given registry, so one call makes them all known.
 */
#include "app/demo/DemoComponents.h"

#include "app/demo/DemoRiser.h"
#include "app/demo/DemoSpawner.h"
#include "app/demo/DemoSpinner.h"

namespace sunbed {

void RegisterDemoComponents(ComponentRegistry& registry) {
    registry.Add<DemoSpinner>();
    registry.Add<DemoSpawner>();
    registry.Add<DemoRiser>();
}

}  // namespace sunbed
