#pragma once

#include <SDL.h>

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "app/hud/Hud.h"
#include "app/render/GlRenderer.h"
#include "app/window/InputMapper.h"
#include "app/window/SoundOutput.h"
#include "app/window/Window.h"

namespace sunbed {

class Game;
class Scene;

/// What the desktop and browser runners share: the game's window with its HUD, renderer and sound
/// output, the touches and keys it turns into game input, and the play area fitted to its size.
class GameScreen {
public:
    /// Opens the window at the size the options ask for, multisampled with `samples` samples a
    /// pixel (0: none); the scene renders into it from now on.
    explicit GameScreen(Game& game, int samples = 4);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
    /// The scene outlives the window: its renderer lets go of the GL context first.
    ~GameScreen();

    /// Takes the window's pending events, except those `ignore` keeps for the runner: the HUD sees
    /// each, the game gets its touches and app events, and the screen's own keys act at once. The
    /// commands left for the runner (quit, screenshot) come back.
    std::vector<WindowCommand> PollEvents(const std::function<bool(const SDL_Event&)>& ignore = {});
    /// Fits the play area to the window's size, when it changed.
    void Fit();

    Window window;
    Hud hud;
    GlRenderer& renderer;
    SoundOutput& sound;
    InputMapper input;

private:
    Scene& scene_;
    glm::ivec2 fitted_{0};
};

}  // namespace sunbed
