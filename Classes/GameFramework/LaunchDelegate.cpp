/*
 * Fits the game's design size into the device's frame at launch and publishes the result through
 * the shared resolution globals. The steps depend on their order: the resolution type is settled
 * first, then the design size, the scales, the visible area and the offset.
 */
#include "GameFramework/LaunchDelegate.h"

#include "GameFramework/GameResolution.h"
#include "engine/scene/director.h"

#include <cmath>

namespace gameFramework {

namespace {
/// Frames this wide or high (pixels) get the doubled design space, where it is enabled.
constexpr float HD_FRAME_EDGE = 2048;
} // namespace

bool LaunchDelegate::applicationDidFinishLaunching() {
    _initialGameResolution();
    return true;
}

void LaunchDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

void LaunchDelegate::_initialGameResolution() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size frame = director->getFrameSize();

    // With the doubled space disabled, or on an iPad with a smaller frame, RESOLUTION_TYPE keeps
    // the value it had.
    if (isEnableHDDisplay()) {
        if (getTargetPlatform() != engine::Platform::IPad)
            RESOLUTION_TYPE = 0;
        else if (frame.width >= HD_FRAME_EDGE || frame.height >= HD_FRAME_EDGE)
            RESOLUTION_TYPE = 1;
    }

    DESIGN_SIZE = initDesignSize();
    engine::Size design = CFSize(DESIGN_SIZE);
    float rw = frame.width / design.width;
    float rh = frame.height / design.height;
    // The smaller ratio fits the whole design into the frame, the larger one covers the frame. For
    // a 640 x 960 design in a 1280 x 2400 frame the ratios are 2 and 2.5, so SCREEN_SIZE becomes
    // 640 x 1200 and DESIGN_OFFSET (0, 120).
    DESIGN_SCALE = rw < rh ? rw : rh;
    BAC_SCALE = rw > rh ? rw : rh;

    SCREEN_SIZE = engine::Size(frame.width / DESIGN_SCALE, frame.height / DESIGN_SCALE);
    // SCREEN_SIZE has the frame's aspect ratio, so no-border crops nothing.
    director->setDesignResolutionSize(SCREEN_SIZE.width, SCREEN_SIZE.height,
                                      engine::ResolutionPolicy::NO_BORDER);

    DESIGN_OFFSET = engine::Vec2(float(std::fabs(double(SCREEN_SIZE.width) - double(design.width)) * 0.5),
                                 float(std::fabs(double(SCREEN_SIZE.height) - double(design.height)) * 0.5));

    // Halved last, because the design resolution and the offset above are taken from the full
    // size.
    if (RESOLUTION_TYPE == 1)
        SCREEN_SIZE = engine::Size(SCREEN_SIZE.width / 2, SCREEN_SIZE.height / 2);
}

} // namespace gameFramework
