#pragma once

#include "platform/animation/AnimationStateBehaviour.h"

namespace sunbed {

/// On the visitor's cheering state: entering it clears "Victory", so the cheer plays once.
class ResetVictoryState : public AnimationStateBehaviour {
    SUNBED_STATE_BEHAVIOUR(ResetVictoryState)

public:
    void StateEnter(Animator& animator) override;
};

}  // namespace sunbed
