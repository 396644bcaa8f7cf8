// Render textures: read-back gives the top row first and the display sprite shows the picture upright;
// the content stays across frames; drawing into one mid-frame (also inside a clipping node) leaves the
// screen's drawing intact; targets nest; saving writes what read-back gives.
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/clip/clip_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using namespace cliptest;

namespace {

const Color4B CLEAR(0, 0, 0, 0);

class RenderTextureTest : public engine_test::DrawnSceneTest {
protected:
    Sprite* spriteAt(Texture2D* texture, Vec2 at) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(at);
        return s;
    }
};

TEST_F(RenderTextureTest, ReadBackGivesTheTopRowFirstAndTheSpriteShowsItUpright) {
    RefPtr<RenderTexture> rt = RenderTexture::create(64, 32);
    ASSERT_TRUE(rt);
    auto picture = topRedBottomBlue(64, 32);
    auto greenDot = solidTexture(4, 4, GREEN);
    rt->beginWithClear(0, 0, 0, 0);
    rt->renderNode(spriteAt(picture.get(), {32, 16}));
    rt->renderNode(spriteAt(greenDot.get(), {10, 5})); // node space maps to pixels: x 8..12, y 3..7 (Y up)
    rt->end();

    RefPtr<Image> image = rt->readImage();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getWidth(), 64);
    ASSERT_EQ(image->getHeight(), 32);
    expectColor(image->getPixel(40, 2), RED);
    expectColor(image->getPixel(40, 29), BLUE);
    expectColor(image->getPixel(10, 26), GREEN); // 32 - 1 - 5 from the top
    expectColor(image->getPixel(10, 20), BLUE);

    // On screen the canvas's position is the picture's centre.
    rt->setPosition(320, 480);
    scene->addChild(rt.get());
    driver.capture();
    expectColor(driver.pixelAtDesign({330, 490}), RED);
    expectColor(driver.pixelAtDesign({330, 470}), BLUE);
    expectColor(driver.pixelAtDesign({288 + 10, 464 + 5}), GREEN);
    expectColor(driver.pixelAtDesign({360, 480}), BLACK);
}

TEST_F(RenderTextureTest, ContentStaysAcrossFramesAndBeginKeepsIt) {
    RenderTexture* rt = RenderTexture::create(100, 100);
    ASSERT_NE(rt, nullptr);
    auto red = solidTexture(50, 100, RED), blue = solidTexture(50, 100, BLUE);
    rt->beginWithClear(0, 0, 0, 0);
    rt->renderNode(spriteAt(red.get(), {25, 50}));
    rt->end();
    rt->setPosition(320, 480);
    scene->addChild(rt);
    driver.setDrawing(true);
    driver.step(5);
    driver.capture();
    expectColor(driver.pixelAtDesign({295, 480}), RED);

    rt->begin(); // no clear: the left half stays
    rt->renderNode(spriteAt(blue.get(), {75, 50}));
    rt->end();
    driver.step(3);
    driver.capture();
    expectColor(driver.pixelAtDesign({295, 480}), RED);
    expectColor(driver.pixelAtDesign({345, 480}), BLUE);

    rt->clear(0, 1, 0, 1); // what shows is a copy of what was drawn: a clear reaches all of it
    driver.step(3);
    driver.capture();
    expectColor(driver.pixelAtDesign({295, 480}), GREEN);
    expectColor(driver.pixelAtDesign({345, 480}), GREEN);
    driver.setDrawing(false);
    expectColor(rt->readImage()->getPixel(10, 10), GREEN);
}

TEST_F(RenderTextureTest, TheShownTextureHoldsWhatWasDrawnWheneverItIsReadOrDrawnFrom) {
    // The shown texture is a copy, made late: before a read, before a draw that samples it, or as the
    // canvas goes.
    RenderTexture* rt = RenderTexture::create(20, 20);
    ASSERT_NE(rt, nullptr);
    auto red = solidTexture(20, 20, RED), blue = solidTexture(20, 20, BLUE);
    rt->begin();
    rt->renderNode(spriteAt(red.get(), {10, 10}));
    rt->end();
    expectColor(rt->getTexture()->readPixels()->getPixel(5, 5), RED);

    RenderTexture* copyOfCanvas = RenderTexture::create(20, 20); // draws the first canvas into a second
    ASSERT_NE(copyOfCanvas, nullptr);
    rt->begin();
    rt->renderNode(spriteAt(blue.get(), {10, 10}));
    rt->end();
    copyOfCanvas->begin();
    copyOfCanvas->renderNode(spriteAt(rt->getTexture(), {10, 10}));
    copyOfCanvas->end();
    expectColor(copyOfCanvas->readImage()->getPixel(5, 5), BLUE);

    RefPtr<RenderTexture> going = adopt(new RenderTexture());
    ASSERT_TRUE(going->initWithSize(20, 20, RenderTexture::DepthStencil::None));
    going->begin();
    going->renderNode(spriteAt(red.get(), {10, 10}));
    going->end();
    RefPtr<Texture2D> shown(going->getTexture());
    going = nullptr; // the canvas goes with its framebuffer
    expectColor(shown->readPixels()->getPixel(5, 5), RED);
}

