#include "desktop/game_window.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>

namespace desktop {

namespace {

constexpr int DEFAULT_WIDTH = 540;
constexpr int DEFAULT_HEIGHT = 810;
// Room left for the window's frame and title bar, in screen pixels, when fitting the default size.
constexpr int WINDOW_DECORATION_MARGIN = 48;

void requestContextAttributes() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

/// Keeps the GL driver's libraries loaded until the process ends. SDL unloads them when it quits, and
/// blocks that a driver keeps until then would show in a leak report with no library named, where the
/// sanitizer's suppressions cannot match them. Unloading a driver at exit gains nothing.
void pinGraphicsDriver() {
    static constexpr const char* DRIVER_PARTS[] = {"/dri/",       "_dri.so",     "libgallium",
                                                   "libGLX_mesa", "libEGL_mesa", "libglapi"};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (!name || !*name)
                return 0;
            for (const char* part : DRIVER_PARTS) {
                if (std::strstr(name, part)) {
                    // The extra reference is never dropped: RTLD_NODELETE keeps the library for good.
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
}

class SdlLoaderContext : public engine::LoaderGLContext {
public:
    SdlLoaderContext(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}
    ~SdlLoaderContext() override {
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
    }
    bool makeCurrent() override { return SDL_GL_MakeCurrent(_window, _context) == 0; }
    void release() override {
        SDL_GL_MakeCurrent(_window, nullptr);
        // SDL keeps the thread's current window and context in storage of its own, which it frees only
        // for threads that it started itself; the loader thread ends after this.
        SDL_TLSCleanup();
    }

private:
    SDL_Window* _window;
    SDL_GLContext _context;
};

} // namespace

std::unique_ptr<GameWindow> GameWindow::open(const std::string& title, int width, int height,
                                             std::string& error) {
    requestContextAttributes();
    std::unique_ptr<GameWindow> window(new GameWindow());
    window->_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        error = std::string("cannot make an OpenGL ES 2.0 context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window->_window, window->_context) != 0) {
        error = std::string("cannot make the OpenGL ES context current: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1); // wait for the display where it can; a failure only means no vsync
    pinGraphicsDriver();
    return window;
}

std::unique_ptr<engine::LoaderGLContext> GameWindow::makeLoaderContext(std::string& error) {
    // The same attributes as the window's context, so that the two can share; SDL makes the new context
    // current, and the window's is made current again after.
    requestContextAttributes();
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_Window* hidden = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = hidden ? SDL_GL_CreateContext(hidden) : nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!context) {
        error = std::string("cannot make a loader context: ") + SDL_GetError();
        if (hidden)
            SDL_DestroyWindow(hidden);
        makeCurrent();
        return nullptr;
    }
    if (!makeCurrent()) {
        error = std::string("cannot make the window's context current again: ") + SDL_GetError();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(hidden);
        return nullptr;
    }
    return std::make_unique<SdlLoaderContext>(hidden, context);
}

GameWindow::~GameWindow() {
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
}

void GameWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GameWindow::defaultSize(int& width, int& height) {
    width = DEFAULT_WIDTH;
    height = DEFAULT_HEIGHT;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    int roomW = std::max(1, usable.w - WINDOW_DECORATION_MARGIN);
    int roomH = std::max(1, usable.h - WINDOW_DECORATION_MARGIN);
    double scale = std::min({1.0, double(roomW) / DEFAULT_WIDTH, double(roomH) / DEFAULT_HEIGHT});
    width = std::max(1, int(DEFAULT_WIDTH * scale));
    height = std::max(1, int(DEFAULT_HEIGHT * scale));
}

} // namespace desktop
