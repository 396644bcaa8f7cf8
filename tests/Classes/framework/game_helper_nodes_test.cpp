// The scene helper's touch hooks, input lock, margins and bone hooks.
#include "Component/helper/GameHelper.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_parameter.h"
#include "tests/Classes/framework/framework_fixture.h"
#include "tests/engine/skeleton/rig_fixture.h"

#include <vector>

using framework_test::FrameworkTest;
using framework_test::RigTest;

namespace {

// Exercises the helper's input side with simulated taps and drags: hooks on nodes and bones, the
// screen lock, and the margin and move calls for widgets. Hooks write the phases they receive into
// a list, and the tests compare that list with the gesture the driver sent. In it 0 is a begin, 1
// a move and 2 an end, so a plain tap reads as 0, 2. The bone tests run the same kind of hook over
// the skeleton rig in place of a plain node.
GameHelper* helper() {
    return GameHelper::getInstance();
}

class GameHelperNodesTest : public FrameworkTest {
protected:
    /// A 100 x 100 node centred on (320, 480), inside a panel.
    void SetUp() override {
        // The running scene exists only after the base set-up, and the panel is attached to it
        // before the target so that hiding the panel hides the target through its parent.
        FrameworkTest::SetUp();
        panel = engine::Node::create();
        scene->addChild(panel);
        target = engine::Node::create();
        target->setContentSize(engine::Size(100, 100));
        target->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        target->setPosition(320, 480);
        panel->addChild(target);
    }
    // Hooks the target and records each phase. Tests call it themselves, because some need the
    // node to follow the finger and the others need it to stay put.
    void hook(bool move = false) {
        helper()->setNodeEvent(
            target, move,
            [this](GameHelper::_EventParams p) {
                phases.push_back(p.phase);
                if (p.isTouchEnded())
                    endedInside = p.isTouchEndedInSide();
            },
            true);
    }

    engine::Node* panel = nullptr;
    engine::Node* target = nullptr;
    std::vector<int> phases;
    // Written only when a touch ends, so it describes the last finished touch and keeps its value
    // through later begins and moves.
    bool endedInside = false;
};

// First only the panel is hidden, then only the target, so both the node's own flag and its
// parent's have to count. The single 0, 2 at the end shows that the hook survived being hidden and
// that neither earlier tap was kept for later.
TEST_F(GameHelperNodesTest, HiddenNodeOrPanelClaimsNoTouchUntilShown) {
    hook();
    panel->setVisible(false);
    driver.tap({320, 480});
    target->setVisible(false);
    panel->setVisible(true);
    driver.tap({320, 480});
    EXPECT_TRUE(phases.empty());
    target->setVisible(true);
    driver.tap({320, 480});
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
}

TEST_F(GameHelperNodesTest, OnlyATouchThatBeginsInsideIsReportedWhereverItGoes) {
    hook();
    // The target covers x 270 to 370 and y 430 to 530. This drag starts outside and finishes at
    // its centre, so entering the node on the way must not count as a begin.
    driver.drag({100, 100}, {320, 480}, 4);
    EXPECT_TRUE(phases.empty());

    driver.drag({320, 480}, {600, 900}, 4);
    // The size is asserted before the second entry is read: a begin, at least one move and an end
    // are needed for the checks below.
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), 0);
    EXPECT_EQ(phases[1], 1);
    EXPECT_EQ(phases.back(), 2);
    EXPECT_FALSE(endedInside);

    phases.clear();
    // The point (360, 500) is off centre but within the 270 to 370 and 430 to 530 bounds, so this
    // touch must end inside and turn the flag over.
    driver.tap({360, 500});
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
    EXPECT_TRUE(endedInside);
}

TEST_F(GameHelperNodesTest, MoveHookMakesTheNodeFollowTheFinger) {
    hook(true);
    // The finger starts on the node's centre, so adding its travel of (100, -50) to (320, 480) and
    // placing the node under its last point both give (420, 430).
    driver.drag({320, 480}, {420, 430}, 5);
    EXPECT_NEAR(target->getPositionX(), 420, 0.01f);
    EXPECT_NEAR(target->getPositionY(), 430, 0.01f);
    EXPECT_EQ(phases.front(), 0);
    EXPECT_EQ(phases.back(), 2);
}

