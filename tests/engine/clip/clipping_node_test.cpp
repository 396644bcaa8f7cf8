// Stencil clipping: a disc stencil with and without the alpha test, inverted, a half-transparent stencil
// against thresholds, nesting (two levels and the eight-level limit), one stencil shared by two clipping
// nodes, and clipping inside a render texture.
#include "engine/actions/interval_actions.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/clip/clip_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace cliptest;

namespace {

class ClippingNodeTest : public engine_test::DrawnSceneTest {
protected:
    /// A clipping node at `at` with a stencil sprite at its origin and a red square of `contentSize` as
    /// content.
    ClippingNode* clipWithRedContent(Texture2D* stencilPicture, Vec2 at, float contentSize = 400) {
        auto* clip = ClippingNode::create(Sprite::createWithTexture(stencilPicture));
        clip->setPosition(at);
        clip->addChild(
            Sprite::createWithTexture(solidTexture(int(contentSize), int(contentSize), RED).get()));
        return clip;
    }
};

struct DiscCase {
    float threshold;
    bool inverted;
    Color4B centre, squareCorner, outside;
};

TEST_F(ClippingNodeTest, DiscStencilClipsByShapeOrByQuadAndInverts) {
    const DiscCase cases[] = {
        {1, false, RED, RED, BLACK},   // no alpha test: the stencil's whole quad counts
        {0, false, RED, BLACK, BLACK}, // transparent stencil pixels do not count
        {0, true, BLACK, RED, RED},
        {1, true, BLACK, BLACK, RED},
    };
    auto discPicture = disc(100);
    const Vec2 centre(320, 480), corner(365, 525), outside(420, 480);
    for (const DiscCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "threshold " << c.threshold << (c.inverted ? " inverted" : ""));
        ClippingNode* clip = clipWithRedContent(discPicture.get(), centre);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        scene->addChild(clip);
        driver.capture();
        expectColor(driver.pixelAtDesign(centre), c.centre); // the white stencil itself never shows
        expectColor(driver.pixelAtDesign(corner), c.squareCorner);
        expectColor(driver.pixelAtDesign(outside), c.outside);
        clip->removeFromParent();
    }
}

TEST_F(ClippingNodeTest, WithoutAStencilNothingShowsUnlessInverted) {
    auto* clip = ClippingNode::create();
    clip->addChild(Sprite::createWithTexture(solidTexture(100, 100, RED).get()));
    clip->setPosition(320, 480);
    scene->addChild(clip);
    driver.capture();
    expectColor(driver.pixelAtDesign({320, 480}), BLACK);
    clip->setInverted(true);
    driver.capture();
    expectColor(driver.pixelAtDesign({320, 480}), RED);
}

