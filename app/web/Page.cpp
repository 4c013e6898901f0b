/*
 * Passes each C++ call on to a small JavaScript function that runs in the page. The hooks on
 * Module are optional: where the page has not set one, that call does nothing.
 */
#include "app/web/Page.h"

#include <emscripten.h>

namespace {

EM_JS(void, ShowGameJs, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, ShowFailureJs, (const char* reason), {
    if (Module.onFailure) Module.onFailure(UTF8ToString(reason));
});
EM_JS(void, ReportHeadlessGameJs, (), {
    if (Module.onHeadlessGame) Module.onHeadlessGame();
});
EM_JS(void, VibrateJs, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
    Module.vibrations = (Module.vibrations || 0) + 1;  // for the page's tests: desktop browsers never buzz
});
// Scales an inset from CSS pixels to canvas pixels: 40 on a canvas 390 wide in CSS and 780 in
// pixels gives 80. A canvas with no width gives 0, which avoids a division by zero.
EM_JS(double, SafeAreaJs, (int edge), {
    var canvas = Module.canvas;
    var inset = window.SunbedSafeArea ? window.SunbedSafeArea[edge] : 0;
    return canvas.clientWidth > 0 ? inset * canvas.width / canvas.clientWidth : 0;
});
EM_JS(void, SyncSaveFolderJs, (), { SunbedStorage.syncIfWritten(); });

}  // namespace

namespace sunbed::page {

void ShowGame() { ShowGameJs(); }
void ShowFailure(const std::string& reason) { ShowFailureJs(reason.c_str()); }
void ReportHeadlessGame() { ReportHeadlessGameJs(); }
void Vibrate(int milliseconds) { VibrateJs(milliseconds); }
void SyncSaveFolder() { SyncSaveFolderJs(); }

glm::vec4 SafeArea() {
    glm::vec4 insets;
    for (int edge = 0; edge < 4; ++edge) insets[edge] = static_cast<float>(SafeAreaJs(edge));
    return insets;
}

}  // namespace sunbed::page