/// Fills its canvas while the frame is being drawn, as a painting node does in its drawing hook.
class PaintWhileDrawing : public Node {
public:
    RefPtr<RenderTexture> canvas;
    RefPtr<Node> brush;
    void draw(Renderer&, const AffineTransform&) override {
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->renderNode(brush.get());
        canvas->end();
    }
};

TEST_F(RenderTextureTest, DrawingIntoACanvasMidFrameLeavesTheScreenIntact) {
    auto red = solidTexture(100, 100, RED), green = solidTexture(60, 60, GREEN),
         blue = solidTexture(100, 100, BLUE);
    RefPtr<PaintWhileDrawing> painter = adopt(new PaintWhileDrawing());
    painter->canvas = RenderTexture::create(60, 60);
    painter->brush = spriteAt(green.get(), {30, 30});
    scene->addChild(spriteAt(red.get(), {100, 480})); // queued before the canvas takes over
    scene->addChild(painter.get());
    painter->canvas->setPosition(320, 480);
    scene->addChild(painter->canvas.get());
    scene->addChild(spriteAt(blue.get(), {540, 480})); // drawn after the screen is the target again
    driver.capture();
    expectColor(driver.pixelAtDesign({100, 480}), RED);
    expectColor(driver.pixelAtDesign({320, 480}), GREEN);
    expectColor(driver.pixelAtDesign({540, 480}), BLUE);
}

TEST_F(RenderTextureTest, DrawingIntoACanvasInsideAClipKeepsBothClipsApart) {
    // The screen's clip is a 100-wide band; the canvas is filled whole, and what the clip holds after the
    // canvas is still clipped by the band.
    auto* clip = ClippingNode::create(spriteAt(solidTexture(100, 960, RED).get(), {320, 480}));
    auto green = solidTexture(60, 60, GREEN), red = solidTexture(640, 100, RED);
    RefPtr<PaintWhileDrawing> painter = adopt(new PaintWhileDrawing());
    painter->canvas = RenderTexture::create(60, 60);
    painter->brush = spriteAt(green.get(), {30, 30});
    clip->addChild(painter.get());
    clip->addChild(spriteAt(red.get(), {320, 200}), 1);
    scene->addChild(clip);
    driver.capture();
    expectColor(painter->canvas->readImage()->getPixel(2, 2), GREEN); // not cut by the screen's stencil
    expectColor(driver.pixelAtDesign({320, 200}), RED);
    expectColor(driver.pixelAtDesign({100, 200}), BLACK);
}

TEST_F(RenderTextureTest, CanvasesNest) {
    RefPtr<RenderTexture> outer = RenderTexture::create(100, 100);
    RefPtr<RenderTexture> inner = RenderTexture::create(50, 50);
    ASSERT_TRUE(outer && inner);
    auto red = solidTexture(50, 50, RED);
    outer->beginWithClear(0, 0, 0, 0);
    outer->renderNode(spriteAt(red.get(), {25, 75})); // top left quarter
    inner->beginWithClear(0, 0, 1, 1);                // while the outer canvas is the target
    inner->end();
    inner->setPosition(75, 25); // bottom right quarter of the outer canvas
    outer->renderNode(inner.get());
    outer->end();
    RefPtr<Image> image = outer->readImage();
    expectColor(image->getPixel(10, 10), RED);
    expectColor(image->getPixel(90, 90), BLUE);
    expectColor(image->getPixel(90, 10), CLEAR);
    expectColor(inner->readImage()->getPixel(0, 0), BLUE);
}

TEST_F(RenderTextureTest, SavedFileHoldsWhatReadBackGives) {
    char pattern[] = "/tmp/render_texture_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = std::string(pattern) + "/";
    RefPtr<RenderTexture> rt = RenderTexture::create(64, 32);
    auto picture = topRedBottomBlue(64, 32);
    rt->beginWithClear(0, 0, 0, 0);
    rt->renderNode(spriteAt(picture.get(), {32, 16}));
    rt->end();

    ASSERT_TRUE(rt->saveToFile(dir + "absolute.png"));
    FileUtils& files = FileUtils::getInstance();
    std::string previousWritable = files.getWritablePath();
    files.setWritablePath(dir + "writable");
    files.createDirectory(dir + "writable");
    EXPECT_TRUE(rt->saveToFile("relative.png"));
    files.setWritablePath(previousWritable);

    for (const char* name : {"absolute.png", "writable/relative.png"}) {
        SCOPED_TRACE(name);
        RefPtr<Image> saved = adopt(new Image());
        ASSERT_TRUE(saved->initWithFile(dir + name));
        expectColor(saved->getPixel(5, 2), RED);
        expectColor(saved->getPixel(5, 29), BLUE);
    }
    files.removeDirectory(dir);
}

TEST_F(RenderTextureTest, ImpossibleSizesGiveNullAndALogLine) {
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{1 << 20, 4}}) {
        driver.clearLog();
        EXPECT_EQ(RenderTexture::create(w, h), nullptr);
        EXPECT_TRUE(driver.logContains("RenderTexture::create"));
    }
}

} // namespace
