#pragma once

#include "platform/animation/AnimationStateBehaviour.h"

namespace sunbed {

/// On the visitor's eating state: entering it clears "EatIceCream", so the state plays once.
class ResetIceCreamState : public AnimationStateBehaviour {
    SUNBED_STATE_BEHAVIOUR(ResetIceCreamState)

public:
    void StateEnter(Animator& animator) override;
};

}  // namespace sunbed
