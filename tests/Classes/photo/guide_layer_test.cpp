// The tutorial guide overlay: the hole lets one tap through, everything else is swallowed; the hand, its
// ring and the tip panel.
#include "screen_fixture.h"

#include "engine/io/settings_store.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/common/GuideLayer.h"

using namespace engine;

namespace photo_test {
namespace {

// Each test runs on a screen with two buttons that count their finished taps, so a swallowed touch
// shows as a count still at 0. The buttons share one x and stand 280 units apart; a hole of 120 x
// 120 over the first spans y 420 to 540 and stays clear of the second.
class GuideLayerTest : public ScreenFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, because it creates the driver and the `content` layer used
        // below.
        ScreenFixture::SetUp();
        // Two buttons: the guide points at the first one.
        target = ui::Button::create("res/assets_ld/public/button/btn_next.png");
        target->setPosition(Vec2(320, 480));
        other = ui::Button::create("res/assets_ld/public/button/btn_home.png");
        other->setPosition(Vec2(320, 200));
        for (ui::Button* b : {target, other}) {
            // `b` is captured by value, as the loop variable is gone when a touch arrives;
            // comparing it with `target` then picks the counter.
            b->addTouchEventListener([this, b](Ref*, ui::Widget::TouchEventType t) {
                if (t == ui::Widget::TouchEventType::ENDED)
                    ++(b == target ? targetTaps : otherTaps);
            });
            content->addChild(b);
        }
        // Posts are counted from this call on, so it has to come before a guide is shown.
        watch("click_guide");
        watch("GuideLayer Close");
    }
    /// A mask over the target, 120 x 120 at scale `scale`, as the airport screen makes one.
    Sprite* mask(float scale = 1) {
        Sprite* m = Sprite::create("res/assets_ld/public/button/btn_next.png");
        m->setPosition(target->getPosition());
        m->setScale(scale);
        return m;
    }
    GuideLayer* show(const std::vector<std::string>& words, float hand, float delay, float scale = 1) {
        GuideLayer* g =
            GuideLayer::showGuideWithMaskNodeWithTipWords(content, mask(scale), words, hand, delay);
        frame();
        return g;
    }

    ui::Button* target = nullptr;
    ui::Button* other = nullptr;
    int targetTaps = 0;
    int otherTaps = 0;
};

TEST_F(GuideLayerTest, TapInTheHoleReachesTheButtonAndEndsTheGuide) {
    show({}, 1.0f, 0);
    // The parts are checked before the tap, since the null checks after it would also pass if the
    // guide had never added anything.
    ASSERT_NE(content->getChildByName("clipping"), nullptr);
    ASSERT_NE(content->getChildByName("hand"), nullptr);
    ASSERT_NE(content->getChildByName("mask_box"), nullptr);
    driver->tap(Vec2(320, 480));
    EXPECT_EQ(targetTaps, 1);
    EXPECT_EQ(content->getChildByName("clipping"), nullptr);
    EXPECT_EQ(content->getChildByName("hand"), nullptr);
    EXPECT_EQ(content->getChildByName("mask_box"), nullptr);
    EXPECT_EQ(posted("click_guide"), 1);
    // No guide is left to answer this tap; a listener that outlived the first one would raise the
    // count to 2.
    driver->tap(Vec2(320, 480));
    EXPECT_EQ(posted("click_guide"), 1);
}

TEST_F(GuideLayerTest, TapOutsideTheHoleIsSwallowed) {
    show({}, 1.0f, 0);
    // This is the centre of the second button, so without the overlay the tap would be counted.
    driver->tap(Vec2(320, 200));
    EXPECT_EQ(otherTaps, 0);
    EXPECT_NE(content->getChildByName("clipping"), nullptr);
    EXPECT_EQ(posted("click_guide"), 0);
}

TEST_F(GuideLayerTest, TouchLeavingTheHoleKeepsTheGuideAndItGoesOnSwallowing) {
    show({}, 1.0f, 0);
    driver->touchDown(0, Vec2(320, 480));
    // y 300 is below the hole's lower edge at 480 - 60 = 420, so the touch begins inside and ends
    // outside.
    driver->touchMove(0, Vec2(320, 300));
    driver->touchUp(0, Vec2(320, 300));
    EXPECT_NE(content->getChildByName("clipping"), nullptr);
    EXPECT_EQ(targetTaps, 0); // the button saw the touch end outside itself
    driver->tap(Vec2(320, 200));
    EXPECT_EQ(otherTaps, 0) << "a later tap outside the hole got through the dark overlay";

    // While one finger rests in the hole, a second one outside it is still swallowed.
    driver->touchDown(0, Vec2(320, 480));
    driver->tap(Vec2(320, 200), 1);
    EXPECT_EQ(otherTaps, 0);
    // Swallowing the second finger must not disturb the first: its touch still completes the
    // button's tap and ends the guide.
    driver->touchUp(0, Vec2(320, 480));
    EXPECT_EQ(targetTaps, 1);
    EXPECT_EQ(content->getChildByName("clipping"), nullptr);
}

