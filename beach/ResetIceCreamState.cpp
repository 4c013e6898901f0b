/*
 * Lowers the flag on entry; one raised mid-state is left set.
 */
#include "beach/ResetIceCreamState.h"

#include "platform/animation/Animator.h"

namespace sunbed {

void ResetIceCreamState::StateEnter(Animator& animator) { animator.SetFlag("EatIceCream", false); }

}  // namespace sunbed
