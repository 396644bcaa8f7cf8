// The yes/no pop-up: one at a time, answers after the closing animation, removed at once by a scene
// switch, and never left registered after it died.
#include "GameFramework/CFLayer.h"
#include "GameFramework/PopDialog.h"
#include "tests/Classes/framework/framework_fixture.h"

using framework_test::FrameworkTest;

namespace {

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
    void TearDown() override {
        PopDialog::clearDialog();
        FrameworkTest::TearDown();
    }
    void open(engine::Node* parent = nullptr) {
        PopDialog::showInNode(
            parent ? parent : scene, "in", [this] { ++yes; }, nullptr, [this] { ++no; }, "res/dialog.csb");
        driver.advance(0.4f); // popped in
    }
    engine::Node* button(const std::string& name) {
        return PopDialog::getOpenDialog()->getRootNode()->findByName(name);
    }

    int yes = 0, no = 0;
};

TEST_F(PopDialogTest, SecondOpenIsIgnoredAndKeepsTheFirstAnswers) {
    open();
    PopDialog* first = PopDialog::getOpenDialog();
    int other = 0;
    PopDialog::showInNode(
        scene, "in", [&] { ++other; }, nullptr, nullptr, "res/dialog.csb");
    EXPECT_EQ(PopDialog::getOpenDialog(), first);
    driver.tap(centreOf(button("btn_rateit")));
    driver.advance(0.6f);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(PopDialogTest, AnswersComeAfterTheHalfSecondCloseThenTheDialogGoes) {
    for (const char* name : {"btn_cloes", "btn_rateit_0", "btn_rateit"}) {
        open();
        driver.tap(centreOf(button(name)));
        EXPECT_TRUE(driver.soundPlayed("sounds/ui/bt_common.mp3"));
        driver.advance(0.4f);
        EXPECT_EQ(yes + no,
                  name == std::string("btn_cloes") ? 0 : (name == std::string("btn_rateit_0") ? 1 : 2))
            << name << ": no answer before the close ends";
        driver.advance(0.2f);
        EXPECT_EQ(PopDialog::getOpenDialog(), nullptr) << name;
    }
    EXPECT_EQ(no, 2);
    EXPECT_EQ(yes, 1);
}

TEST_F(PopDialogTest, ASecondPressWhileClosingDoesNotAnswerAgain) {
    open();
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
    driver.advance(1.0f);
    EXPECT_EQ(yes + no, 0);
}

TEST_F(PopDialogTest, DialogThatDiesWithItsSceneIsNoLongerTheOpenOne) {
    open();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    driver.step(3);
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);
    open(engine::Director::getInstance()->getRunningScene()); // a new one can open
    EXPECT_NE(PopDialog::getOpenDialog(), nullptr);
}

TEST_F(PopDialogTest, BackKeyGoesOnToTheScreenBelow) {
    auto* screen = engine::createAutoreleased<CFLayer>();
    int taken = 0;
    screen->setBackFunc([&] { return ++taken > 0; });
    scene->addChild(screen);
    open();
    driver.pressKey(engine::KeyCode::BACK);
    EXPECT_EQ(taken, 1);
    EXPECT_NE(PopDialog::getOpenDialog(), nullptr);
}

} // namespace
