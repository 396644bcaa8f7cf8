#pragma once
/// The framework's base of the game's application delegate. Its launch hook runs the resolution step,
/// which fits the delegate's design size into the device's frame and writes the resolution globals
/// (GameResolution.h); the game's delegate supplies the design size and says whether the doubled design
/// space may be used. Engine thread only.
#include "engine/core/application.h"
#include "engine/core/types.h"

namespace gameFramework {

class LaunchDelegate : public engine::Application {
public:
    ~LaunchDelegate() override = default;

    /// Runs the resolution step; always true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    /// 8-bit red, green, blue and alpha, 24-bit depth, 8-bit stencil (the clipping canvases need it).
    void initGLContextAttrs() override;

    /// The design size the game is laid out for.
    virtual engine::Size initDesignSize() = 0;
    /// Whether the doubled design space may be used on large tablets.
    virtual bool isEnableHDDisplay() = 0;

protected:
    /// The resolution step: reads the director's frame size, sets the design resolution to the visible
    /// area with the no-border policy and writes the resolution globals.
    void _initialGameResolution();
};

} // namespace gameFramework
