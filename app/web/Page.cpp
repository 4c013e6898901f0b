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
EM_JS(void, SyncSaveFolderJs, (), { SunbedStorage.syncIfWritten(); });

}  // namespace

namespace sunbed::page {

void ShowGame() { ShowGameJs(); }
void ShowFailure(const std::string& reason) { ShowFailureJs(reason.c_str()); }
void ReportHeadlessGame() { ReportHeadlessGameJs(); }
void Vibrate(int milliseconds) { VibrateJs(milliseconds); }
void SyncSaveFolder() { SyncSaveFolderJs(); }

}  // namespace sunbed::page
