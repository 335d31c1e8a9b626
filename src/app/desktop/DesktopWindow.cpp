#include "app/desktop/DesktopWindow.h"

#include "app/desktop/Gl.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qf {

namespace {

// Mesa's software rasteriser starts a thread per processor of the machine, not per processor the
// process may run on; pinned to a few (taskset, a container's quota) a dozen threads only queue.
// Unless the user chose, give it two threads per processor we have (at most 16, its own limit):
// with one each, a thread that loses its processor to the game's own thread or another program
// holds the whole frame back, and on two processors two threads a processor cut the 95th
// percentile frame at 1920x1080 from 26-28 ms to 18 ms.
void fitSoftwareRasteriserThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    int count = CPU_COUNT(&allowed);
    if (count > 0) setenv("LP_NUM_THREADS", std::to_string(std::min(2 * count, 16)).c_str(), 0);
}

} // namespace

std::variant<std::unique_ptr<DesktopWindow>, std::string> DesktopWindow::open(int width, int height,
                                                                              bool fullscreen) {
    // The game catches SIGINT and SIGTERM itself; touches reach it as fingers, not as a mouse.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    fitSoftwareRasteriserThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return std::string("window: no video: ") + SDL_GetError();
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    // SDL falls back to drawing off screen when the display named cannot be reached; only a user
    // who asked for that (SDL_VIDEODRIVER=offscreen) gets an invisible window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string_view(driver) == "offscreen" && !(asked && *asked))
        return std::string("window: the display cannot be reached (DISPLAY=") +
               (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") + ")";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ =
        SDL_CreateWindow("Quietfoot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) return std::string("window: cannot open one: ") + SDL_GetError();
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError();
    if (auto missing = loadGl()) return "window: the OpenGL driver lacks " + *missing;
    // Vertical sync where the display has it; a virtual display draws as fast as it can.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string DesktopWindow::describe() const {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(gl().getString(name));
        return std::string(s ? s : "?");
    };
    return "OpenGL " + text(GL_VERSION) + ", " + text(GL_RENDERER) + " (SDL video driver " +
           (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ")";
}

} // namespace qf
