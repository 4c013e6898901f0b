/*
 * Lists the visitor types by template argument in two caller-owned registries, one for components
 * and one for animation state behaviours, and keeps no state of its own.
 */
#include "visitors/VisitorsComponents.h"

#include "visitors/Bot.h"
#include "visitors/LookAtEntrance.h"
#include "visitors/LookAtExit.h"
#include "visitors/ResetIceCreamState.h"
#include "visitors/ResetVictoryState.h"
#include "visitors/Visitors.h"

namespace sunbed {

void RegisterVisitorsComponents(ComponentRegistry& registry) {
    registry.Add<Visitors>();
    registry.Add<Bot>();
    registry.Add<LookAtEntrance>();
    registry.Add<LookAtExit>();
}

void RegisterVisitorsStateBehaviours(AnimationStateBehaviourRegistry& registry) {
    // These go through the animation registry's own Add, separate from the component list above.
    registry.Add<ResetIceCreamState>();
    registry.Add<ResetVictoryState>();
}

}  // namespace sunbed
