/*
 * Joins one window to one scene. Events go from SDL to the HUD, then to the mapper, and the game
 * input that comes out is queued in the scene in order of arrival. Fit hands the same play area to
 * the mapper, the renderer and the HUD layer, so that all three agree on where a point lies; the
 * constructor ends with it, before any event is mapped.
 */
#include "app/screen/GameScreen.h"

#include "app/run/Game.h"
#include "app/run/PlayArea.h"

namespace sunbed {

GameScreen::GameScreen(Game& game, int samples)
    : window("Sunbed", game.Options().width, game.Options().height, samples),
      hud(window),
      renderer(game.GetScene().AddSystem<GlRenderer>(game.GetScene(), window.GlslVersion(), &hud.Layer())),
      sound(InstallSoundOutput(game.GetScene())),
      scene_(game.GetScene()) {
    scene_.rendering = true;
    Fit();
}

GameScreen::~GameScreen() {
    scene_.rendering = false;
    // The destructor's body runs before the members are destroyed, so the window still exists
    // here.
    renderer.Release();
}

std::vector<WindowCommand> GameScreen::PollEvents(const std::function<bool(const SDL_Event&)>& ignore) {
    std::vector<InputEvent> events;
    std::vector<WindowCommand> left;
    // Asked once for the whole batch, so a press is judged by what the HUD wanted before these
    // events.
    input.SetUiCapturesPointer(hud.WantsPointer());
    input.SetUiCapturesKeys(hud.WantsKeyboard());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (ignore && ignore(e)) continue;
        hud.ProcessEvent(e);
        switch (const WindowCommand command = input.Map(e, events)) {
            case WindowCommand::ToggleSettings:
                hud.ToggleSettings();
                break;
            case WindowCommand::ToggleFullscreen:
                window.ToggleFullscreen();
                break;
            case WindowCommand::ToggleInspector:
                hud.ToggleInspector();
                break;
            case WindowCommand::Resized:
                // Fitting at once lets the touches later in this batch be mapped with the new
                // size.
                Fit();
                break;
            case WindowCommand::Quit:
            case WindowCommand::Screenshot:
                left.push_back(command);
                break;
            case WindowCommand::None:
                break;
        }
    }
    for (const InputEvent& event : events) scene_.QueueInput(event);
    return left;
}

// The window's size is read every frame: going fullscreen and back does not always announce itself.
void GameScreen::Fit() {
    const glm::ivec2 size = window.DrawableSize();
    if (size == fitted_) return;
    fitted_ = size;
    const PlayArea area = PlayArea::In(size);
    scene_.screenSize = glm::vec2(area.size);
    input.SetScreen(size, area, window.PixelScale());
    renderer.SetPlayArea(area, size);
    hud.Layer().SetPlayArea(area, size);
}

}  // namespace sunbed