TEST_F(GuideLayerTest, HandTakesTheMaskScaleOnlyBelowOneAndTheRingAlways) {
    show({}, 1.0f, 0, 1.5f);
    // The hand's scale is the smaller of 1 and the mask's: 1.5 leaves it at 1, while 0.6 below
    // shrinks it to 0.6.
    EXPECT_FLOAT_EQ(content->getChildByName("hand")->getScale(), 1);
    EXPECT_FLOAT_EQ(content->getChildByName("mask_box")->getScale(), 1.5f);
    EXPECT_EQ(content->getChildByName("hand")->getPosition(), Vec2(320, 480));
    // The first guide's nodes go before the second guide is shown, or a lookup by name could
    // return the old hand with its scale of 1.
    for (const char* name : {"clipping", "hand", "mask_box"})
        content->removeChildByName(name);
    show({}, 1.0f, 0, 0.6f);
    EXPECT_FLOAT_EQ(content->getChildByName("hand")->getScale(), 0.6f);
}

TEST_F(GuideLayerTest, NoWordsGiveNoPanelAndNoDelayedClose) {
    GuideLayer* guide = show({}, 1.0f, 3);
    EXPECT_EQ(guide->getTipPanel(), nullptr);
    // Four seconds go past the delay of 3, which has no effect when there is no panel.
    driver->advance(4);
    EXPECT_NE(content->getChildByName("clipping"), nullptr);
    EXPECT_EQ(posted("GuideLayer Close"), 0);
}

TEST_F(GuideLayerTest, WordsShowInThePanelWhichClosesTheGuideAfterItsDelay) {
    GuideLayer* guide = show({"first", "second"}, 1.0f, 3);
    // The reference keeps the panel alive after the close takes it from its parent, so that
    // getParent() can still be asked below.
    RefPtr<Node> panel(guide->getTipPanel());
    ASSERT_NE(panel, nullptr);
    auto* text = dynamic_cast<ui::Text*>(panel->findByName("Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "first");
    // 2.9 s stays short of the delay of 3 and the next 0.2 s makes 3.1, so the close is pinned
    // between the two checks.
    driver->advance(2.9f);
    EXPECT_NE(content->getChildByName("clipping"), nullptr);
    driver->advance(0.2f);
    EXPECT_EQ(content->getChildByName("clipping"), nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(posted("GuideLayer Close"), 1);
    EXPECT_NE(content->getChildByName("hand"), nullptr); // the delayed close leaves hand and ring
    EXPECT_NE(content->getChildByName("mask_box"), nullptr);
}

TEST_F(GuideLayerTest, SteppingThroughTheWordsVoicesThemOnceAndThenPointsAgain) {
    GuideLayer* guide = show({"first", "second"}, 0, 0);
    EXPECT_EQ(content->getChildByName("hand"), nullptr);
    auto* text = dynamic_cast<ui::Text*>(guide->getTipPanel()->findByName("Text"));
    // The panel already shows the first text when it opens, so this call leaves it there and the
    // next one moves on. The third call finds no more words and brings the hand that was held back
    // by the 0 passed above.
    guide->loadNextTipWords();
    EXPECT_EQ(text->getString(), "first");
    EXPECT_TRUE(driver->soundPlayed("sounds/voice/map_leadinline1.mp3") ||
                driver->logContains("map_leadinline1.mp3"));
    guide->loadNextTipWords();
    EXPECT_EQ(text->getString(), "second");
    EXPECT_EQ(content->getChildByName("hand"), nullptr);
    guide->loadNextTipWords();
    EXPECT_NE(content->getChildByName("hand"), nullptr);
    // The default is false, so this passes only with a stored true.
    EXPECT_TRUE(SettingsStore::getInstance().getBoolForKey("isFirstGuideword", false));
}

TEST_F(GuideLayerTest, MissingMaskOrParentAddsNothing) {
    EXPECT_EQ(GuideLayer::showGuideWithMaskNodeWithTipWords(content, nullptr, {}, 1, 0), nullptr);
    EXPECT_EQ(GuideLayer::showGuideWithMaskNodeWithTipWords(nullptr, mask(), {}, 1, 0), nullptr);
    // The first call had a valid parent, so a guide that added nodes before checking its mask
    // would be found here.
    EXPECT_EQ(content->getChildByName("clipping"), nullptr);
    EXPECT_EQ(content->getChildByName("hand"), nullptr);
}

TEST_F(GuideLayerTest, TheHoleShowsTheButtonAndTheRestIsDarkened) {
    // With 0 for the hand, no hand covers the pixel read at the centre of the hole.
    show({}, 0, 0);
    driver->setDrawing(true);
    // A frame has to be drawn between switching drawing on and reading pixels.
    frame();
    Color4B inHole = driver->pixelAtDesign(Vec2(320, 480));
    // This point is away from both buttons, so the shaded background is what gets read.
    Color4B shaded = driver->pixelAtDesign(Vec2(100, 800));
    driver->setDrawing(false);
    // The background is (150, 200, 240); black at 160 of 255 over it leaves well under half.
    EXPECT_LT(shaded.b, 110);
    EXPECT_GT(inHole.g, 150); // the button's pale mint shows undimmed
}

} // namespace
} // namespace photo_test
