// Pixel tests of the node tree's drawing: sprites, colour layers, blending, z order and transforms.
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using engine_test::expectColor;
using engine_test::solidTexture;
using engine_test::topRedBottomBlue;
using testing_support::EngineDriver;

namespace {

class DrawingTest : public engine_test::DrawnSceneTest {
protected:
};

TEST_F(DrawingTest, SpriteIsUprightAtItsPosition) {
    auto* sprite = Sprite::createWithTexture(topRedBottomBlue(100, 100).get());
    sprite->setPosition(320, 480);
    scene->addChild(sprite);
    expectColor(driver.pixelAtDesign({320, 520}), {255, 0, 0, 255});
    expectColor(driver.pixelAtDesign({320, 440}), {0, 0, 255, 255});
    expectColor(driver.pixelAtDesign({200, 480}), {0, 0, 0, 255}); // outside: the clear colour
}

TEST_F(DrawingTest, HalfTransparentLayerBlendsOverTheOneBelow) {
    scene->addChild(ColorLayer::create(Color4B(0, 0, 255, 255)));
    scene->addChild(ColorLayer::create(Color4B(255, 0, 0, 128)));
    expectColor(driver.pixelAtDesign({100, 100}), {128, 0, 127, 255});
}

TEST_F(DrawingTest, OpacityCascadesToChildren) {
    auto* parent = Node::create();
    auto* sprite = Sprite::createWithTexture(solidTexture(50, 50, {255, 255, 255, 255}).get());
    sprite->setPosition(100, 100);
    parent->addChild(sprite);
    scene->addChild(parent);
    parent->setOpacity(0);
    expectColor(driver.pixelAtDesign({100, 100}), {0, 0, 0, 255});
}

TEST_F(DrawingTest, HigherZDrawsOnTopAndEqualZKeepsInsertionOrder) {
    auto red = solidTexture(40, 40, {255, 0, 0, 255});
    auto green = solidTexture(40, 40, {0, 255, 0, 255});
    auto* a = Sprite::createWithTexture(red.get());
    auto* b = Sprite::createWithTexture(green.get());
    a->setPosition(100, 100);
    b->setPosition(100, 100);
    scene->addChild(a, 5);
    scene->addChild(b, 1);
    expectColor(driver.pixelAtDesign({100, 100}), {255, 0, 0, 255});
    a->setLocalZOrder(1); // equal z: the later arrival (a, reordered now) draws last
    driver.capture();
    expectColor(driver.pixelAtDesign({100, 100}), {255, 0, 0, 255});
    b->setLocalZOrder(1);
    driver.capture();
    expectColor(driver.pixelAtDesign({100, 100}), {0, 255, 0, 255});
}

TEST_F(DrawingTest, RotationIsClockwise) {
    // A thin horizontal bar turned 90 degrees clockwise becomes vertical.
    auto* bar = Sprite::createWithTexture(solidTexture(100, 10, {255, 255, 255, 255}).get());
    bar->setPosition(320, 480);
    bar->setRotation(90);
    scene->addChild(bar);
    expectColor(driver.pixelAtDesign({320, 520}), {255, 255, 255, 255});
    expectColor(driver.pixelAtDesign({360, 480}), {0, 0, 0, 255});
    // The bar's right end (local +x) points down after a clockwise quarter turn.
    Vec2 rightEnd = bar->convertToWorldSpace({100, 5});
    EXPECT_NEAR(rightEnd.x, 320, 0.01);
    EXPECT_NEAR(rightEnd.y, 430, 0.01);
}

TEST_F(DrawingTest, ManySpritesOfOneTextureGoOutInOneDrawCall) {
    auto tex = solidTexture(8, 8, {255, 255, 255, 255});
    for (int i = 0; i < 500; ++i) {
        auto* s = Sprite::createWithTexture(tex.get());
        s->setPosition(float(i % 640), float(i % 960));
        scene->addChild(s);
    }
    driver.capture();
    EXPECT_EQ(Director::getInstance()->getRenderer()->frameStats().drawCalls, 1u);
}

TEST_F(DrawingTest, DrawsThatShareNoPixelGoOutTogetherAndOverlappingOnesKeepTheirOrder) {
    // Half see-through, so that the order of two over one pixel shows in the blend.
    auto red = solidTexture(40, 40, {128, 0, 0, 128});
    auto blue = solidTexture(40, 40, {0, 0, 128, 128});
    auto add = [&](Texture2D* t, float x, float y) {
        auto* s = Sprite::createWithTexture(t);
        s->setPosition(x, y);
        scene->addChild(s);
    };
    Renderer* renderer = Director::getInstance()->getRenderer();
    // A row of red and blue in turn, apart: one call for each texture.
    for (int i = 0; i < 8; ++i)
        add(i % 2 ? blue.get() : red.get(), 40 + float(i) * 70, 100);
    driver.capture();
    EXPECT_EQ(renderer->frameStats().drawCalls, 2u);
    expectColor(driver.pixelAtDesign({40, 100}), {128, 0, 0, 255});
    expectColor(driver.pixelAtDesign({110, 100}), {0, 0, 128, 255});

    // Red, blue over it, red over that: each blend over the one before, so three calls.
    scene->removeAllChildren();
    add(red.get(), 300, 500);
    add(blue.get(), 320, 500);
    add(red.get(), 340, 500);
    driver.capture();
    EXPECT_EQ(renderer->frameStats().drawCalls, 3u);
    expectColor(driver.pixelAtDesign({290, 500}), {128, 0, 0, 255});  // red alone
    expectColor(driver.pixelAtDesign({310, 500}), {64, 0, 128, 255}); // blue over red
    expectColor(driver.pixelAtDesign({330, 500}), {128, 0, 64, 255}); // red over blue
    expectColor(driver.pixelAtDesign({350, 500}), {128, 0, 0, 255});  // red alone
}

TEST_F(DrawingTest, WhatLiesWhollyOffTheScreenCostsNoDrawCall) {
    // Overlapping half see-through pictures of two textures in turn: each one its own call when drawn.
    auto red = solidTexture(40, 40, {128, 0, 0, 128});
    auto blue = solidTexture(40, 40, {0, 0, 128, 128});
    Renderer* renderer = Director::getInstance()->getRenderer();
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    auto add = [&](Texture2D* t, Vec2 at) {
        auto* s = Sprite::createWithTexture(t);
        s->setPosition(at);
        scene->addChild(s);
        return s;
    };
    // 40 x 40 each: these lie 5 points and more beyond an edge.
    const Vec2 left = origin + Vec2(-25, visible.height / 2), right = origin + Vec2(visible.width + 25, 300);
    const Vec2 below = origin + Vec2(200, -25), above = origin + Vec2(200, visible.height + 25);
    for (const Vec2& off : {left, right, below, above}) {
        add(red.get(), off);
        add(blue.get(), off + Vec2(1, 1));
    }
    add(red.get(), origin + Vec2(-19, 500)); // one texel column on the screen
    driver.capture();
    EXPECT_EQ(renderer->frameStats().drawCalls, 1u) << "only the one at the edge";
    expectColor(driver.pixelAtDesign(origin + Vec2(0.5f, 500)), {128, 0, 0, 255});

    // A move off the screen changes no pixel, so the frame is not drawn again; a move on to it is drawn.
    driver.setDrawing(true);
    driver.step();
    driver.step();
    ASSERT_FALSE(Director::getInstance()->wasFrameDrawn()) << "nothing changed";
    Node* offScreen = scene->getChildren()[0];
    offScreen->setPosition(left + Vec2(0, 100));
    driver.step();
    EXPECT_FALSE(Director::getInstance()->wasFrameDrawn()) << "moved, but still off the screen";
    offScreen->setPosition(origin + Vec2(300, 300));
    driver.step();
    EXPECT_TRUE(Director::getInstance()->wasFrameDrawn());
    EXPECT_EQ(renderer->frameStats().drawCalls, 1u) << "two apart, of one texture";
    driver.capture();
    expectColor(driver.pixelAtDesign(origin + Vec2(300, 300)), {128, 0, 0, 255});
}

TEST_F(DrawingTest, TexturesKnowWhetherEveryPixelIsOpaque) {
    EXPECT_TRUE(solidTexture(4, 4, {10, 20, 30, 255})->isOpaque());
    EXPECT_FALSE(solidTexture(4, 4, {10, 20, 30, 254})->isOpaque());
    RefPtr<Texture2D> empty = adopt(new Texture2D());
    ASSERT_TRUE(empty->initEmpty(4, 4));
    EXPECT_FALSE(empty->isOpaque()) << "a texture to render into may get any alpha";

    RefPtr<Texture2D> t = solidTexture(4, 4, {255, 0, 0, 255});
    const uint8_t clear[4] = {0, 0, 0, 0}, solid[4] = {0, 255, 0, 255};
    ASSERT_TRUE(t->updateWithData(solid, 1, 1, 1, 1));
    EXPECT_TRUE(t->isOpaque());
    ASSERT_TRUE(t->updateWithData(clear, 2, 2, 1, 1));
    EXPECT_FALSE(t->isOpaque());
    ASSERT_TRUE(t->updateWithData(solid, 3, 3, 1, 1));
    EXPECT_FALSE(t->isOpaque()) << "an opaque patch leaves the transparent pixel";
    std::vector<uint8_t> whole(4 * 4 * 4, 255);
    ASSERT_TRUE(t->updateWithData(whole.data(), 0, 0, 4, 4));
    EXPECT_TRUE(t->isOpaque());
}

TEST_F(DrawingTest, OpaquePicturesCoverWhatIsBelowAndOthersStillBlend) {
    // Each case draws a red 40-pixel sprite over blue; opaque ones at full opacity skip blending and must
    // give the same pixels as blending would.
    struct Case {
        const char* what;
        Color4B texel;
        uint8_t opacity;
        BlendFunc blend;
        Color4B expected;
    };
    const Case cases[] = {
        {"opaque", {255, 0, 0, 255}, 255, BlendFunc::premultiplied(), {255, 0, 0, 255}},
        {"opaque, straight alpha", {255, 0, 0, 255}, 255, BlendFunc::straightAlpha(), {255, 0, 0, 255}},
        {"opaque at half opacity", {255, 0, 0, 255}, 128, BlendFunc::premultiplied(), {128, 0, 127, 255}},
        {"half see-through", {128, 0, 0, 128}, 255, BlendFunc::premultiplied(), {128, 0, 127, 255}},
        {"opaque, added", {255, 0, 0, 255}, 255, BlendFunc::additive(), {255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create(Color4B(0, 0, 255, 255)));
        auto* sprite = Sprite::createWithTexture(solidTexture(40, 40, c.texel).get());
        sprite->setPosition(100, 100);
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        scene->addChild(sprite);
        driver.capture();
        expectColor(driver.pixelAtDesign({100, 100}), c.expected);
    }
}

TEST_F(DrawingTest, WhatAnOpaqueLayerOverTheWholeScreenHidesIsNotFilled) {
    // Under the top layer: blue over the screen and a red and a green sprite, three draws.
    struct Case {
        const char* what;
        Color4B colour;
        Size size;
        BlendFunc blend;
        bool clipped;
        bool hides;
    };
    const Size screen(640, 960);
    const Case cases[] = {
        {"opaque over the screen", {250, 250, 0, 255}, screen, BlendFunc::premultiplied(), false, true},
        {"opaque, blending off", {250, 250, 0, 255}, screen, BlendFunc::disabled(), false, true},
        {"nearly opaque", {250, 250, 0, 254}, screen, BlendFunc::premultiplied(), false, false},
        {"a pixel short of the right edge",
         {250, 250, 0, 255},
         {639, 960},
         BlendFunc::premultiplied(),
         false,
         false},
        {"added to what is below", {250, 250, 0, 255}, screen, BlendFunc::additive(), false, false},
        {"clipped to a corner", {250, 250, 0, 255}, screen, BlendFunc::premultiplied(), true, false},
    };
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->setCountingPixels(true);
    auto red = solidTexture(40, 40, {255, 0, 0, 255}), green = solidTexture(40, 40, {0, 255, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create(Color4B(0, 0, 255, 255)));
        auto* a = Sprite::createWithTexture(red.get());
        a->setPosition(100, 100);
        scene->addChild(a);
        auto* b = Sprite::createWithTexture(green.get());
        b->setPosition(620, 480);
        b->setOpacity(128);
        scene->addChild(b);
        auto* top = ColorLayer::create(c.colour, c.size.width, c.size.height);
        top->setBlendFunc(c.blend);
        if (c.clipped) {
            auto* corner = ColorLayer::create(Color4B(255, 255, 255, 255), 50, 50);
            auto* clip = ClippingNode::create(corner);
            clip->addChild(top);
            scene->addChild(clip);
        } else {
            scene->addChild(top);
        }
        driver.capture();
        const Renderer::Stats& stats = renderer->frameStats();
        if (c.hides) {
            EXPECT_EQ(stats.drawCalls, 1u);
            EXPECT_NEAR(stats.screenPixels, 640 * 960, 1) << "the hidden draws are not counted as filled";
            expectColor(driver.pixelAtDesign({100, 100}), {250, 250, 0, 255});
            expectColor(driver.pixelAtDesign({639.5f, 480}), {250, 250, 0, 255});
        } else {
            EXPECT_GE(stats.drawCalls, 3u);
            if (c.size.width < screen.width || c.clipped) // the green sprite over blue shows at the edge
                expectColor(driver.pixelAtDesign({639.5f, 480}), {0, 128, 127, 255});
        }
    }
    renderer->setCountingPixels(false);
}

TEST_F(DrawingTest, TheFillFiguresCountOnlyWhatFallsInsideTheWindow) {
    // Half see-through, so that every draw blends; each case adds one sprite of 40 x 40 to one inside.
    struct Case {
        const char* what;
        Vec2 position;
        float rotation;
        double inside; // pixels of the added sprite within the window
    };
    const Case cases[] = {
        {"wholly inside", {320, 480}, 0, 1600},
        {"across the right edge", {640, 480}, 0, 800},
        {"turned, on the top right corner", {640, 960}, 45, 400},
        // The tip beyond the edge is a right triangle as deep as it is half wide.
        {"turned, its tip over the left edge", {10, 480}, 45, 1600 - std::pow(20 * std::sqrt(2.0) - 10, 2)},
    };
    auto texture = solidTexture(40, 40, {255, 255, 255, 255});
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->setCountingPixels(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto* inside = Sprite::createWithTexture(texture.get());
        inside->setPosition(100, 100);
        inside->setOpacity(128);
        scene->addChild(inside);
        auto* added = Sprite::createWithTexture(texture.get());
        added->setPosition(c.position);
        added->setRotation(c.rotation);
        added->setOpacity(128);
        scene->addChild(added);
        driver.capture();
        const Renderer::Stats& stats = renderer->frameStats();
        EXPECT_NEAR(stats.screenPixels, 1600 + c.inside, 1);
        EXPECT_NEAR(stats.blendedScreenPixels, stats.screenPixels, 0.01);
    }
    renderer->setCountingPixels(false);
}

TEST(ResolutionTest, NoBorderCropsTheLongerSide) {
    EngineDriver driver(1080, 1920);
    Director* d = Director::getInstance();
    EXPECT_FLOAT_EQ(d->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(d->getVisibleSize().width, 540.0f);
    EXPECT_FLOAT_EQ(d->getVisibleSize().height, 960.0f);
    EXPECT_FLOAT_EQ(d->getVisibleOrigin().x, 50.0f);
    Vec2 p = d->convertToGL({540, 960}); // the frame's centre is the design centre
    EXPECT_FLOAT_EQ(p.x, 320.0f);
    EXPECT_FLOAT_EQ(p.y, 480.0f);
}

} // namespace
