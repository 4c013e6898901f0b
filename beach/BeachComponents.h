#pragma once

#include "platform/animation/AnimationStateBehaviour.h"
#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the beach's behaviours: the visitors, the mattress and surf stations with their
/// registries and pads, the attractions and the zone gates.
void RegisterBeachComponents(ComponentRegistry& registry);
/// Registers the visitors' animation state behaviours.
void RegisterBeachStateBehaviours(AnimationStateBehaviourRegistry& registry);

}  // namespace sunbed
