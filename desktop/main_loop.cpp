#include "desktop/main_loop.h"

#include "desktop/game_window.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"

#include <algorithm>

namespace desktop {

namespace {

constexpr int FALLBACK_REFRESH_RATE = 60; // Hz, when the display does not say
// A frame that ends this much (in seconds) before the refresh period is over has not waited for the
// display; the rest of the period is slept.
constexpr double PACING_SLACK = 0.002;

double refreshPeriodOf(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    int rate = (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
                   ? mode.refresh_rate
                   : FALLBACK_REFRESH_RATE;
    return 1.0 / rate;
}

double secondsBetween(Uint64 from, Uint64 to) {
    return double(to - from) / double(SDL_GetPerformanceFrequency());
}

} // namespace

MainLoop::MainLoop(GameWindow& window, engine::Application& application, engine::Director& director)
    : _window(window), _application(application), _director(director), _input(window.sdlWindow(), director),
      _refreshPeriod(refreshPeriodOf(window.sdlWindow())) {
    applyFrameSize();
    _lastCounter = SDL_GetPerformanceCounter();
}

void MainLoop::run() {
    while (!_quit)
        step();
}

void MainLoop::step() {
    SDL_Event event;
    if (_background) {
        // Nothing to draw: sleep until the window comes back (or we are told to quit).
        if (!SDL_WaitEvent(&event)) {
            engine::logPrint(engine::LogPriority::Error, "host", "MainLoop::step: SDL_WaitEvent failed: %s",
                             SDL_GetError());
            _quit = true;
            return;
        }
        handleEvent(event);
    }
    while (!_quit && SDL_PollEvent(&event))
        handleEvent(event);
    if (!_quit && !_background)
        runFrame();
    if (_director.isEndRequested())
        _quit = true;
}

void MainLoop::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        _quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == _window.windowId())
            handleWindowEvent(event.window);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        enterForeground();
        break;
    default:
        // Input waits while the game is in the background (a window can be hidden under the pointer).
        if (!_background)
            _input.handle(event);
        break;
    }
}

void MainLoop::handleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        _quit = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        applyFrameSize();
        _director.invalidateFrame();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The window's pixels were lost (it was covered or shown again): draw the next frame in full.
        _director.invalidateFrame();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The releases of fingers held now would go to another window.
        if (_input.fingersDown() > 0)
            _input.cancelAll();
        break;
    default:
        break;
    }
}

void MainLoop::enterBackground() {
    if (_background)
        return;
    _background = true;
    _input.cancelAll();
    _application.applicationDidEnterBackground();
    // The system may end an app in the background at any moment: what it saved reaches the disk now.
    engine::SettingsStore::getInstance().sync();
    // As a phone's platform layer does: nothing is heard while the app is away.
    engine::AudioEngine::getInstance().suspend();
}

void MainLoop::enterForeground() {
    if (!_background)
        return;
    _background = false;
    // The size may have changed while hidden, and the time away is not game time.
    applyFrameSize();
    _lastCounter = SDL_GetPerformanceCounter();
    _director.invalidateFrame();
    engine::AudioEngine::getInstance().resume();
    _application.applicationWillEnterForeground();
}

void MainLoop::applyFrameSize() {
    int width = 0, height = 0;
    _window.drawableSize(width, height);
    if (width > 0 && height > 0)
        _director.setFrameSize(float(width), float(height));
}

void MainLoop::runFrame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = std::clamp(secondsBetween(_lastCounter, now), 0.0, MAX_FRAME_TIME);
    _lastCounter = now;
    // The frame ends with its present, for work on other threads that waits for the gaps between frames.
    engine::FrameGate& gate = _director.getFrameGate();
    gate.frameBegins();
    _director.mainLoop(float(dt));
    // A frame equal to the last is not drawn again: the window still shows it.
    if (_director.wasFrameDrawn())
        _window.swap();
    gate.frameEnds();
    if (_afterFirstFrame) {
        std::function<void()> task = std::move(_afterFirstFrame);
        _afterFirstFrame = nullptr;
        task();
    }
    pace(now);
}

void MainLoop::pace(Uint64 frameStart) {
    const double elapsed = secondsBetween(frameStart, SDL_GetPerformanceCounter());
    const double rest = _refreshPeriod - elapsed;
    if (rest > PACING_SLACK)
        SDL_Delay(Uint32(rest * 1000.0));
}

} // namespace desktop
