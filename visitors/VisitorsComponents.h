#pragma once

#include "platform/animation/AnimationStateBehaviour.h"
#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Registers the behaviours of the visitors.
void RegisterVisitorsComponents(ComponentRegistry& registry);
/// Registers the behaviours that sit on states of the visitors' animation.
void RegisterVisitorsStateBehaviours(AnimationStateBehaviourRegistry& registry);

}  // namespace sunbed
