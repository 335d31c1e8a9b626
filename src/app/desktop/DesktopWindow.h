#pragma once
// DesktopWindow: the SDL window with its OpenGL 3.3 core context, functions loaded. Opening fails
// with a reason (no display, no GL 3.3) rather than aborting, so `play` can run headless instead.
//
//   auto window = DesktopWindow::open(1280, 720, false);
//   if (auto* reason = std::get_if<std::string>(&window)) ...;

#include <SDL.h>

#include <memory>
#include <string>
#include <variant>

namespace qf {

class DesktopWindow {
public:
    static std::variant<std::unique_ptr<DesktopWindow>, std::string> open(int width, int height,
                                                                          bool fullscreen);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    /// The drawable size in pixels (larger than the window's on a high-density screen).
    void drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
    void swap() { SDL_GL_SwapWindow(window_); }
    /// What the context is, for the log: "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe ...".
    std::string describe() const;

private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace qf
