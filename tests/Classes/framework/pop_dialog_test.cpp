// The yes/no pop-up: one at a time, answers after the closing animation, removed at once by a scene
// switch, and never left registered after it died.
#include "GameFramework/CFLayer.h"
#include "GameFramework/PopDialog.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/layer.h"
#include "tests/Classes/framework/framework_fixture.h"

using framework_test::FrameworkTest;

namespace {

// The 400 x 400 panel is centred on (320, 480), so it covers x 120..520 and y 280..680. Button
// positions count from the panel's lower left corner: btn_rateit at (300, 80) lies at (420, 360)
// in the dialog. The "in" animation takes 10 frames at 60 a second, about 0.17 s.
constexpr const char* DIALOG_LAYOUT = R"({
  "format": "layout", "version": 1,
  "root": {"kind": "Node", "name": "dialog", "size": [640, 960], "children": [
    {"kind": "Node", "name": "rate_abs", "size": [400, 400], "anchor": [0.5, 0.5], "position": [320, 480],
     "children": [
       {"kind": "Button", "name": "btn_rateit", "normal": "res/ui/common/btn_done.png", "position": [300, 80]},
       {"kind": "Button", "name": "btn_rateit_0", "normal": "res/ui/common/btn_back.png", "position": [100, 80]},
       {"kind": "Button", "name": "btn_cloes", "normal": "res/ui/common/btn_close.png", "position": [380, 380]}]}]},
  "timeline": {"frameRate": 60, "animations": [{"name": "in", "start": 0, "end": 10}],
    "tracks": [{"node": "rate_abs", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 255}]}]}
})";

class PopDialogTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        write("res/dialog.csb", DIALOG_LAYOUT);
    }
    // The open dialog is registered statically and its callbacks capture this fixture. Clearing it
    // keeps it from blocking the next test's open() or calling into a fixture that is gone.
    void TearDown() override {
        PopDialog::clearDialog();
        FrameworkTest::TearDown();
    }
    // Opens on the fixture's scene unless a parent is given, then waits 0.4 s, which is longer
    // than the "in" animation, so that the buttons can be tapped at their final places.
    void open(engine::Node* parent = nullptr) {
        PopDialog::showInNode(
            parent ? parent : scene, "in", [this] { ++yes; }, nullptr, [this] { ++no; }, "res/dialog.csb");
        driver.advance(0.4f); // popped in
    }
    // Needs an open dialog, because the result of getOpenDialog() is used without a null check.
    engine::Node* button(const std::string& name) {
        return PopDialog::getOpenDialog()->getRootNode()->findByName(name);
    }

    // Running totals of the two answers; open() does not reset them, so a test that opens several
    // dialogs sees them add up.
    int yes = 0, no = 0;
};

TEST_F(PopDialogTest, SecondOpenIsIgnoredAndKeepsTheFirstAnswers) {
    open();
    PopDialog* first = PopDialog::getOpenDialog();
    int other = 0;
    // Has its own counter, so the test can tell which request's callbacks the surviving dialog
    // kept.
    PopDialog::showInNode(
        scene, "in", [&] { ++other; }, nullptr, nullptr, "res/dialog.csb");
    EXPECT_EQ(PopDialog::getOpenDialog(), first);
    driver.tap(centreOf(button("btn_rateit")));
    driver.advance(0.6f);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(other, 0);
}

// The loop runs in one fixture, so the totals grow: before each close ends, yes + no is 0 for
// btn_cloes, 1 for btn_rateit_0 and 2 for btn_rateit. The first two buttons answer no and the last
// yes, which gives no = 2 and yes = 1.
TEST_F(PopDialogTest, AnswersComeAfterTheHalfSecondCloseThenTheDialogGoes) {
    for (const char* name : {"btn_cloes", "btn_rateit_0", "btn_rateit"}) {
        open();
        driver.tap(centreOf(button(name)));
        EXPECT_TRUE(driver.soundPlayed("sounds/ui/bt_common.mp3"));
        driver.advance(0.4f);
        EXPECT_EQ(yes + no,
                  name == std::string("btn_cloes") ? 0 : (name == std::string("btn_rateit_0") ? 1 : 2))
            << name << ": no answer before the close ends";
        // 0.4 s is still inside the half-second close, and 0.4 + 0.2 = 0.6 s is past it.
        driver.advance(0.2f);
        EXPECT_EQ(PopDialog::getOpenDialog(), nullptr) << name;
    }
    EXPECT_EQ(no, 2);
    EXPECT_EQ(yes, 1);
}