TEST_F(ClippingNodeTest, AlphaThresholdDecidesWhichHalfTransparentPixelsCount) {
    // Left half opaque, right half at alpha 100 (0.39).
    auto stencil = textureOf(100, 50, [](int x, int) {
        return x < 50 ? Color4B(255, 255, 255, 255) : Color4B(100, 100, 100, 100);
    });
    struct Case {
        float threshold;
        Color4B left, right;
    } cases[] = {{0.5f, RED, BLACK}, {0.3f, RED, RED}, {0.0f, RED, RED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        ClippingNode* clip = clipWithRedContent(stencil.get(), {320, 480});
        clip->setAlphaThreshold(c.threshold);
        scene->addChild(clip);
        driver.capture();
        expectColor(driver.pixelAtDesign({295, 480}), c.left);
        expectColor(driver.pixelAtDesign({345, 480}), c.right);
        clip->removeFromParent();
    }
}

TEST_F(ClippingNodeTest, TwoLevelsNestAndEachLevelRestoresItsParentsClip) {
    for (bool innerInverted : {false, true}) {
        SCOPED_TRACE(innerInverted ? "inner inverted" : "inner plain");
        // Outer stencil: x 120..320, y 280..680. Inner stencil: x 220..420, y 300..500.
        auto* outer = ClippingNode::create(Sprite::createWithTexture(solidTexture(200, 400, RED).get()));
        outer->setPosition(220, 480);
        auto* innerStencil = Sprite::createWithTexture(solidTexture(200, 200, RED).get());
        innerStencil->setPosition(100, -80); // in the outer clip's space
        auto* inner = ClippingNode::create(innerStencil);
        inner->setInverted(innerInverted);
        inner->addChild(Sprite::createWithTexture(solidTexture(1400, 2000, RED).get()));
        outer->addChild(inner);
        // Drawn after the inner clip, inside the outer one only.
        auto* greenStrip = Sprite::createWithTexture(solidTexture(1400, 60, GREEN).get());
        greenStrip->setPosition(0, 150);
        outer->addChild(greenStrip, 1);
        scene->addChild(outer);
        // Drawn after both: no clip at all.
        auto* blueStrip = Sprite::createWithTexture(solidTexture(640, 60, BLUE).get());
        blueStrip->setPosition(320, 830);
        scene->addChild(blueStrip);

        driver.capture();
        expectColor(driver.pixelAtDesign({270, 400}), innerInverted ? BLACK : RED); // in both stencils
        expectColor(driver.pixelAtDesign({170, 400}), innerInverted ? RED : BLACK); // in the outer only
        expectColor(driver.pixelAtDesign({370, 400}), BLACK);                       // in the inner only
        expectColor(driver.pixelAtDesign({200, 630}), GREEN);
        expectColor(driver.pixelAtDesign({400, 630}), BLACK);
        expectColor(driver.pixelAtDesign({50, 830}), BLUE);
        expectColor(driver.pixelAtDesign({600, 830}), BLUE);
        outer->removeFromParent();
        blueStrip->removeFromParent();
    }
}

TEST_F(ClippingNodeTest, EightLevelsEachClipAndANinthDrawsUnclipped) {
    // Level i (1..8) lets x from 100 + 10 i to 540 through; all stencils are 400 high around y 480.
    Node* parent = scene; // every clipping node sits at the origin, so all spaces are the scene's
    for (int level = 1; level <= ClippingNode::MAX_STENCIL_LEVELS + 1; ++level) {
        float left = level <= 8 ? 100.0f + 10 * level : 500.0f;
        float width = 540 - left;
        auto* stencil = Sprite::createWithTexture(solidTexture(int(width), 400, RED).get());
        stencil->setPosition(left + width / 2, 480);
        auto* clip = ClippingNode::create(stencil);
        parent->addChild(clip);
        parent = clip;
    }
    parent->addChild(Sprite::createWithTexture(solidTexture(1400, 2000, RED).get()));
    driver.clearLog();
    driver.capture();
    expectColor(driver.pixelAtDesign({185, 480}), RED);   // inside level 8's 180..540
    expectColor(driver.pixelAtDesign({175, 480}), BLACK); // cut by level 8 alone
    expectColor(driver.pixelAtDesign({300, 480}), RED);   // the ninth level's stencil (500..540) is ignored
    expectColor(driver.pixelAtDesign({300, 700}), BLACK);
    EXPECT_TRUE(driver.logContains("more than 8 clipping levels"));
}

TEST_F(ClippingNodeTest, OneStencilServesTwoClippingNodesAndRunsWithThem) {
    auto discPicture = disc(100);
    RefPtr<Sprite> stencil = Sprite::createWithTexture(discPicture.get());
    auto* left = ClippingNode::create(stencil.get());
    auto* right = ClippingNode::create(stencil.get());
    for (auto [clip, x] : {std::pair{left, 160.0f}, std::pair{right, 480.0f}}) {
        clip->setAlphaThreshold(0);
        clip->setPosition(x, 480);
        clip->addChild(Sprite::createWithTexture(solidTexture(200, 200, RED).get()));
        scene->addChild(clip);
    }
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_TRUE(stencil->isRunning());
    driver.capture();
    for (float x : {160.0f, 480.0f}) {
        expectColor(driver.pixelAtDesign({x, 480}), RED);
        expectColor(driver.pixelAtDesign({x + 45, 525}), BLACK);
    }

    // The stencil's own actions run while a clipping node that uses it runs: both holes move up.
    stencil->runAction(MoveBy::create(0.5f, {0, 100}));
    driver.advance(0.6f);
    driver.capture();
    for (float x : {160.0f, 480.0f}) {
        expectColor(driver.pixelAtDesign({x, 570}), RED);
        expectColor(driver.pixelAtDesign({x, 470}), BLACK);
    }

    left->removeFromParent();
    EXPECT_TRUE(stencil->isRunning());
    driver.capture();
    expectColor(driver.pixelAtDesign({480, 570}), RED);
    right->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
}

TEST_F(ClippingNodeTest, ReplacingTheStencilStopsTheOldOne) {
    RefPtr<Sprite> first = Sprite::createWithTexture(disc(100).get());
    RefPtr<Sprite> second = Sprite::createWithTexture(solidTexture(50, 50, RED).get());
    auto* clip = ClippingNode::create(first.get());
    scene->addChild(clip);
    EXPECT_TRUE(first->isRunning());
    clip->setStencil(second.get());
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
}

TEST_F(ClippingNodeTest, ClipsInsideARenderTextureWithItsOwnStencil) {
    for (auto ds : {RenderTexture::DepthStencil::Depth24Stencil8, RenderTexture::DepthStencil::None}) {
        bool withStencil = ds == RenderTexture::DepthStencil::Depth24Stencil8;
        SCOPED_TRACE(withStencil ? "with stencil" : "without stencil");
        RefPtr<RenderTexture> rt = RenderTexture::create(200, 200, ds);
        ASSERT_TRUE(rt);
        EXPECT_EQ(rt->hasStencil(), withStencil);
        auto discPicture = disc(100);
        RefPtr<ClippingNode> clip = clipWithRedContent(discPicture.get(), {100, 100}, 200);
        clip->setAlphaThreshold(0);
        driver.clearLog();
        rt->beginWithClear(0, 0, 0, 0);
        rt->renderNode(clip.get());
        rt->end();
        RefPtr<Image> image = rt->readImage();
        ASSERT_TRUE(image);
        expectColor(image->getPixel(100, 100), RED);
        // Without a stencil buffer the clip cannot work: it says so and draws its content whole.
        expectColor(image->getPixel(60, 60), withStencil ? Color4B(0, 0, 0, 0) : RED);
        if (!withStencil) {
            EXPECT_TRUE(driver.logContains("too few stencil bits"));
        }
    }
}

} // namespace
