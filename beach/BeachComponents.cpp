/*
 * Enters the beach's types in two registries, one for scene components and one for behaviours
 * attached to animation states. Both functions only add types and create no objects, so neither
 * depends on a running scene.
 */
#include "beach/BeachComponents.h"

#include "beach/Bot.h"
#include "beach/BuffBuyZoneCollider.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/JuiceBuyZoneCollider.h"
#include "beach/LookAtEntrance.h"
#include "beach/LookAtExit.h"
#include "beach/MatrassAnimationController.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/MatrassRotator.h"
#include "beach/Matrasses.h"
#include "beach/MoneyRecord.h"
#include "beach/NewZoneBuyCollider.h"
#include "beach/NewZonesManager.h"
#include "beach/PickZoneSerfCollider.h"
#include "beach/ResetIceCreamState.h"
#include "beach/ResetVictoryState.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "beach/Visitors.h"

namespace sunbed {

// Each type is named as a template argument, so a new entry also needs its header included above.
// The hired managers, their pools and their pads are not added here.
void RegisterBeachComponents(ComponentRegistry& registry) {
    registry.Add<MatrassPlaceZone>();
    registry.Add<MatrassAnimationController>();
    registry.Add<MatrassRotator>();
    registry.Add<Matrasses>();
    registry.Add<MatrassBuyCollider>();
    registry.Add<IceCreamBuyZoneCollider>();
    registry.Add<BuffBuyZoneCollider>();
    registry.Add<JuiceBuyZoneCollider>();
    registry.Add<NewZonesManager>();
    registry.Add<NewZoneBuyCollider>();
    registry.Add<Visitors>();
    registry.Add<Bot>();
    registry.Add<LookAtEntrance>();
    registry.Add<LookAtExit>();
    registry.Add<Serfs>();
    registry.Add<SerfsZone>();
    registry.Add<SerfBuyCollider>();
    registry.Add<PickZoneSerfCollider>();
    registry.Add<MoneyRecord>();
}

// Kept apart because these two go into a different registry type; adding them to the component
// registry would not make them available to animation states.
void RegisterBeachStateBehaviours(AnimationStateBehaviourRegistry& registry) {
    registry.Add<ResetIceCreamState>();
    registry.Add<ResetVictoryState>();
}

}  // namespace sunbed
