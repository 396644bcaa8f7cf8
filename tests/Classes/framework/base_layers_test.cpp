// The screen base layers: the back key walks the screens on display newest first; a studio layout is
// placed over the visible area, wired to one handler, and plays the click sounds that it defines.
#include "GameFramework/CFLayer.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KeypadDispatchCenter.h"
#include "GameFramework/StudioLayer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "tests/Classes/framework/framework_fixture.h"

#include <vector>

using framework_test::FrameworkTest;

namespace {

// The list is captured by reference and must outlive the screen; name and answer are copied. The
// screen is autoreleased, so it has to be added to a parent to stay alive.
CFLayer* makeScreen(std::vector<std::string>& asked, const std::string& name, bool takes) {
    auto* screen = engine::createAutoreleased<CFLayer>();
    screen->setBackFunc([&asked, name, takes] {
        asked.push_back(name);
        return takes;
    });
    return screen;
}

class BackKeyTest : public FrameworkTest {};

TEST_F(BackKeyTest, OfferedNewestFirstUntilOneTakesIt) {
    std::vector<std::string> asked;
    scene->addChild(makeScreen(asked, "older", true));
    scene->addChild(makeScreen(asked, "newer", false));
    driver.pressKey(engine::KeyCode::BACK);
    // The newer screen declines, so the key moves on to the older one. In the second half the
    // newest accepts and the two below are not asked at all.
    EXPECT_EQ(asked, (std::vector<std::string>{"newer", "older"}));

    asked.clear();
    scene->addChild(makeScreen(asked, "newest", true));
    driver.pressKey(engine::KeyCode::BACK);
    EXPECT_EQ(asked, (std::vector<std::string>{"newest"}));
}

TEST_F(BackKeyTest, ScreenWithoutBackFunctionOrOtherKeysTakeNothing) {
    std::vector<std::string> asked;
    scene->addChild(makeScreen(asked, "under", false));
    auto* plain = engine::createAutoreleased<CFLayer>();
    scene->addChild(plain);
    // A screen without a back function answers false, which lets the key pass on to the screen
    // under it.
    EXPECT_FALSE(plain->onBackKeyDown());
    driver.pressKey(engine::KeyCode::MENU);
    // The release of another key is seen and logged, but no screen is offered it.
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(driver.logContains("onKeyReleased"));
    driver.pressKey(engine::KeyCode::BACK);
    EXPECT_EQ(asked, (std::vector<std::string>{"under"}));
}

TEST_F(BackKeyTest, ScreenLeavesTheChainWhenItLeavesTheScene) {
    std::vector<std::string> asked;
    CFLayer* screen = makeScreen(asked, "gone", true);
    scene->addChild(screen);
    // Leaving the scene alone must end the registration; the test makes no other call to take the
    // screen off the chain.
    screen->removeFromParent();
    driver.pressKey(engine::KeyCode::BACK);
    EXPECT_TRUE(asked.empty());
}

TEST_F(BackKeyTest, ThreeChildLayersAtTheirZOrders) {
    auto* screen = engine::createAutoreleased<CFLayer>();
    ASSERT_NE(screen, nullptr);
    // The gaps of 50 fix the stacking: background below content, content below the controls,
    // whatever order things are added in.
    EXPECT_EQ(screen->getBgLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(screen->getContentLayer()->getLocalZOrder(), 50);
    EXPECT_EQ(screen->getUILayer()->getLocalZOrder(), 100);
    auto* node = engine::Node::create();
    // The first number is the z-order within the content layer, the second the tag by which the
    // node is found again.
    screen->addToContentLayer(node, 3, 7);
    EXPECT_EQ(screen->getContentLayer()->getChildByTag(7), node);
    EXPECT_EQ(node->getLocalZOrder(), 3);
}

/// A layout with a button and a check box that carry click sounds, a silent button and a sprite.
constexpr const char* SCREEN_LAYOUT = R"({
  "format": "layout", "version": 1,
  "root": {"kind": "Node", "name": "screen", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_play", "normal": "res/ui/common/btn_play.png", "position": [320, 480],
     "children": [{"kind": "Node", "name": "btn_play_Audio",
                   "components": [{"type": "audio", "name": "btn_play_Audio", "file": "sounds/ui/bt_pop.mp3"}]}]},
    {"kind": "Button", "name": "btn_quiet", "normal": "res/ui/common/btn_home.png", "position": [320, 200]},
    {"kind": "CheckBox", "name": "cb_music", "background": "res/ui/common/btn_music_on.png",
     "cross": "res/ui/common/btn_music_off.png", "position": [320, 750],
     "children": [{"kind": "Node", "name": "cb_music_Audio",
                   "components": [{"type": "audio", "name": "cb_music_Audio", "file": "sounds/ui/magic.mp3"}]}]},
    {"kind": "Sprite", "name": "pic", "picture": "res/ui/common/btn_rate.png", "position": [100, 100]},
    {"kind": "Button", "name": "btn_left", "normal": "res/ui/common/btn_back.png", "anchor": [0, 0.5],
     "layout": {"horizontal": "left", "margins": {"left": 10}}, "position": [10, 480]}
  ]}
})";

