#pragma once
/// The host's frame loop: window events, input, one director frame per display refresh, and the
/// foreground/background cycle. Minimising or hiding the window sends the game to the background: touches
/// are cancelled, the application is told, the sound is held, nothing is drawn and the loop sleeps in
/// SDL_WaitEvent until the window comes back, when the sound goes on. Borrows the window, the application and
/// the director; engine thread only.
#include "desktop/input_router.h"

#include <SDL.h>

#include <functional>

namespace engine {
class Application;
class Director;
} // namespace engine

namespace desktop {

class GameWindow;

class MainLoop {
public:
    /// A frame never advances the game by more than this, in seconds, so a stall (a slow load, a debugger
    /// stop) does not leap animations and timers forward.
    static constexpr double MAX_FRAME_TIME = 0.1;

    MainLoop(GameWindow& window, engine::Application& application, engine::Director& director);

    /// Runs frames until the window is closed or the process is asked to quit (SIGINT, SIGTERM).
    void run();

    /// Handles one event: window changes, quitting, and input through the router.
    void handleEvent(const SDL_Event& event);
    /// Handles the events waiting, then runs one frame when in the foreground. In the background it first
    /// sleeps until an event comes.
    void step();

    /// Runs the task once, right after the next frame (and its present, the first frame always being drawn):
    /// for what the first frame does not need, so that the window shows the game sooner.
    void afterFirstFrame(std::function<void()> task) { _afterFirstFrame = std::move(task); }

    bool isInBackground() const { return _background; }
    bool isQuitRequested() const { return _quit; }
    InputRouter& input() { return _input; }

private:
    void handleWindowEvent(const SDL_WindowEvent& window);
    void enterBackground();
    void enterForeground();
    /// Tells the director the drawable size; it keeps the design resolution and its policy.
    void applyFrameSize();
    void runFrame();
    /// Sleeps out the rest of the refresh period when the swap did not wait for the display.
    void pace(Uint64 frameStart);

    GameWindow& _window;
    engine::Application& _application;
    engine::Director& _director;
    InputRouter _input;
    bool _background = false;
    bool _quit = false;
    Uint64 _lastCounter = 0;
    double _refreshPeriod;
    std::function<void()> _afterFirstFrame;
};

} // namespace desktop
