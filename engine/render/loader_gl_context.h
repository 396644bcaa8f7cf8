#pragma once
/// A second GL context that shares textures with the engine thread's, made by the platform for the
/// texture cache's loader thread: there a large picture's texture is made while frames go on, so that the
/// driver's allocation and copy of its storage do not stall a frame. Made on the engine thread, used on the
/// loader thread only between makeCurrent and release, and destroyed on the engine thread after release.
namespace engine {

class LoaderGLContext {
public:
    virtual ~LoaderGLContext() = default;
    /// Makes the context current on the calling thread; false when it cannot be.
    virtual bool makeCurrent() = 0;
    /// Leaves the calling thread with no current context; the thread uses no GL after it (it may then
    /// free what the platform keeps for the thread). Called also after a makeCurrent that failed.
    virtual void release() = 0;
};

} // namespace engine
