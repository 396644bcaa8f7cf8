// The decoration sticker by touch: one finger drags it, two pinch and turn it within its bounds, a release
// wholly outside the active area is reported, one sticker is held at a time, a sticker that dies in the
// hand gives the hold back, and a pinch whose fingers start on one point does not scale.
#include "chocolate_fixture.h"

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "scenes/chocolate/NailDecoSprite.h"

#include <cmath>

namespace chocolate_test {
namespace {

using engine::Vec2;

constexpr const char* PICTURE = "content/chocolate/chocolate_decorate/1.png"; // 120 x 120

class StickerTest : public ChocolateFixture {
protected:
    void SetUp() override {
        ChocolateFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        first = makeSticker(Vec2(200, 500));
        second = makeSticker(Vec2(450, 500));
        run(scene);
    }
    NailDecoSprite* makeSticker(Vec2 at) {
        NailDecoSprite* sticker = NailDecoSprite::create(PICTURE);
        EXPECT_NE(sticker, nullptr);
        if (!sticker)
            return nullptr;
        sticker->setPosition(at);
        sticker->setactiveRect(engine::Rect(100, 300, 440, 400));
        sticker->setTouchEnable(true);
        sticker->deleteCallback = [this](engine::Ref* sender) { reported.push_back(sender); };
        layer->addChild(sticker, 50);
        return sticker;
    }

    engine::Layer* layer = nullptr;
    NailDecoSprite* first = nullptr;
    NailDecoSprite* second = nullptr;
    std::vector<engine::Ref*> reported;
};

TEST_F(StickerTest, ADragOutsideTheAreaIsReportedAndOneTouchingItStays) {
    ASSERT_TRUE(first && second);
    EXPECT_EQ(NailDecoSprite::create("no/such/sticker.png"), nullptr);
    // At x 50 the picture's right edge (110) still overlaps the area, which starts at 100.
    driver->drag(Vec2(200, 500), Vec2(50, 500), 6);
    EXPECT_EQ(first->getPosition(), Vec2(50, 500));
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    driver->drag(Vec2(50, 500), Vec2(30, 500), 4); // now wholly outside
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], first);
}

TEST_F(StickerTest, OneStickerIsHeldAtATimeAndItsCopyShowsMeanwhile) {
    driver->touchDown(0, Vec2(200, 500));
    EXPECT_TRUE(NailDecoSprite::isHasDecoSelect);
    EXPECT_TRUE(first->getHighlight()->isVisible());
    driver->touchDown(1, Vec2(450, 500)); // the second finger pinches the held sticker
    EXPECT_EQ(second->getHeldTouchCount(), 0u);
    EXPECT_EQ(first->getHeldTouchCount(), 2u);
    driver->touchUp(1, Vec2(450, 500));
    driver->touchUp(0, Vec2(200, 500));
    EXPECT_FALSE(first->getHighlight()->isVisible());
    driver->touchDown(0, Vec2(450, 500));
    EXPECT_EQ(second->getHeldTouchCount(), 1u);
    driver->touchUp(0, Vec2(450, 500));
}

TEST_F(StickerTest, TwoFingersScaleWithinTheBoundsAndTurnWithTheFingers) {
    first->setMinScale(0.5f);
    first->setMaxScale(2.0f);
    driver->touchDown(0, Vec2(200, 500));
    driver->touchDown(1, Vec2(260, 500));
    driver->touchMove(1, Vec2(290, 500)); // 60 -> 90 apart
    EXPECT_NEAR(first->getScale(), 1.5f, 1e-4f);
    EXPECT_EQ(first->getPosition(), Vec2(200, 500)) << "two fingers do not move it";
    driver->touchMove(1, Vec2(500, 500));
    EXPECT_NEAR(first->getScale(), 2.0f, 1e-4f);
    driver->touchMove(1, Vec2(205, 500));
    EXPECT_NEAR(first->getScale(), 0.5f, 1e-4f);
    // A quarter turn counter-clockwise of the fingers is a quarter turn counter-clockwise on screen
    // (the engine's rotation is clockwise).
    driver->touchMove(1, Vec2(200, 560));
    EXPECT_NEAR(first->getRotation(), -90.0f, 1e-3f);
    driver->touchUp(1, Vec2(200, 560));
    driver->touchMove(0, Vec2(210, 480)); // the remaining finger drags on
    EXPECT_EQ(first->getPosition(), Vec2(210, 480));
    driver->touchUp(0, Vec2(210, 480));
}

TEST_F(StickerTest, APinchStartingOnOnePointDoesNotScale) {
    driver->touchDown(0, Vec2(200, 500));
    driver->touchDown(1, Vec2(200, 500));
    driver->touchMove(1, Vec2(260, 500));
    EXPECT_TRUE(std::isfinite(first->getScale()));
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    driver->touchUp(1, Vec2(260, 500));
    driver->touchUp(0, Vec2(200, 500));
}

TEST_F(StickerTest, AStickerThatDiesInTheHandGivesTheHoldBack) {
    driver->touchDown(0, Vec2(200, 500));
    ASSERT_TRUE(NailDecoSprite::isHasDecoSelect);
    first->removeFromParent(); // thrown away by its owner while the finger is still on it
    first = nullptr;
    driver->step(2);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    driver->touchUp(0, Vec2(200, 500));
    driver->touchDown(1, Vec2(450, 500));
    EXPECT_EQ(second->getHeldTouchCount(), 1u);
    driver->touchUp(1, Vec2(450, 500));
}

TEST_F(StickerTest, ACancelledLastTouchEndsTheHoldWithoutAReport) {
    driver->touchDown(0, Vec2(200, 500));
    driver->touchMove(0, Vec2(20, 500));
    driver->touchCancel(0, Vec2(20, 500));
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    EXPECT_TRUE(reported.empty());
}

} // namespace
} // namespace chocolate_test
