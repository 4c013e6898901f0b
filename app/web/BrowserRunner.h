#pragma once

#include <memory>
#include <string>

#include "app/run/Game.h"

namespace sunbed {

/// Runs the game in the page's canvas: one frame per animation frame of the browser, the page's
/// visibility as the app's pause and resume, and the save folder written back to the browser's
/// storage after every frame that changed it. Returns at once; the browser drives the frames.
void RunInBrowser(std::unique_ptr<Game> game);

/// The browser would not promise to keep the site's storage: the settings menu says that the saved
/// game may be cleared.
void ShowStorageNote();

/// The state dump of the running game, as JSON (for the page's tests).
std::string BrowserStateJson();

}  // namespace sunbed