TEST_F(PopDialogTest, ASecondPressWhileClosingDoesNotAnswerAgain) {
    open();
    // The centre is read once, before the first tap, so both taps hit the same point whatever the
    // closing animation does to the button.
    const engine::Vec2 at = centreOf(button("btn_rateit"));
    driver.tap(at);
    driver.tap(at);
    driver.advance(1.0f);
    EXPECT_EQ(yes, 1);
}

TEST_F(PopDialogTest, ClearingRemovesItAtOnceWithoutAnAnswer) {
    open();
    PopDialog::clearDialog();
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);
    // Waits well beyond the half-second close, so an answer that was merely delayed would be
    // counted too.
    driver.advance(1.0f);
    EXPECT_EQ(yes + no, 0);
}

TEST_F(PopDialogTest, DialogThatDiesWithItsSceneIsNoLongerTheOpenOne) {
    open();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // Gives the director a few frames to finish the replacement and let go of the old scene, and
    // the dialog with it.
    driver.step(3);
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);
    // The fixture's own scene has been replaced, so the running scene must be passed as the parent
    // instead of the default.
    open(engine::Director::getInstance()->getRunningScene()); // a new one can open
    EXPECT_NE(PopDialog::getOpenDialog(), nullptr);
}

TEST_F(PopDialogTest, TheDimScreenSwallowsTapsUntilTheDialogGoes) {
    // A button-like target of the screen beneath, in a corner that the panel does not cover.
    auto* beneath = engine::ColorLayer::create(engine::Color4B(255, 0, 0, 255), 100, 100);
    // The square covers 20..120 on both axes while the panel starts at y 280, so a tap at (70, 70)
    // meets only the dim screen and this layer.
    beneath->setPosition(20, 20);
    scene->addChild(beneath);
    int touched = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The count rises only when the point is inside the square, because && stops at a miss. On a
    // hit ++touched > 0 is true, so the listener also claims the touch.
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = beneath->convertToNodeSpace(touch->getLocation());
        return engine::Rect(0, 0, 100, 100).containsPoint(at) && ++touched > 0;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  beneath);
    open();
    driver.tap(engine::Vec2(70, 70));
    EXPECT_EQ(touched, 0) << "a tap on the dim screen reached the screen beneath";
    EXPECT_NE(PopDialog::getOpenDialog(), nullptr);
    driver.tap(centreOf(button("btn_cloes")));
    driver.advance(0.6f);
    EXPECT_EQ(no, 1) << "the dialog's own buttons still answer";
    ASSERT_EQ(PopDialog::getOpenDialog(), nullptr);
    // Repeats the earlier tap as a control: it shows that the listener works and that the earlier
    // zero was the dialog's doing.
    driver.tap(engine::Vec2(70, 70));
    EXPECT_EQ(touched, 1) << "the screen takes taps again once the dialog is gone";
}

TEST_F(PopDialogTest, BackKeyGoesOnToTheScreenBelow) {
    auto* screen = engine::createAutoreleased<CFLayer>();
    int taken = 0;
    // Returns true, so this layer reports the key as handled; the count shows that the key got
    // past the dialog, which stays open.
    screen->setBackFunc([&] { return ++taken > 0; });
    scene->addChild(screen);
    open();
    driver.pressKey(engine::KeyCode::BACK);
    EXPECT_EQ(taken, 1);
    EXPECT_NE(PopDialog::getOpenDialog(), nullptr);
}

} // namespace
