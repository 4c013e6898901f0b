#pragma once

#include <SDL.h>

#include <string>

#include "app/hud/Inspector.h"
#include "app/render/HudLayer.h"

namespace sunbed {

class Scene;
class Window;

/// The Dear ImGui layer of the window: the scene's UI (through HudLayer), the settings panel that
/// the settings key shows and hides, and the inspector.
class Hud {
public:
    explicit Hud(Window& window);
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;
    ~Hud();

    /// Lets ImGui see the event.
    void ProcessEvent(const SDL_Event& event);
    bool WantsPointer() const;
    bool WantsKeyboard() const;
    void BeginFrame();
    /// Builds the HUD windows, then draws everything of ImGui into the current frame buffer.
    void EndFrame(Scene& scene);

    /// The settings key: opens or closes the game's settings menu.
    void ToggleSettings();
    void ToggleInspector() { inspectorOpen_ = !inspectorOpen_; }
    HudLayer& Layer() { return layer_; }
    /// A short line at the bottom of the window for a few seconds (the screenshot's file).
    void ShowNote(std::string text);

private:
    void DrawNote();

    Window& window_;
    HudLayer layer_;
    Inspector inspector_;
    bool inspectorOpen_ = false;
    std::string note_;
    double noteUntil_ = 0.0;  // ImGui time at which the note goes
};

}  // namespace sunbed