TEST_F(GameHelperNodesTest, LocksDoNotStackAndSwallowEveryTouch) {
    int clicks = 0;
    auto* button = engine::ui::Button::create("res/ui/common/btn_home.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(engine::Vec2(320, 200));
    button->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // The comparison adds 1 for ENDED and 0 for the other types, so one tap counts as one
        // click.
        clicks += type == engine::ui::Widget::TouchEventType::ENDED;
    });
    scene->addChild(button);
    hook();

    helper()->lockScreen();
    helper()->lockScreen();
    driver.tap({320, 200});
    driver.tap({320, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(phases.empty());

    // One unlock has to undo both locks. If the second call had added another layer, one would
    // remain under the tag and go on swallowing the taps below.
    helper()->unlockScreen();
    EXPECT_EQ(scene->getChildByTag(GameHelper::LOCK_LAYER_TAG), nullptr);
    driver.tap({320, 200});
    driver.tap({320, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));

    // Unlocking an unlocked screen is quiet and leaves it usable.
    driver.clearLog();
    // The log was emptied just before, so a line found now comes from this call. The failure text
    // reads front() only when the check fails, which means only when there is a line to read.
    helper()->unlockScreen();
    EXPECT_TRUE(driver.logLines().empty()) << driver.logLines().front();
    driver.tap({320, 200});
    EXPECT_EQ(clicks, 2);
}

/// A 3:4 tablet frame: the design area is cut to a band about its middle, so the visible rectangle
/// starts above the design origin.
class TabletLockTest : public FrameworkTest {
protected:
    // The frame size goes through the constructor because the base builds its driver there, before
    // SetUp runs.
    TabletLockTest() : FrameworkTest(1536, 2048) {}
};

TEST_F(TabletLockTest, TheLockCoversTheWholeVisibleRectangle) {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The lock's offset matters only if the visible area starts above zero. A lock of the visible
    // height placed at y 0 would end at visible.height, while the top strip is centred at origin.y
    // + visible.height - 4, out of its reach once origin.y is well over 4.
    ASSERT_GT(origin.y, 10.0f) << "the frame must show a band of the design area";
    // A hooked strip along each edge of what shows, 8 points deep.
    std::vector<engine::Vec2> edges = {{320, origin.y + 4},
                                       {320, origin.y + visible.height - 4},
                                       {origin.x + 4, origin.y + visible.height / 2},
                                       {origin.x + visible.width - 4, origin.y + visible.height / 2}};
    int claimed = 0;
    for (const engine::Vec2& at : edges) {
        engine::Node* strip = engine::Node::create();
        strip->setContentSize(engine::Size(8, 8));
        strip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        strip->setPosition(at);
        scene->addChild(strip);
        helper()->addNodeEvent(
            strip, [&](GameHelper::_EventParams p) { claimed += p.isTouchBegan(); }, true);
    }

    helper()->lockScreen();
    for (const engine::Vec2& at : edges)
        driver.tap(at);
    EXPECT_EQ(claimed, 0) << "a tap at an edge of the screen got under the lock";

    helper()->unlockScreen();
    for (const engine::Vec2& at : edges)
        driver.tap(at);
    // The same taps must now reach every strip once. This shows that the zero above came from the
    // lock and not from strips that can't be touched.
    EXPECT_EQ(claimed, int(edges.size()));
}

// The keep value works for setting and for adding. From (1, 2, 3, 4), setting the second side
// gives 10 and adding 10 gives 20; adding 1, -1 and 2 to the other sides then gives (2, 20, 2, 6).
TEST_F(GameHelperNodesTest, MarginsKeepTheSidesGivenAsTheKeepValue) {
    auto* widget = engine::ui::Widget::create();
    widget->getLayoutParameter()->setMargin(engine::ui::Margin(1, 2, 3, 4));
    const float K = GameHelper::MARGIN_KEEP;
    helper()->widgetMarginTo(widget, K, 10, K, K);
    EXPECT_EQ(widget->getLayoutParameter()->getMargin(), engine::ui::Margin(1, 10, 3, 4));
    helper()->widgetMarginBy(widget, K, 10, K, K);
    EXPECT_EQ(widget->getLayoutParameter()->getMargin(), engine::ui::Margin(1, 20, 3, 4));
    helper()->widgetMarginBy(widget, 1, K, -1, 2);
    EXPECT_EQ(widget->getLayoutParameter()->getMargin(), engine::ui::Margin(2, 20, 2, 6));
}

// With a duration of 0 the widget is moved within the call, from x 100 to 130, and the margin
// takes the same shift: +30 on the left and -30 on the right.
TEST_F(GameHelperNodesTest, MoveByWithoutDurationMovesAtOnceAndStoresTheMargin) {
    auto* widget = engine::ui::Widget::create();
    widget->setPosition(engine::Vec2(100, 100));
    scene->addChild(widget);
    engine::Action* move = helper()->widgetMoveBy(widget, 0, engine::Vec2(30, 0));
    EXPECT_EQ(widget->getPosition(), engine::Vec2(130, 100));
    EXPECT_EQ(widget->getLayoutParameter()->getMargin(), engine::ui::Margin(30, 0, -30, 0));
    // The returned action is still run, as callers do with a timed move. It must add nothing: a
    // second shift would leave x at 160.
    widget->runAction(move);
    driver.step(3);
    EXPECT_EQ(widget->getPosition(), engine::Vec2(130, 100));
    EXPECT_EQ(widget->getLayoutParameter()->getMargin(), engine::ui::Margin(30, 0, -30, 0));
}

class BoneHookTest : public RigTest {
protected:
    // Set in the constructor because the rig's SetUp reads it when it places the armature.
    BoneHookTest() { rigAt = engine::Vec2(200, 480); }
};

// The hook is a separate node added to the scene, named after the bone and sized to its display,
// here 100 x 20. Since its parent is the scene, its position can be tapped directly.
TEST_F(BoneHookTest, HookCoversTheBonesDisplay) {
    std::vector<int> phases;
    const size_t before = scene->getChildrenCount();
    helper()->addBoneEvent(scene, armature, "upper",
                           [&](GameHelper::_EventParams p) { phases.push_back(p.phase); });
    ASSERT_EQ(scene->getChildrenCount(), before + 1);
    engine::Node* area = scene->getChildByName("upper");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getContentSize(), engine::Size(100, 20));
    driver.tap(area->getPosition());
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
}

