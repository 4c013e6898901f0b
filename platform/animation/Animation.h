#pragma once

// The animation module: clips as data, animators with flags, states and transitions, animation
// events that call a named method of a behaviour (Component::AnimationEvent), and behaviours
// attached to states. An animator in a scene file:
//
//   {"type": "Animator",
//    "flags": [{"name": "IsWalking"}, {"name": "Victory"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
//               {"name": "victory", "clip": "Cheer", "behaviours": ["ResetVictoryState"]}],
//    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"flag": "IsWalking"}]},
//                    {"from": "*", "to": "victory", "conditions": [{"flag": "Victory"}]},
//                    {"from": "victory", "to": "Idle", "atEnd": true}],
//    "clips": [{"name": "Walk", "loop": true, "length": 1,
//               "tracks": [{"path": "Hips/Leg L", "property": "rotation",
//                           "keys": [{"time": 0, "value": [30, 0, 0]}, {"time": 0.5, "value": [-30, 0, 0]}]},
//                          {"path": "Shadow", "property": "active", "keys": [{"time": 0, "active": true}]}],
//               "events": [{"time": 0.5, "method": "Step"}]}, ...]}
//
// Transitions are tried in list order, at most one per frame; states switch at once, without blending.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationStateBehaviour.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Adds the animation system to the scene and registers the Animator component; game code adds
/// its state behaviour types to the returned system's StateBehaviours().
AnimationSystem& InstallAnimation(Scene& scene, ComponentRegistry& registry);

}  // namespace sunbed
