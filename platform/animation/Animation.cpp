/*
 * Registers the Animator component, then adds the animation system and returns it.
 */
#include "platform/animation/Animation.h"

namespace sunbed {

AnimationSystem& InstallAnimation(Scene& scene, ComponentRegistry& registry) {
    registry.Add<Animator>();
    return scene.AddSystem<AnimationSystem>(scene);
}

}  // namespace sunbed
