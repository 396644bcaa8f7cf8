#pragma once
/// The game's entry points, called by the host: once at launch, and when the app goes to the background
/// and comes back. The game library provides one instance (see createGameApplication).
#include <cstdlib>
#include <string>

namespace engine {

/// The kinds of device the engine runs on, numbered as its platform list has them.
enum class Platform { Windows = 0, Linux = 1, Mac = 2, Android = 3, IPhone = 4, IPad = 5 };

/// What the game asks of the GL context: bits per colour channel, depth and stencil.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

class Application {
public:
    virtual ~Application() {
        if (s_instance == this)
            s_instance = nullptr;
    }
    /// Called once the GL context exists; returns false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// Asks the GL context for its attributes before it is made (8-bit RGBA, depth 24, stencil 8 by default).
    virtual void initGLContextAttrs() {}
    /// The device the host runs on; the desktop host is Linux.
    virtual Platform getTargetPlatform() const { return Platform::Linux; }
    /// The user's language as a lower-case ISO 639-1 code ("en", "fr"); empty when unknown. The desktop
    /// reads it from the locale environment (LC_ALL, LC_MESSAGES, then LANG; "C" and "POSIX" are unknown).
    virtual std::string getCurrentLanguageCode() const {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            if (!value || !*value)
                continue;
            std::string code;
            for (const char* c = value; *c >= 'a' && *c <= 'z' && code.size() < 3; ++c)
                code += *c;
            return code;
        }
        return std::string();
    }

    /// Set from initGLContextAttrs; the host reads them when it makes the context.
    static void setGLContextAttrs(const GLContextAttrs& attrs) { s_glContextAttrs = attrs; }
    static const GLContextAttrs& getGLContextAttrs() { return s_glContextAttrs; }

    static Application* getInstance() { return s_instance; }

protected:
    Application() { s_instance = this; }

private:
    static inline Application* s_instance = nullptr;
    static inline GLContextAttrs s_glContextAttrs{};
};

} // namespace engine

/// Defined by the game library: makes its application object (owned by the caller).
extern "C" engine::Application* createGameApplication();
