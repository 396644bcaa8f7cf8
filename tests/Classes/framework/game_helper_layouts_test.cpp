// The scene helper's layouts and timelines, movement chains, captures and delayed calls.
#include "Component/helper/GameHelper.h"
#include "engine/layout/timeline.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/armature_data_manager.h"
#include "tests/Classes/framework/framework_fixture.h"
#include "tests/engine/skeleton/rig_fixture.h"

#include <set>

using framework_test::FrameworkTest;
using framework_test::RigTest;

namespace {

// Drives the scene helper through the engine and checks what it builds: loaded layouts, timeline
// callbacks, captured textures, delayed calls and chains of armature movements. The layout tests
// load one small file that the fixture writes into the scratch folder, while the chain tests use
// the skeleton rig. Time moves only when a test steps or advances the driver, so each expected
// count or movement belongs to an exact moment. Nodes have to be in the running scene before their
// timelines or pictures are examined.
GameHelper* helper() {
    return GameHelper::getInstance();
}

/// A panel named "frame" of 200 x 100 and a 10-frame timeline: "pulse" 0-9.
constexpr const char* SIZED_LAYOUT = R"({
  "format": "layout", "version": 1,
  "root": {"kind": "Node", "name": "card", "size": [640, 960], "children": [
    {"kind": "Node", "name": "frame", "size": [200, 100]}]},
  "timeline": {"frameRate": 60, "animations": [{"name": "pulse", "start": 0, "end": 9}],
    "tracks": [{"node": "frame", "property": "scale", "keys": [{"frame": 0, "value": 1}, {"frame": 9, "value": 2}]}]}
})";

class GameHelperLayoutsTest : public FrameworkTest {
protected:
    // The base set-up has to run first, because it creates the scratch folder and puts it on the
    // search paths; only then can the helper find the layout by the name "res/card.csb".
    void SetUp() override {
        FrameworkTest::SetUp();
        write("res/card.csb", SIZED_LAYOUT);
    }
};

// The root keeps the layout's own 640 x 960 unless the third load names "frame", whose 200 x 100
// it then takes. An empty name counts as no name, and a file that can't be found gives a null root
// instead of a partial one.
TEST_F(GameHelperLayoutsTest, RootTakesTheSizeNodesSizeOnlyWhenNamed) {
    engine::Node* plain = helper()->loadCSB("res/card.csb");
    engine::Node* unnamed = helper()->loadCSB("res/card.csb", "");
    engine::Node* sized = helper()->loadCSB("res/card.csb", "frame");
    ASSERT_TRUE(plain && unnamed && sized);
    EXPECT_EQ(plain->getContentSize(), engine::Size(640, 960));
    EXPECT_EQ(unnamed->getContentSize(), plain->getContentSize());
    EXPECT_EQ(sized->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(helper()->loadCSB("res/missing.csb"), nullptr);
}

TEST_F(GameHelperLayoutsTest, LoopingAnimationCallsBackOnceAtTheEndOfItsFirstPass) {
    int calls = 0;
    engine::Node* root = helper()->loadRunCSBAction("res/card.csb", "pulse", true,
                                                    [&](engine::Node*, engine::Timeline*) { ++calls; });
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    // Five steps stay inside the ten-frame "pulse", so the callback can't have come yet. The 40
    // further steps cross the end of the range several times, and the count must still stop at
    // one.
    driver.step(5);
    EXPECT_EQ(calls, 0);
    driver.step(40); // four passes
    EXPECT_EQ(calls, 1);
}

TEST_F(GameHelperLayoutsTest, CaptureFitsTheVisibleAreaIntoTheSize) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A red square of 40 x 40 at the centre of a layer the size of the screen.
    auto* layer = engine::Layer::create();
    auto* square = engine::ColorLayer::create(engine::Color4B(255, 0, 0, 255), 40, 40);
    // The position is the square's lower left corner, so taking half of its 40 points off each
    // axis centres it.
    square->setPosition(visible.width / 2 - 20, visible.height / 2 - 20);
    layer->addChild(square);
    scene->addChild(layer);

    engine::RefPtr<engine::RenderTexture> same = helper()->captureScreen({layer}, visible, false);
    engine::RefPtr<engine::RenderTexture> one = helper()->captureScreen({layer}, visible, true);
    // Doubling both sides doubles the picture about its centre. The square then covers 2 * cx - 40
    // to 2 * cx + 40, so the sample at +30 is red and the one at +50 is not. At the plain size it
    // ends at cx + 20, which leaves +30 outside.
    engine::RefPtr<engine::RenderTexture> twice =
        helper()->captureScreen({layer}, engine::Size(visible.width * 2, visible.height * 2), false);
    ASSERT_TRUE(same && one && twice);
    EXPECT_EQ(twice->getPixelsWide(), int(visible.width * 2));
    engine::RefPtr<engine::Image> a = engine::adopt(same->newImage());
    engine::RefPtr<engine::Image> b = engine::adopt(one->newImage());
    engine::RefPtr<engine::Image> c = engine::adopt(twice->newImage());
    const int cx = int(visible.width / 2), cy = int(visible.height / 2);
    EXPECT_EQ(a->getPixel(cx + 30, cy).r, 0) << "at scale 1 the square ends 20 px from the centre";
    EXPECT_EQ(b->getPixel(cx + 30, cy).r, 0);
    EXPECT_EQ(c->getPixel(2 * cx + 30, 2 * cy).r, 255) << "at scale 2 it reaches 40 px";
    EXPECT_EQ(c->getPixel(2 * cx + 50, 2 * cy).r, 0);
    // The nodes are put back.
    EXPECT_EQ(layer->getScale(), 1.0f);
    // Capturing has to move or scale the layer to fit it, so a leftover change here would shift
    // the live scene after every capture.
    EXPECT_EQ(layer->getPosition(), engine::Vec2(0, 0));
}

