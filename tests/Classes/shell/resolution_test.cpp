// The launch's resolution step: how the 640 x 960 design area is fitted into frames of other shapes.
#include "GameFramework/GameCommon.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/LaunchDelegate.h"
#include "engine/scene/director.h"

#include <gtest/gtest.h>

using namespace gameFramework;

namespace {

// The launch asks its delegate for the design size, the HD permission and the platform. Fixed
// answers here make a launch depend only on the constructor's two arguments and the frame set by
// launchOn.
class TestDelegate : public LaunchDelegate {
public:
    explicit TestDelegate(bool hd = false, engine::Platform platform = engine::Platform::Linux)
        : _hd(hd), _platform(platform) {}
    engine::Size initDesignSize() override { return DesignResolutionSize; }
    bool isEnableHDDisplay() override { return _hd; }
    engine::Platform getTargetPlatform() const override { return _platform; }

private:
    bool _hd;
    engine::Platform _platform;
};

class ResolutionTest : public ::testing::Test {
protected:
    void launchOn(float width, float height, TestDelegate delegate = TestDelegate()) {
        // RESOLUTION_TYPE is a global that outlives a launch, so it is cleared first; otherwise a
        // 1 left by an earlier launch could pass for this one's choice. The frame must also be set
        // before the launch, which works out the scales from it.
        RESOLUTION_TYPE = 0;
        engine::Director::getInstance()->setFrameSize(width, height);
        EXPECT_TRUE(delegate.applicationDidFinishLaunching());
    }
    // The director and the globals are shared by the whole test program, so the square-pixel 640 x
    // 960 setup is put back for whichever test runs next.
    void TearDown() override {
        RESOLUTION_TYPE = 0;
        engine::Director::getInstance()->setFrameSize(640, 960);
        engine::Director::getInstance()->setDesignResolutionSize(640, 960,
                                                                 engine::ResolutionPolicy::NO_BORDER);
    }
};

} // namespace

// DESIGN_SCALE is the smaller frame-to-design ratio and BAC_SCALE the larger. For 1080 x 1920 they
// are 1080 / 640 = 1.6875 and 1920 / 960 = 2. The visible height is 1920 / 1.6875 = 1137.78, and
// half of the extra 177.78 is the offset 88.89. The wider 1536 x 2048 frame has its spare room
// sideways: 720 - 640 = 80, so the offset is 40.
TEST_F(ResolutionTest, FramesOfEachShapeGetScaleVisibleAreaAndOffset) {
    struct Case {
        float frameW, frameH;
        float scale, backgroundScale;
        float screenW, screenH;
        float offsetX, offsetY;
    };
    for (const Case& c :
         {Case{1080, 1920, 1.6875f, 2.0f, 640, 1137.78f, 0, 88.89f},
          Case{1536, 2048, 2.1333f, 2.4f, 720, 960, 40, 0}, Case{640, 960, 1, 1, 640, 960, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frameW << " x " << c.frameH);
        launchOn(c.frameW, c.frameH);
        EXPECT_EQ(DESIGN_SIZE, engine::Size(640, 960));
        EXPECT_NEAR(DESIGN_SCALE, c.scale, 1e-4);
        EXPECT_NEAR(BAC_SCALE, c.backgroundScale, 1e-4);
        EXPECT_NEAR(SCREEN_SIZE.width, c.screenW, 0.01);
        EXPECT_NEAR(SCREEN_SIZE.height, c.screenH, 0.01);
        EXPECT_NEAR(DESIGN_OFFSET.x, c.offsetX, 0.01);
        EXPECT_NEAR(DESIGN_OFFSET.y, c.offsetY, 0.01);

        // The whole frame is drawable: the director shows exactly SCREEN_SIZE, from the origin.
        engine::Director* director = engine::Director::getInstance();
        EXPECT_NEAR(director->getVisibleSize().width, SCREEN_SIZE.width, 0.01);
        EXPECT_NEAR(director->getVisibleSize().height, SCREEN_SIZE.height, 0.01);
        EXPECT_NEAR(director->getVisibleOrigin().x, 0, 0.01);
        EXPECT_NEAR(director->getVisibleOrigin().y, 0, 0.01);
    }
}

TEST_F(ResolutionTest, DesignPointsMoveByTheOffsetOnceOrTwice) {
    launchOn(1080, 1920);
    struct Case {
        bool doubleOffset, offset;
        float x, y;
    };
    for (const Case& c : {Case{false, false, 320, 480}, Case{false, true, 320, 568.89f},
                          Case{true, false, 320, 657.78f}, Case{true, true, 320, 657.78f}}) {
        engine::Vec2 p = CFVec2(320, 480, c.doubleOffset, c.offset);
        EXPECT_NEAR(p.x, c.x, 0.01) << c.doubleOffset << c.offset;
        EXPECT_NEAR(p.y, c.y, 0.01) << c.doubleOffset << c.offset;
        // The overload that takes a Vec2 must agree with the one that takes two numbers.
        EXPECT_EQ(CFVec2(engine::Vec2(320, 480), c.doubleOffset, c.offset), p);
    }
    EXPECT_EQ(CFSize(engine::Size(10, 20)), engine::Size(10, 20));
}

// Platform, frame size and the delegate's permission must all agree before the design space
// doubles. Each of the first three launches breaks just one of these conditions.
TEST_F(ResolutionTest, DoubledDesignSpaceOnlyOnLargeTabletsThatAllowIt) {
    launchOn(2048, 2732, TestDelegate(true, engine::Platform::Linux));
    EXPECT_EQ(RESOLUTION_TYPE, 0) << "not a tablet";

    launchOn(1536, 2000, TestDelegate(true, engine::Platform::IPad));
    EXPECT_EQ(RESOLUTION_TYPE, 0) << "tablet below 2048 pixels";

    launchOn(2048, 2732, TestDelegate(false, engine::Platform::IPad));
    EXPECT_EQ(RESOLUTION_TYPE, 0) << "the delegate does not allow it";

    launchOn(2048, 3200, TestDelegate(true, engine::Platform::IPad));
    // The numbers below hold only in the doubled space, so the test stops here if it was not
    // chosen.
    ASSERT_EQ(RESOLUTION_TYPE, 1);
    // Design 1280 x 1920: scale 1.6, visible 1280 x 2000 (offset 0, 40), then halved to 640 x 1000.
    EXPECT_NEAR(DESIGN_SCALE, 1.6, 1e-4);
    EXPECT_NEAR(SCREEN_SIZE.width, 640, 0.01);
    EXPECT_NEAR(SCREEN_SIZE.height, 1000, 0.01);
    // Unlike SCREEN_SIZE, the offset is not halved: it stays (2000 - 1920) / 2 = 40 in doubled
    // units.
    EXPECT_NEAR(DESIGN_OFFSET.y, 40, 0.01);
    // Callers keep giving 640 x 960 coordinates, and the conversion doubles them even when no
    // offset is asked for.
    EXPECT_EQ(CFVec2(10, 20, false, false), engine::Vec2(20, 40));
    EXPECT_EQ(CFSize(engine::Size(10, 20)), engine::Size(20, 40));
}

TEST_F(ResolutionTest, ContextAsksForColourDepthAndStencil) {
    // Zeroing the attributes first proves that the values below come from initGLContextAttrs and
    // not from earlier state.
    engine::Application::setGLContextAttrs(engine::GLContextAttrs{0, 0, 0, 0, 0, 0});
    TestDelegate delegate;
    delegate.initGLContextAttrs();
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}
