/*
 * Builds a GL ES 2 context through EGL in the order display, config, context, surface, and stops
 * at the first step that fails. What was made by then stays in the members, which the destructor
 * tests one by one. Construction and resizing share one helper that swaps the pbuffer while
 * keeping the context, so GL objects outlive a resize. The loader's context is created from the
 * same display and config, with the main context as its share partner.
 */
#include "tests/support/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {
// A GL ES 2 context, the tests' own and the loader's that shares it.
constexpr EGLint CONTEXT_ATTRIBUTES[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
} // namespace

OffscreenGL::OffscreenGL(int width, int height) {
    // The last argument 0 keeps a value already set in the environment; it has to be set before
    // EGL loads a driver.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Without the extension function the display is still EGL_NO_DISPLAY here, so both failures
    // leave by this return.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        std::fprintf(stderr, "OffscreenGL: no EGL display\n");
        return;
    }
    // Stored only once initialised, so a null _display tells the destructor there is nothing to
    // undo.
    _display = display;
    const EGLint configAttrs[] = {EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES2_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_ALPHA_SIZE,
                                  8,
                                  EGL_DEPTH_SIZE,
                                  24,
                                  EGL_STENCIL_SIZE,
                                  8,
                                  EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the separate test of count.
    if (!eglChooseConfig(display, configAttrs, &config, 1, &count) || count < 1) {
        std::fprintf(stderr, "OffscreenGL: no RGBA8/D24/S8 config\n");
        return;
    }
    _config = config;
    eglBindAPI(EGL_OPENGL_ES_API);
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, CONTEXT_ATTRIBUTES);
    if (context == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "OffscreenGL: cannot create a GLES2 context\n");
        return;
    }
    _context = context;
    _ok = makeSurface(width, height);
}

bool OffscreenGL::makeSurface(int width, int height) {
    const EGLint surfaceAttrs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(_display, _config, surfaceAttrs);
    if (surface == EGL_NO_SURFACE) {
        std::fprintf(stderr, "OffscreenGL: cannot create a %d x %d pbuffer\n", width, height);
        return false;
    }
    // The new surface becomes current before the old one is destroyed. If this fails, the old
    // surface and the recorded size stay as they were.
    if (!eglMakeCurrent(_display, surface, surface, _context)) {
        eglDestroySurface(_display, surface);
        return false;
    }
    if (_surface)
        eglDestroySurface(_display, _surface);
    _surface = surface;
    _width = width;
    _height = height;
    return true;
}

bool OffscreenGL::resize(int width, int height) {
    if (!_context)
        return false;
    if (width == _width && height == _height)
        return true;
    return makeSurface(width, height);
}

OffscreenGL::~OffscreenGL() {
    if (!_display)
        return;
    // Unbound first, because EGL puts off destroying a surface or context that is still current.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_surface)
        eglDestroySurface(_display, _surface);
    if (_context)
        eglDestroyContext(_display, _context);
    // The display is not terminated: terminating unloads the driver, whose blocks would then show as leaks.
}

namespace {

// Owns its surface and context but merely borrows the display.
class EglLoaderContext : public engine::LoaderGLContext {
public:
    EglLoaderContext(EGLDisplay display, EGLSurface surface, EGLContext context)
        : _display(display), _surface(surface), _context(context) {}
    // Call release() on the loader's thread before this runs; while they are current there, EGL
    // delays the actual destruction.
    ~EglLoaderContext() override {
        eglDestroySurface(_display, _surface);
        eglDestroyContext(_display, _context);
    }
    bool makeCurrent() override {
        eglBindAPI(EGL_OPENGL_ES_API); // the bound API is the thread's own
        return eglMakeCurrent(_display, _surface, _surface, _context);
    }
    void release() override { eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

private:
    EGLDisplay _display;
    EGLSurface _surface;
    EGLContext _context;
};

} // namespace

std::unique_ptr<engine::LoaderGLContext> OffscreenGL::makeLoaderContext() {
    if (!_ok)
        return nullptr;
    EGLContext context = eglCreateContext(_display, _config, _context, CONTEXT_ATTRIBUTES);
    if (context == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "OffscreenGL: cannot create a shared context\n");
        return nullptr;
    }
    // One pixel is enough: the surface is there for makeCurrent to bind.
    const EGLint surfaceAttrs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(_display, _config, surfaceAttrs);
    if (surface == EGL_NO_SURFACE) {
        // No wrapper owns the context yet, so it must be destroyed by hand on this path.
        eglDestroyContext(_display, context);
        std::fprintf(stderr, "OffscreenGL: cannot create the shared context's pbuffer\n");
        return nullptr;
    }
    return std::make_unique<EglLoaderContext>(_display, surface, context);
}

OffscreenGL& OffscreenGL::shared() {
    // Held by a pointer that is never deleted, so the destructor does not run at exit. The context
    // becomes current on the thread that calls first; later calls do not bind it again.
    static OffscreenGL* gl = new OffscreenGL(640, 960);
    return *gl;
}

} // namespace testing_support