// The two colours tell the halves apart, so a copy drawn upside down fails even though its size is
// right.
TEST_F(GameHelperLayoutsTest, ScaledSpriteCopyIsUprightAtTheNewSize) {
    // 20 x 20: red on top, green below.
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    image->initEmpty(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image->setPixel(x, y, y < 10 ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 255, 0, 255));
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithImage(image.get()));
    engine::Sprite* original = engine::Sprite::createWithTexture(texture.get());
    engine::Sprite* copy = helper()->getScaleSprite(original, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), engine::Size(40, 40));
    copy->setPosition(320, 480);
    scene->addChild(copy);
    driver.capture();
    // The 40 x 40 copy is centred on (320, 480) and covers y 460 to 500. Design y grows upwards,
    // so 495 lies in the red half and 465 in the green one, both well away from the border at 480.
    const engine::Color4B top = driver.pixelAtDesign({320, 495});
    const engine::Color4B bottom = driver.pixelAtDesign({320, 465});
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.g, 50);
    EXPECT_GT(bottom.g, 200);
    EXPECT_LT(bottom.r, 50);
}

// Both calls are due at 0.5 s. They are still waiting at 0.4, have both run by 0.6, and don't run
// again by 1.6. Equal delays must not make them share an identifier, or one could stand in for the
// other.
TEST_F(GameHelperLayoutsTest, DelayedCallsRunOnceEachWithTheirOwnIdentifiers) {
    int calls = 0;
    const std::string first = helper()->delayInvoked(0.5f, [&] { ++calls; });
    const std::string second = helper()->delayInvoked(0.5f, [&] { ++calls; });
    EXPECT_EQ(first.size(), 36u);
    EXPECT_NE(first, second);
    driver.advance(0.4f);
    EXPECT_EQ(calls, 0);
    driver.advance(0.2f);
    EXPECT_EQ(calls, 2);
    driver.advance(1.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(GameHelperLayoutsTest, DelayedCallDiesWithItsParent) {
    int calls = 0;
    auto* parent = engine::Node::create();
    scene->addChild(parent);
    helper()->delayInvoked(
        0.2f, [&] { ++calls; }, parent);
    // The parent goes before the 0.2 s are up, and the clock then runs past them, so a call that
    // wasn't tied to the parent would show in the count.
    parent->removeFromParent();
    driver.advance(0.5f);
    EXPECT_EQ(calls, 0);
}

class MovementChainTest : public RigTest {
protected:
    std::string playing() const { return armature->getAnimation()->getCurrentMovementID(); }
};

// The first movement starts inside the call itself, before any step. Each 0.25 s is long enough
// for the current movement to end and short enough to catch the next one still current.
TEST_F(MovementChainTest, PlaysEachAfterThePreviousCompletes) {
    helper()->sequenceAniamtions(armature, "hit", "blink", "hit", "SequenceEnd");
    EXPECT_EQ(playing(), "hit");
    driver.advance(0.25f);
    EXPECT_EQ(playing(), "blink");
    driver.advance(0.25f);
    EXPECT_EQ(playing(), "hit");
}

TEST_F(MovementChainTest, TheEndIsFoundByItsTextNotItsAddress) {
    const std::string end = std::string("Sequence") + "End"; // the same text at another address
    // A comparison of addresses would miss the first marker and go on to queue "swing". The
    // literal marker at the end still closes the argument list in that case, so the test would
    // fail on the movement's name instead of reading past its arguments.
    helper()->sequenceAniamtions(armature, "hit", "blink", end.c_str(), "swing", "SequenceEnd");
    driver.advance(0.25f);
    EXPECT_EQ(playing(), "blink");
    driver.advance(0.5f);
    EXPECT_EQ(playing(), "blink") << "nothing after the end marker is queued";
}

// The next movement is started by the completion of the one before. "swing" loops and reports
// none, so "hit" is still waiting after 3 s.
TEST_F(MovementChainTest, LoopingMovementNeverCompletesSoTheChainStops) {
    helper()->sequenceAniamtions(armature, "swing", "hit", "SequenceEnd");
    driver.advance(3.0f);
    EXPECT_EQ(playing(), "swing");
}

} // namespace
