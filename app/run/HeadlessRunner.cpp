/*
 * Plays at least one frame, even with --seconds 0, then calls Finish once.
 */
#include "app/run/HeadlessRunner.h"

namespace sunbed {

int RunHeadless(Game& game) {
    const double step = 1.0 / game.Options().fps;
    do {
        game.Frame(step);
    } while (!game.TimeIsUp() && !game.QuitRequested());
    game.Finish();
    return 0;
}

}  // namespace sunbed
