#pragma once
/// An off-screen OpenGL ES 2 context (EGL, Mesa's surfaceless platform, a pbuffer), so that tests and
/// benchmarks draw and read pixels without a display or GPU. Made current on construction.
#include "engine/render/loader_gl_context.h"

#include <memory>

namespace testing_support {

class OffscreenGL {
public:
    OffscreenGL(int width, int height);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;
    bool ok() const { return _ok; }
    int width() const { return _width; }
    int height() const { return _height; }
    /// Resizes the pbuffer (a new surface made current).
    bool resize(int width, int height);
    /// A context that shares textures with this one, on a pbuffer of its own, for the texture cache's
    /// loader thread; null when it cannot be made. It must go before this one.
    std::unique_ptr<engine::LoaderGLContext> makeLoaderContext();

    /// The process-wide context, made once at the largest size tests use and kept loaded, so the driver
    /// stays resident (its few blocks are then suppressed by name rather than reported at unload).
    static OffscreenGL& shared();

private:
    bool makeSurface(int width, int height);
    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    void* _config = nullptr;
    int _width = 0, _height = 0;
    bool _ok = false;
};

} // namespace testing_support
