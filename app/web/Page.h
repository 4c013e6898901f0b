#pragma once

#include <glm/vec4.hpp>
#include <string>

namespace sunbed {

/// The calls into the page's JavaScript (web/page/index.html, web/storage.js).
namespace page {

/// The first frame is drawn: the loading screen goes.
void ShowGame();
/// The game cannot start or has stopped: the page says why instead of showing it.
void ShowFailure(const std::string& reason);
/// A headless game is loaded and waits for frames to be asked for.
void ReportHeadlessGame();
/// A short buzz of the phone; browsers with no vibration do nothing.
void Vibrate(int milliseconds);
/// The screen's safe-area insets (top, right, bottom, left) in the canvas's drawable pixels.
glm::vec4 SafeArea();
/// Writes the save folder back to the browser's storage if anything under it changed.
void SyncSaveFolder();

}  // namespace page
}  // namespace sunbed
