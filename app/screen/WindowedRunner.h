#pragma once

#include "app/run/Game.h"

namespace sunbed {

/// Runs the game in a window until the player quits or --seconds of game time pass.
/// Returns the exit status.
int RunWindowed(Game& game);

}  // namespace sunbed
