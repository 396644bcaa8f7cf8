// What a frame may leave out without changing a pixel: a canvas that holds nothing (cleared to
// transparent and not drawn into since) draws nothing when it would only be blended over what is below,
// and a frame whose draws equal the last drawn frame's is not drawn again, while any change that shows
// (a move, new pixels in a canvas, a lost screen) is.
#include "engine/render/gl.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
using engine_test::expectColor;
using engine_test::solidTexture;

namespace {

constexpr Color4B BLUE{0, 0, 255, 255}, RED{255, 0, 0, 255};

class UnchangedFramesTest : public engine_test::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        scene->addChild(ColorLayer::create(BLUE));
        canvas = RenderTexture::create(64, 64);
        ASSERT_NE(canvas, nullptr);
        canvas->setPosition(100, 100);
        scene->addChild(canvas);
        driver.setDrawing(true);
    }
    unsigned drawCalls() const { return Director::getInstance()->getRenderer()->frameStats().drawCalls; }
    void paintCanvasRed() {
        RefPtr<Sprite> red = Sprite::createWithTexture(solidTexture(64, 64, RED).get());
        red->setPosition(32, 32);
        canvas->begin();
        canvas->renderNode(red.get());
        canvas->end();
    }
    /// The pixel at a design point of what the default framebuffer holds now (no new draw).
    Color4B onScreen(Vec2 p) const {
        const Vec2 ui = Director::getInstance()->convertToUI(p);
        uint8_t px[4] = {};
        glReadPixels(int(ui.x), int(960 - 1 - ui.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return Color4B(px[0], px[1], px[2], px[3]);
    }

    RenderTexture* canvas = nullptr;
};

TEST_F(UnchangedFramesTest, ACanvasThatHoldsNothingIsNotDrawnUntilSomethingIsDrawnIntoIt) {
    driver.capture();
    EXPECT_TRUE(canvas->getTexture()->isBlank());
    EXPECT_EQ(drawCalls(), 1u) << "only the blue layer";
    expectColor(driver.pixelAtDesign({100, 100}), BLUE);

    paintCanvasRed();
    EXPECT_FALSE(canvas->getTexture()->isBlank());
    driver.capture();
    EXPECT_EQ(drawCalls(), 2u);
    expectColor(driver.pixelAtDesign({100, 100}), RED);

    canvas->clear(0, 0, 0, 0);
    driver.capture();
    EXPECT_EQ(drawCalls(), 1u) << "cleared to nothing again";
    expectColor(driver.pixelAtDesign({100, 100}), BLUE);

    canvas->clear(1, 0, 0, 1);
    driver.capture();
    EXPECT_EQ(drawCalls(), 2u) << "a fill with a colour shows";
    expectColor(driver.pixelAtDesign({100, 100}), RED);
}

TEST_F(UnchangedFramesTest, ABlankCanvasStillDrawsWhenItsBlendWouldChangeWhatIsBelow) {
    // Replacing what is below with transparent black is a visible change: it must be drawn.
    canvas->getSprite()->setBlendFunc(BlendFunc{GL_ONE, GL_ZERO});
    driver.capture();
    EXPECT_EQ(drawCalls(), 2u);
    const Color4B p = driver.pixelAtDesign({100, 100});
    EXPECT_EQ(p.b, 0) << "the blue under the canvas is replaced";
}

TEST_F(UnchangedFramesTest, AFrameEqualToTheLastIsNotDrawnAgainAndEveryVisibleChangeIs) {
    Director* director = Director::getInstance();
    auto* sprite = Sprite::createWithTexture(solidTexture(20, 20, RED).get());
    sprite->setPosition(300, 300);
    scene->addChild(sprite);
    driver.step();
    ASSERT_TRUE(director->wasFrameDrawn());

    struct Case {
        const char* what;
        std::function<void()> change; // empty: nothing changes
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {}, false},
        {"still nothing", {}, false},
        {"a sprite moved", [&] { sprite->setPosition(310, 300); }, true},
        {"settled again", {}, false},
        {"the same place set again", [&] { sprite->setPosition(310, 300); }, false},
        {"new pixels in a canvas on screen", [&] { paintCanvasRed(); }, true},
        {"the window lost its pixels", [&] { director->invalidateFrame(); }, true},
        {"someone drew by hand", [&] { director->getRenderer()->resetGLStateCache(); }, true},
        {"a frame drawn outside the loop", [&] { director->drawScene(); }, true},
        {"the clear colour",
         [&] {
             director->setClearColor({0, 1, 0, 1});
         },
         true},
        {"a sprite hidden", [&] { sprite->setVisible(false); }, true},
        {"settled at last", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.change)
            c.change();
        driver.step();
        EXPECT_EQ(director->wasFrameDrawn(), c.drawn);
    }
    // The screen still shows the last drawn frame: the canvas's red and no hidden sprite.
    expectColor(onScreen({100, 100}), RED);
    expectColor(onScreen({310, 300}), BLUE);

    director->setSkipUnchangedFrames(false);
    driver.step();
    EXPECT_TRUE(director->wasFrameDrawn());
    driver.step();
    EXPECT_TRUE(director->wasFrameDrawn()) << "every frame is drawn when skipping is off";
}

} // namespace
