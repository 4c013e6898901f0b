/*
 * Adds the demo's spinner, spawner and riser to the registry the caller passes in.
 */
#include "app/DemoComponents.h"

#include "app/DemoRiser.h"
#include "app/DemoSpawner.h"
#include "app/DemoSpinner.h"

namespace sunbed {

void RegisterDemoComponents(ComponentRegistry& registry) {
    registry.Add<DemoSpinner>();
    registry.Add<DemoSpawner>();
    registry.Add<DemoRiser>();
}

}  // namespace sunbed