class StudioLayerTest : public FrameworkTest {
protected:
    // The window size is a parameter so that a derived fixture can run the same layout on another
    // screen shape.
    explicit StudioLayerTest(int w = 640, int h = 960) : FrameworkTest(w, h) {}
    void SetUp() override {
        FrameworkTest::SetUp();
        // The audio switch sits in a singleton, and one test here turns it off. It is opened
        // before each test and again in TearDown, so no test inherits silence.
        ZQAudioUtil::getInstance()->openAllAudio();
        // The layout must be on disk before the layer is created from it.
        write("res/screen.csb", SCREEN_LAYOUT);
        layer = StudioLayer::createWithCSB("res/screen.csb");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the layer
        // without checking it again.
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->getRootNode(), nullptr);
        scene->addChild(layer);
        driver.step();
        // Sounds from setting up the screen are dropped, so the tests see only those their own
        // touches cause.
        driver.clearSounds();
    }
    void TearDown() override {
        ZQAudioUtil::getInstance()->openAllAudio();
        FrameworkTest::TearDown();
    }
    // Looks up without a callback, which leaves the button's existing handler in place.
    engine::Node* node(const std::string& name) {
        return layer->findViewByName<engine::Node>(layer->getRootNode(), name);
    }

    StudioLayer* layer = nullptr;
};

TEST_F(StudioLayerTest, ClickSoundPlaysWhenTheTouchEndsNotWhenItBegins) {
    const engine::Vec2 at = centreOf(node("btn_play"));
    driver.touchDown(0, at);
    // Press and release are sent in separate steps, since a single tap could not show which of the
    // two makes the sound.
    driver.step();
    EXPECT_FALSE(driver.soundPlayed("sounds/ui/bt_pop.mp3"));
    driver.touchUp(0, at);
    driver.step();
    EXPECT_TRUE(driver.soundPlayed("sounds/ui/bt_pop.mp3"));

    driver.clearSounds();
    // This button has no "_Audio" child, the node that carries a click sound in the layout.
    driver.tap(centreOf(node("btn_quiet")));
    EXPECT_TRUE(driver.playedSounds().empty()) << "a button without a sound node is silent";
}

TEST_F(StudioLayerTest, CheckBoxSoundPlaysOnSelectionAndDeselection) {
    const engine::Vec2 at = centreOf(node("cb_music"));
    // The first tap selects the box and the second deselects it; each must play the sound, hence
    // two plays.
    driver.tap(at);
    driver.tap(at);
    int plays = 0;
    // Each match adds 1, as true converts to 1. The search is for part of the path, so a folder
    // prefix does not matter.
    for (const auto& sound : driver.playedSounds())
        plays += sound.path.find("magic.mp3") != std::string::npos;
    EXPECT_EQ(plays, 2);
}

TEST_F(StudioLayerTest, NoClickSoundWhileAudioIsOff) {
    ZQAudioUtil::getInstance()->closeAllAudio();
    driver.tap(centreOf(node("btn_play")));
    EXPECT_FALSE(driver.soundPlayed("sounds/ui/bt_pop.mp3"));
}

