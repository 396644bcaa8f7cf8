// Sprites on screen: a missing picture, flipping, frames stored turned in an atlas, and trimmed frames
// that keep their place in the untrimmed picture when flipped.
#include "engine/render/image.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

constexpr Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255},
    BLACK{0, 0, 0, 255};

/// Four quadrants: red top left, green top right, blue bottom left, white bottom right.
Color4B quadrants(int x, int y, int w, int h) {
    bool left = x < w / 2, top = y < h / 2;
    return top ? (left ? RED : GREEN) : (left ? BLUE : WHITE);
}

class SpriteTest : public engine_test::DrawnSceneTest {
protected:
    /// The colours at the four quadrants' centres of a w × h sprite placed with its centre at `c`.
    std::vector<Color4B> corners(Vec2 c, float w, float h) {
        driver.capture();
        return {driver.pixelAtDesign({c.x - w / 4, c.y + h / 4}),
                driver.pixelAtDesign({c.x + w / 4, c.y + h / 4}),
                driver.pixelAtDesign({c.x - w / 4, c.y - h / 4}),
                driver.pixelAtDesign({c.x + w / 4, c.y - h / 4})};
    }
};

TEST_F(SpriteTest, AMissingPictureGivesNullAndOneLogLine) {
    driver.clearLog();
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    ASSERT_EQ(driver.logLines().size(), 1u);
    EXPECT_NE(driver.logLines()[0].find("nope.png"), std::string::npos) << driver.logLines()[0];
}

TEST_F(SpriteTest, FlippingMirrorsThePictureInPlace) {
    RefPtr<Texture2D> tex =
        engine_test::textureOf(40, 40, [](int x, int y) { return quadrants(x, y, 40, 40); });
    struct Case {
        const char* name;
        bool flipX, flipY;
        std::vector<Color4B> expected; // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {"upright", false, false, {RED, GREEN, BLUE, WHITE}},
        {"flipped x", true, false, {GREEN, RED, WHITE, BLUE}},
        {"flipped y", false, true, {BLUE, WHITE, RED, GREEN}},
        {"flipped both", true, true, {WHITE, BLUE, GREEN, RED}},
    };
    Sprite* s = Sprite::createWithTexture(tex.get());
    s->setPosition(200, 300);
    scene->addChild(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        EXPECT_EQ(corners({200, 300}, 40, 40), c.expected);
        EXPECT_EQ(s->getBoundingBox(), Rect(180, 280, 40, 40));
    }
}

TEST_F(SpriteTest, AFrameStoredTurnedDrawsUpright) {
    // A 20 × 10 picture stored turned a quarter counter-clockwise: 10 wide and 20 high in the atlas, its
    // top edge along the stored rect's left edge.
    RefPtr<Texture2D> atlas = engine_test::textureOf(10, 20, [](int x, int y) {
        bool left = x < 5, top = y < 10;
        return top ? (left ? GREEN : WHITE) : (left ? RED : BLUE);
    });
    RefPtr<SpriteFrame> frame = SpriteFrame::create(atlas.get(), Rect(0, 0, 10, 20), true, {}, Size(20, 10));
    Sprite* s = Sprite::createWithSpriteFrame(frame.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    s->setScale(4); // quadrants of 40 × 20 design units
    s->setPosition(300, 400);
    scene->addChild(s);
    EXPECT_EQ(corners({300, 400}, 80, 40), (std::vector<Color4B>{RED, GREEN, BLUE, WHITE}));
    s->setFlippedX(true);
    EXPECT_EQ(corners({300, 400}, 80, 40), (std::vector<Color4B>{GREEN, RED, WHITE, BLUE}));
}

TEST_F(SpriteTest, ATrimmedFrameKeepsItsPlaceInThePictureWhenFlipped) {
    // A 40 × 40 picture whose only content is a 10 × 10 white square, 10 right of and 10 above the centre.
    RefPtr<Texture2D> atlas = engine_test::textureOf(10, 10, [](int, int) { return WHITE; });
    RefPtr<SpriteFrame> frame =
        SpriteFrame::create(atlas.get(), Rect(0, 0, 10, 10), false, {10, 10}, Size(40, 40));
    Sprite* s = Sprite::createWithSpriteFrame(frame.get());
    s->setPosition(320, 480);
    scene->addChild(s);
    struct Case {
        const char* name;
        bool flipX, flipY;
        Vec2 square; // the square's centre in design space
    };
    const Case cases[] = {
        {"upright", false, false, {330, 490}},
        {"flipped x", true, false, {310, 490}},
        {"flipped y", false, true, {330, 470}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        driver.capture();
        EXPECT_EQ(driver.pixelAtDesign(c.square), WHITE);
        EXPECT_EQ(driver.pixelAtDesign(Vec2(640, 960) - c.square), BLACK)
            << "not mirrored through the centre";
    }
}

TEST_F(SpriteTest, OpacityDrawsPremultiplied) {
    RefPtr<Texture2D> tex = engine_test::textureOf(8, 8, [](int, int) { return Color4B(255, 128, 0, 255); });
    Sprite* s = Sprite::createWithTexture(tex.get());
    s->setScale(4);
    s->setPosition(100, 100);
    s->setOpacity(128);
    scene->addChild(s);
    driver.capture();
    Color4B c = driver.pixelAtDesign({100, 100});
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.g, 64, 2);
    EXPECT_NEAR(c.b, 0, 2);
}

} // namespace
