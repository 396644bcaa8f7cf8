#pragma once
/// The host's window and its OpenGL ES 2.0 context (RGBA8, depth 24, stencil 8), made current on the
/// calling thread, which then is the engine thread. Owns both; destroying it destroys the context, then
/// the window. SDL's video subsystem must be initialised first and outlive it.
#include "engine/render/loader_gl_context.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace desktop {

class GameWindow {
public:
    /// Opens a resizable window of the given size in screen pixels. Null, with the reason in error, when
    /// the window or the context cannot be made.
    static std::unique_ptr<GameWindow> open(const std::string& title, int width, int height,
                                            std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdlWindow() const { return _window; }
    Uint32 windowId() const { return SDL_GetWindowID(_window); }
    /// The size of the GL surface in pixels: the engine's frame. Larger than the window size on a scaled
    /// (HiDPI) display.
    void drawableSize(int& width, int& height) const;
    void swap() { SDL_GL_SwapWindow(_window); }
    /// Makes the window's context current on the calling thread again; false when it cannot be.
    bool makeCurrent() { return SDL_GL_MakeCurrent(_window, _context) == 0; }
    /// A context that shares textures with the window's, on a hidden window of its own, for the texture
    /// cache's loader thread; null (with the reason in error) when the display cannot make one. Call on
    /// the engine thread, with the window's context current (it is again afterwards); it must go before
    /// the window.
    std::unique_ptr<engine::LoaderGLContext> makeLoaderContext(std::string& error);

    /// The default window size: 540 x 810, scaled down to fit the display's usable area when it is smaller,
    /// keeping the portrait shape.
    static void defaultSize(int& width, int& height);

private:
    GameWindow() = default;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

} // namespace desktop