TEST_F(StudioLayerTest, EveryButtonReportsToTheScreensCallback) {
    std::vector<std::pair<std::string, int>> reports;
    // Set after the layer has been created and wired, so the handler must look the callback up
    // when a touch arrives and not when the buttons are connected.
    layer->_touchCallback = [&](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        reports.emplace_back(dynamic_cast<engine::Node*>(sender)->getName(), int(type));
    };
    driver.tap(centreOf(node("btn_quiet")));
    driver.tap(centreOf(node("btn_play")));
    // Each tap reports 0 for the press and 2 for the release. The button with a click sound
    // reports like the silent one, so the sound does not displace the callback.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{
                           {"btn_quiet", 0}, {"btn_quiet", 2}, {"btn_play", 0}, {"btn_play", 2}}));
}

TEST_F(StudioLayerTest, LookupOfTheWrongKindAnswersNullAndAttachesNothing) {
    bool called = false;
    auto callback = [&](engine::Ref*, engine::ui::Widget::TouchEventType) { called = true; };
    // "pic" exists but is a sprite, "nothing" does not exist; both give null, so a caller cannot
    // tell a wrong type from a missing name.
    EXPECT_EQ(layer->findViewByName<engine::ui::Button>(layer->getRootNode(), "pic", callback), nullptr);
    EXPECT_EQ(layer->findViewByName<engine::ui::Button>(layer->getRootNode(), "nothing", callback), nullptr);
    EXPECT_NE(layer->findViewByName<engine::Sprite>(layer->getRootNode(), "pic"), nullptr);
    driver.tap(centreOf(node("pic")));
    // One flag serves all the lookups, so it must still be false here for the later check on
    // "btn_quiet" to mean anything.
    EXPECT_FALSE(called);
    // Found as a button, the callback replaces the layer's handler for that button only.
    ASSERT_NE(layer->findViewByName<engine::ui::Button>(layer->getRootNode(), "btn_quiet", callback),
              nullptr);
    driver.tap(centreOf(node("btn_quiet")));
    EXPECT_TRUE(called);
}

TEST_F(StudioLayerTest, SecondBackgroundOnlyChangesThePicture) {
    layer->setBackground("res/ui/common/btn_home.png");
    engine::Sprite* first = layer->getBackground();
    ASSERT_NE(first, nullptr);
    layer->setBackground("res/ui/common/btn_done.png");
    // The sprite is reused: the pointer stays valid, the background layer keeps a single child,
    // and only the texture differs.
    EXPECT_EQ(layer->getBackground(), first);
    EXPECT_EQ(layer->getBgLayer()->getChildrenCount(), 1u);
    EXPECT_NE(first->getTexture()->getPath().find("btn_done"), std::string::npos);
}

TEST_F(StudioLayerTest, MissingLayoutLeavesAnEmptyScreen) {
    StudioLayer* empty = StudioLayer::createWithCSB("res/none.csb");
    // A missing file does not make creation fail. The layer exists but its root node and timeline
    // are null, so a caller has to test the root and not the layer.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getRootNode(), nullptr);
    EXPECT_EQ(empty->getActionTimeLine(), nullptr);
}

/// At 1080 x 1920 with the 640 x 960 no-border design the visible area starts at (50, 0).
class StudioLayerCroppedTest : public StudioLayerTest {
protected:
    // No-border scaling takes the larger of 1080 / 640 = 1.6875 and 1920 / 960 = 2. At 2 the
    // window shows 1080 / 2 = 540 of the 640 design units, so (640 - 540) / 2 = 50 are cut off on
    // each side.
    StudioLayerCroppedTest() : StudioLayerTest(1080, 1920) {}
};

TEST_F(StudioLayerCroppedTest, LayoutRootCoversTheVisibleAreaSoLeftPinnedButtonsShow) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Guards the test itself: with an origin of 0 nothing would be cropped and the checks below
    // would hold for a root that was never moved.
    ASSERT_GT(origin.x, 1.0f);
    engine::Node* root = layer->getRootNode();
    EXPECT_NEAR(root->convertToWorldSpace(engine::Vec2()).x, origin.x, 0.01f);
    EXPECT_NEAR(root->getContentSize().width, director->getVisibleSize().width, 0.01f);
    // The node's own zero point is its lower left corner, so this is the button's left edge: the
    // origin at 50 plus the margin of 10 puts it at 60. Measured from the design's edge it would
    // be at 10, outside the visible area.
    const engine::Vec2 left = node("btn_left")->convertToWorldSpace(engine::Vec2());
    EXPECT_NEAR(left.x, origin.x + 10, 0.5f);
}

} // namespace
