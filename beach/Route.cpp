#include "beach/Route.h"

namespace sunbed {

Route::Leg Route::LegOf(int32_t walkPoint) const {
    const int32_t exit = n_ + 2 + b_;
    // Checked first: with no walk-back points the visitor is at the exit as soon as it gets up.
    if (walkPoint >= exit) return Leg::AtExit;
    if (walkPoint < n_ - 2) return Leg::WalkingIn;
    if (walkPoint == n_ - 2) return Leg::JoiningLine;
    if (walkPoint == n_ - 1) return Leg::InLine;
    if (walkPoint == n_) return Leg::ToMatrass;
    if (walkPoint == n_ + 1) return Leg::AtMatrass;
    if (walkPoint == n_ + 2) return Leg::LeftMatrass;
    return Leg::WalkingOut;
}

}  // namespace sunbed
