#pragma once

#include "app/run/Game.h"

namespace sunbed {

/// Runs the game with no window at a fixed step of 1/fps seconds until --seconds of game time or
/// a scripted quit. Returns the exit status.
int RunHeadless(Game& game);

}  // namespace sunbed
