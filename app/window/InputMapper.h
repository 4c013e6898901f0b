#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "app/run/PlayArea.h"
#include "platform/scene/Scene.h"

namespace sunbed {

/// What the window should do besides feeding the game.
enum class WindowCommand { None, Quit, ToggleSettings, ToggleFullscreen, Screenshot, ToggleInspector, Resized };

/// Turns SDL events into the game's input events. One pointer at a time: the mouse, one finger,
/// or the arrow and WASD keys as a virtual touch that drags from a fixed point. Losing focus ends
/// the drag and pauses; minimising pauses and stops the clock until the window is restored.
class InputMapper {
public:
    /// The window's drawable size in pixels, the play area inside it, and the drawable pixels per
    /// window unit; the game hears positions in the play area.
    void SetScreen(const glm::ivec2& window, const PlayArea& area, const glm::vec2& pixelScale);
    /// While the HUD takes the mouse, presses do not reach the game.
    void SetUiCapturesPointer(bool captures) { uiCaptures_ = captures; }
    /// While the HUD takes the keyboard (typing in the inspector), keys do not steer.
    void SetUiCapturesKeys(bool captures) { uiCapturesKeys_ = captures; }

    /// Appends the game events of `event` to `out` and says what else the window should do.
    WindowCommand Map(const SDL_Event& event, std::vector<InputEvent>& out);
    /// The game's clock stands still while this is true.
    bool Minimised() const { return minimised_; }
    bool Paused() const { return paused_; }
    /// Ends a press in progress, if any (the app is going away).
    void EndPointer(std::vector<InputEvent>& out);

private:
    enum class Pointer { None, Mouse, Finger, Keys };

    InputEvent At(InputEvent::Type type, const glm::vec2& p);  // remembers where the pointer is
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromFinger(float x, float y) const;
    WindowCommand MapKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
    void MapWindow(const SDL_WindowEvent& window, std::vector<InputEvent>& out);
    void UpdateKeys(std::vector<InputEvent>& out);
    void SetPaused(bool paused, std::vector<InputEvent>& out);

    glm::vec2 window_{540.0f, 960.0f};
    PlayArea area_{{0, 0}, {540, 960}};
    glm::vec2 screen_{540.0f, 960.0f};  // the play area's size
    glm::vec2 pixelScale_{1.0f};
    bool uiCaptures_ = false;
    bool uiCapturesKeys_ = false;
    Pointer pointer_ = Pointer::None;
    int64_t finger_ = 0;
    glm::vec2 last_{0.0f};  // where the pointer was last seen, for a release the window never got
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool focused_ = true, minimised_ = false, paused_ = false;
};

}  // namespace sunbed
