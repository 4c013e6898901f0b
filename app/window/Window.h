#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>

namespace sunbed {

/// There is no display to show the window on, and the user did not ask for a driver without one.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game window and its GL context: OpenGL 3.3 core, or OpenGL ES 3.0 where only that exists
/// (SDL's offscreen driver on some EGL set-ups). High-DPI aware: sizes in drawable pixels.
class Window {
public:
    /// Opens a resizable window of `width` x `height` window units, multisampled with `samples`
    /// samples a pixel where the driver allows (0: none); throws std::runtime_error, and
    /// NoDisplayError where SDL found no display and fell back on a driver that shows nothing.
    Window(const std::string& title, int width, int height, int samples = 4);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Window* Handle() const { return window_; }
    SDL_GLContext Context() const { return context_; }
    /// The GLSL version line that the context understands.
    const char* GlslVersion() const { return gles_ ? "#version 300 es" : "#version 330 core"; }
    bool IsGles() const { return gles_; }
    /// The size of the picture in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    /// Drawable pixels per window unit.
    glm::vec2 PixelScale() const;
    void ToggleFullscreen();
    void Swap() { SDL_GL_SwapWindow(window_); }

private:
    bool CreateContext(bool gles, int width, int height, int samples);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
};

}  // namespace sunbed
