#pragma once
/// The game's entry points, called by the host: once at launch, and when the app goes to the background
/// and comes back. The game library provides one instance (see createGameApplication).
namespace engine {

class Application {
public:
    virtual ~Application() = default;
    /// Called once the GL context exists; returns false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// Asks the GL context for its attributes before it is made (8-bit RGBA, depth 24, stencil 8 by default).
    virtual void initGLContextAttrs() {}

    static Application* getInstance() { return s_instance; }

protected:
    Application() { s_instance = this; }

private:
    static inline Application* s_instance = nullptr;
};

} // namespace engine

/// Defined by the game library: makes its application object (owned by the caller).
extern "C" engine::Application* createGameApplication();
