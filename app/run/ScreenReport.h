#pragma once

#include "platform/core/Reflection.h"

namespace sunbed {

class Scene;

/// The "screen" section of the state dump: the screen's size and safe-area insets, the HUD's
/// rectangles (the anchored elements of the screen canvases, but for full-screen touch panels),
/// and what the camera sees: the screen points of the player and of the next pad, and every pad or
/// station that lies under the HUD. Lets a headless run or the browser's tests check a layout.
Json ScreenReport(const Scene& scene);

}  // namespace sunbed