// A hidden bone and an unknown one both leave the child count alone. The null callbacks are never
// reached, as no hook is made to call them.
TEST_F(BoneHookTest, BoneThatShowsNothingOrIsMissingGetsNoHook) {
    helper()->hideBone(armature, "lower");
    const size_t before = scene->getChildrenCount();
    helper()->addBoneEvent(scene, armature, "lower", nullptr);
    helper()->addBoneEvent(scene, armature, "no_such_bone", nullptr);
    EXPECT_EQ(scene->getChildrenCount(), before);
    EXPECT_TRUE(driver.logContains("The Bone is nullptr"));
}

// Index -1 means that no display is chosen. Showing the bone selects index 0, and the render node
// is asserted before its opacity is read.
TEST_F(BoneHookTest, HideThenShowBringsBackTheFirstDisplayAtFullOpacity) {
    engine::Bone* bone = armature->getBone("lower");
    helper()->hideBone(armature, "lower");
    EXPECT_EQ(bone->getCurrentDisplayIndex(), -1);
    helper()->showBone(armature, "lower");
    EXPECT_EQ(bone->getCurrentDisplayIndex(), 0);
    ASSERT_NE(bone->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(bone->getDisplayRenderNode()->getOpacity(), 255);
}

TEST_F(BoneHookTest, BoneSkinTakesTheSpritesPicture) {
    helper()->changeBoneSkin(armature, "lower", "blue.png");
    auto* skin = dynamic_cast<engine::Sprite*>(armature->getBone("lower")->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    // Only the file name is looked for, because the texture's path may carry the folder it was
    // found in.
    EXPECT_NE(skin->getTexture()->getPath().find("blue.png"), std::string::npos);
    // A null armature is reported in the log and the call returns without touching a bone.
    helper()->changeBoneSkin(nullptr, "lower", "blue.png");
    EXPECT_TRUE(driver.logContains("The Armature is nullptr"));
}

} // namespace
