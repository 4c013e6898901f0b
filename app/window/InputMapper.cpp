/*
 * Keeps a small state machine over SDL events: pointer_ names the one source that holds the
 * virtual touch, and other sources are ignored until it lets go. A touch runs as Press, then
 * Drags, then Release, and the Release comes either from its own source or from EndPointer.
 * Positions are turned into play-area points with the geometry from SetScreen, so that must be
 * current before events are mapped. Focus and minimising are tracked apart and joined into one
 * paused state.
 */
#include "app/window/InputMapper.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace sunbed {

namespace {

constexpr float kKeyOriginHeight = 0.3f;  // where the virtual touch of the keys presses, of the screen height
constexpr float kKeyReach = 0.2f;         // how far it drags, of the screen width: past the stick's reach

}  // namespace

// Pointer events are all built here, which keeps last_ current for the release that EndPointer may
// have to make up.
InputEvent InputMapper::At(InputEvent::Type type, const glm::vec2& p) {
    last_ = p;
    return {type, p};
}

void InputMapper::SetScreen(const glm::ivec2& window, const PlayArea& area, const glm::vec2& pixelScale) {
    window_ = glm::vec2(window);
    area_ = area;
    screen_ = glm::vec2(area.size);
    pixelScale_ = pixelScale;
}

// SDL counts y downwards from the top in window units, the play area upwards in pixels. With a
// drawable height of 960 and a scale of 2, y = 100 becomes 960 - 200 = 760.
glm::vec2 InputMapper::FromWindow(int x, int y) const {
    return area_.FromWindow({static_cast<float>(x) * pixelScale_.x, window_.y - static_cast<float>(y) * pixelScale_.y});
}

// SDL gives finger positions as fractions of the window, so they are multiplied by the drawable
// size and need no pixel scale.
glm::vec2 InputMapper::FromFinger(float x, float y) const {
    return area_.FromWindow({x * window_.x, (1.0f - y) * window_.y});
}

void InputMapper::EndPointer(std::vector<InputEvent>& out) {
    if (pointer_ == Pointer::None) return;
    pointer_ = Pointer::None;
    // The key-up may never arrive, and a flag left set would bend the next direction.
    up_ = down_ = left_ = right_ = false;
    out.push_back(At(InputEvent::Type::Release, last_));
}

void InputMapper::SetPaused(bool paused, std::vector<InputEvent>& out) {
    // Only a change is reported: losing focus and then being minimised gives one Pause, not two.
    if (paused == paused_) return;
    paused_ = paused;
    out.push_back({paused ? InputEvent::Type::Pause : InputEvent::Type::Resume, {}});
}

WindowCommand InputMapper::Map(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            return WindowCommand::Quit;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event under this id; the finger cases handle
            // the touch itself, so it must not count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (pointer_ != Pointer::None || uiCaptures_) break;
            pointer_ = Pointer::Mouse;
            out.push_back(At(InputEvent::Type::Press, FromWindow(e.button.x, e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Drags and releases do not ask whether the HUD captures the pointer, so a press that
            // began in the game can still end over the HUD.
            if (e.motion.which != SDL_TOUCH_MOUSEID && pointer_ == Pointer::Mouse)
                out.push_back(At(InputEvent::Type::Drag, FromWindow(e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointer_ != Pointer::Mouse)
                break;
            pointer_ = Pointer::None;
            out.push_back(At(InputEvent::Type::Release, FromWindow(e.button.x, e.button.y)));
            break;
        case SDL_FINGERDOWN:
            if (pointer_ != Pointer::None || uiCaptures_) break;
            pointer_ = Pointer::Finger;
            finger_ = e.tfinger.fingerId;
            out.push_back(At(InputEvent::Type::Press, FromFinger(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            // The id keeps a second finger from moving or ending the first one's touch.
            if (pointer_ == Pointer::Finger && e.tfinger.fingerId == finger_)
                out.push_back(At(InputEvent::Type::Drag, FromFinger(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERUP:
            if (pointer_ != Pointer::Finger || e.tfinger.fingerId != finger_) break;
            pointer_ = Pointer::None;
            out.push_back(At(InputEvent::Type::Release, FromFinger(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return MapKey(e.key, out);
        case SDL_WINDOWEVENT:
            MapWindow(e.window, out);
            // SDL sends this event for every change of size, whether the user or the program
            // caused it.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowCommand::Resized;
            break;
        default:
            break;
    }
    return WindowCommand::None;
}

WindowCommand InputMapper::MapKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out) {
    const bool down = key.type == SDL_KEYDOWN;
    // Typing into the HUD steers nothing; letting a key go always stops its steering.
    if (down && uiCapturesKeys_ && key.keysym.sym != SDLK_F1 && key.keysym.sym != SDLK_ESCAPE)
        return WindowCommand::None;
    switch (key.keysym.sym) {
        case SDLK_UP:
        case SDLK_w:
            up_ = down;
            break;
        case SDLK_DOWN:
        case SDLK_s:
            down_ = down;
            break;
        case SDLK_LEFT:
        case SDLK_a:
            left_ = down;
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            right_ = down;
            break;
        default:
            // Commands act on the first key-down only, so holding F11 toggles fullscreen once.
            if (!down || key.repeat) return WindowCommand::None;
            switch (key.keysym.sym) {
                case SDLK_ESCAPE:
                    return WindowCommand::ToggleSettings;
                case SDLK_F11:
                    return WindowCommand::ToggleFullscreen;
                case SDLK_F12:
                    return WindowCommand::Screenshot;
                case SDLK_F1:
                    return WindowCommand::ToggleInspector;
                default:
                    return WindowCommand::None;
            }
    }
    if (!key.repeat) UpdateKeys(out);
    return WindowCommand::None;
}

// Turns the held keys into one touch. Opposite keys cancel out, and the direction is normalised so
// that a diagonal reaches no further. On a 540 by 960 area the origin is (270, 288) and the reach
// 108; up and right together drag to about (346, 364).
void InputMapper::UpdateKeys(std::vector<InputEvent>& out) {
    const glm::vec2 direction{(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f),
                              (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)};
    const glm::vec2 origin{screen_.x * 0.5f, screen_.y * kKeyOriginHeight};
    const bool moving = direction != glm::vec2(0.0f);
    if (pointer_ == Pointer::Keys && !moving) {
        pointer_ = Pointer::None;
        out.push_back(At(InputEvent::Type::Release, origin));
        return;
    }
    // A mouse or finger touch in progress keeps the pointer. The key flags stay set, so a later
    // key change can start steering once that touch has ended.
    if (!moving || (pointer_ != Pointer::None && pointer_ != Pointer::Keys)) return;
    if (pointer_ == Pointer::None) {
        pointer_ = Pointer::Keys;
        // The press goes to the origin first, so that the drag below has a fixed point to be
        // measured from.
        out.push_back(At(InputEvent::Type::Press, origin));
    }
    out.push_back(At(InputEvent::Type::Drag, origin + glm::normalize(direction) * screen_.x * kKeyReach));
}

void InputMapper::MapWindow(const SDL_WindowEvent& window, std::vector<InputEvent>& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            EndPointer(out);  // a lost release must not leave the player walking
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            EndPointer(out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        default:
            return;
    }
    // Both conditions must clear before the game resumes: a window restored without focus stays
    // paused.
    SetPaused(!focused_ || minimised_, out);
}

}  // namespace sunbed
