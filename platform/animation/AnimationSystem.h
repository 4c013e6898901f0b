#pragma once

#include <vector>

#include "platform/animation/AnimationStateBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/scene/Scene.h"

namespace sunbed {

class Animator;

/// Evaluates every live animator once per frame, after the frame tasks, in the order they went live;
/// headless and windowed runs take the same steps, but bones are posed only in drawn frames or on catching up.
class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : scene_(scene) {}

    void LateFrame(float delta) override;
    void CatchUp() override;
    /// The state behaviour types that controller data may name; game code adds its own.
    AnimationStateBehaviourRegistry& StateBehaviours() { return stateBehaviours_; }

private:
    friend class Animator;
    void Add(Animator& animator);  // it went live

    Scene& scene_;
    AnimationStateBehaviourRegistry stateBehaviours_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace sunbed
