#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"

namespace sunbed {

void AnimationSystem::Add(Animator& animator) {
    animator.listed_ = true;
    animators_.emplace_back(&animator);
}

void AnimationSystem::LateFrame(float delta) {
    const double step = static_cast<double>(delta) * scene_.clock.scale;
    const size_t n = animators_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Animator* animator = animators_[i].get();
        if (!animator) continue;
        if (!animator->IsActiveAndEnabled()) {
            animator->listed_ = false;  // it is listed again when it goes live
            animator->ShowBones();      // they keep the pose of its last evaluation
            continue;
        }
        animator->Evaluate(step);
        if (kept != i) animators_[kept] = animators_[i];  // index again: events may have grown the list
        ++kept;
    }
    animators_.erase(animators_.begin() + static_cast<std::ptrdiff_t>(kept),
                     animators_.begin() + static_cast<std::ptrdiff_t>(n));
}

void AnimationSystem::CatchUp() {
    for (auto& ref : animators_)
        if (Animator* animator = ref.get()) animator->ShowBones();
}

}  // namespace sunbed
