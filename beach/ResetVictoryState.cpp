/*
 * Lowers the flag on entry; one raised mid-state is left set.
 */
#include "beach/ResetVictoryState.h"

#include "platform/animation/Animator.h"

namespace sunbed {

void ResetVictoryState::StateEnter(Animator& animator) { animator.SetFlag("Victory", false); }

}  // namespace sunbed
