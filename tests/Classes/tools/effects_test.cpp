// Effects checked through what they leave on the tool's pictures: places, looks, angles and the action
// lock, on the virtual clock. Each effect is run the way the tool manager runs it.
#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "tool_fixture.h"

#include <cmath>

using namespace tools_test;
using engine::Vec2;

namespace {

class EffectsTest : public ToolFixture {
protected:
    /// A tool at the screen centre whose Default effect is `defaultName`.
    Tool* make(const std::string& defaultName = "Default_1") {
        return addTool(Vec2(320, 480), "none", "none", "none", "none", defaultName);
    }
    void run(Tool* tool, const std::string& name, bool fromActive = false) {
        std::vector<std::string> names{name};
        manager->executeEffect(tool, 0, names, fromActive);
    }
    /// Makes the manager's current touch a finger at p (world) and hands it to the tool.
    void fingerAt(Tool* tool, Vec2 p) {
        touch = engine::adopt(new engine::Touch());
        touch->setTouchInfo(0, p);
        tool->setCurrentTouch(touch.get());
    }
    Vec2 useWorld(Tool* tool) { return tool->convertToWorldSpace(tool->getUseSprite()->getPosition()); }
    /// Steps past t seconds: an action started now takes its first step with the next frame.
    void after(float t) { driver->advance(t + testing_support::EngineDriver::FRAME); }
    engine::RefPtr<engine::Touch> touch;
};

TEST_F(EffectsTest, Default1RecordsTheCentreAndKeepsTheLook) {
    Tool* tool = make();
    EXPECT_EQ(tool->getOriginDefault(), Vec2(50, 40));
    EXPECT_EQ(tool->getOriginSelect(), Vec2(50, 40));
    EXPECT_EQ(tool->getOriginUse(), Vec2(50, 40));
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
}

TEST_F(EffectsTest, DefaultPlacementsDependOnTheAnchorAsDescribed) {
    struct Case {
        const char* effect;
        Vec2 anchor;
        Vec2 expected; // use picture position, tool space (W 100, H 80; use 40 x 30)
    };
    for (const Case& c :
         {Case{"Default_2", {0, 0}, {100, 0}}, Case{"Default_2", {0.5f, 0.5f}, {100, 15}},
          Case{"Default_3", {0, 0}, {105, 0}}, Case{"Default_3", {0.5f, 0.5f}, {125, 15}},
          Case{"Default_4", {0, 0}, {30, 25}}, Case{"DefaultShadow_7", {0.5f, 0.5f}, {50, 15}}}) {
        Tool* tool = make();
        tool->setDragPoint(c.anchor);
        run(tool, c.effect);
        EXPECT_EQ(tool->getUseSprite()->getPosition(), c.expected) << c.effect;
        EXPECT_EQ(tool->getOriginUse(), c.expected) << c.effect;
        EXPECT_TRUE(tool->getUseSprite()->isVisible()) << c.effect;
    }
}

TEST_F(EffectsTest, DefaultShadow6LaysTheSelectPictureOnTheUsePicture) {
    Tool* tool = make();
    tool->setDragPoint(Vec2(0, 1));
    run(tool, "DefaultShadow_6");
    EXPECT_EQ(tool->getUseSprite()->getPosition(), Vec2(30, 80)); // top edge centred on the tool's top edge
    EXPECT_EQ(tool->getSelectSprite()->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(tool->getSelectSprite()->getPosition(), Vec2(30, 80));
}

TEST_F(EffectsTest, DefaultNextBlinksUntilBeforeNextStopsIt) {
    Tool* tool = make("DefaultNext");
    after(0.25f + 0.85f);
    EXPECT_NEAR(tool->getNormalSprite()->getOpacity(), 25, 6);
    driver->advance(0.25f + 0.85f);
    EXPECT_NEAR(tool->getNormalSprite()->getOpacity(), 255, 6);
    driver->advance(0.6f);
    uint8_t reached = tool->getNormalSprite()->getOpacity();
    run(tool, "BeforeNext");
    driver->advance(1.0f);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), reached);
    EXPECT_FALSE(tool->getNormalSprite()->isVisible());
    EXPECT_EQ(tool->getSelectSprite()->getOpacity(), 160);
}

TEST_F(EffectsTest, Before3DimsOnlyForATouchOnTheToolItself) {
    Tool* tool = make();
    run(tool, "Before_3", true);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 255);
    run(tool, "Before_3", false);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 150);
    run(tool, "Click_3");
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 255);
}

TEST_F(EffectsTest, Before4PostsTestOnlyForATouchHandedToTheActiveTool) {
    Tool* tool = make();
    int posted = 0;
    std::string name;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomEventListener("test", [&](engine::EventCustom* e) {
        ++posted;
        name = static_cast<LogicData*>(e->getUserData())->name;
    });
    run(tool, "Before_4", true); // no current touch: nothing to test
    fingerAt(tool, Vec2(20, 20));
    run(tool, "Before_4", true); // not active
    manager->enterActive(tool);
    run(tool, "Before_4", false);
    fingerAt(tool, Vec2(320, 480));
    run(tool, "Before_4", true); // on the tool itself
    EXPECT_EQ(posted, 0);
    fingerAt(tool, Vec2(20, 20));
    run(tool, "Before_4", true);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(name, "false");
    dispatcher->removeEventListener(listener);
}

TEST_F(EffectsTest, UsingShadow6ReachesTheFingerBeforeTheSelectFadeEnds) {
    Tool* tool = make();
    fingerAt(tool, useWorld(tool) + Vec2(100, 0));
    run(tool, "UsingShadow_6");
    after(0.15f);
    EXPECT_NEAR(useWorld(tool).distance(Vec2(420, 480)), 0, 1e-3);
    EXPECT_FLOAT_EQ(tool->getUseSprite()->getRotation(), 45);
    EXPECT_GT(tool->getSelectSprite()->getOpacity(), 0);
    driver->advance(0.15f);
    EXPECT_EQ(tool->getSelectSprite()->getOpacity(), 0);
}

TEST_F(EffectsTest, TurningEffectsUseTheirOwnAngles) {
    struct Case {
        const char* effect;
        float angle;
        bool touch;
    };
    for (const Case& c :
         {Case{"Using_4", -90, true}, Case{"Using_5", -45, true}, Case{"UsingShadow_3", -35, true},
          Case{"UsingShadow_11", -22, false}, Case{"UsingShadow_8", 80, true},
          Case{"UsingShadow_9", -120, true}, Case{"UsingShadow_12", -90, true},
          Case{"Using_Blusher", 10, true}, Case{"UsingShadow_Oil", 100, false},
          Case{"UsingLipGross", -135, false}, Case{"UsingLipGross", 135, true}}) {
        Tool* tool = make();
        if (c.touch)
            fingerAt(tool, Vec2(300, 300));
        run(tool, c.effect);
        driver->advance(0.4f);
        EXPECT_FLOAT_EQ(tool->getUseSprite()->getRotation(), c.angle) << c.effect;
        if (c.touch) {
            EXPECT_NEAR(useWorld(tool).distance(Vec2(300, 300)), 0, 1e-3) << c.effect;
        }
    }
}

TEST_F(EffectsTest, UsingRotateNegative45TurnsAtOnceAndGlides) {
    Tool* tool = make();
    fingerAt(tool, Vec2(380, 480));
    run(tool, "Using_RotateNegative45");
    EXPECT_FLOAT_EQ(tool->getUseSprite()->getRotation(), -45);
    EXPECT_NE(useWorld(tool), Vec2(380, 480));
    after(0.3f);
    EXPECT_NEAR(useWorld(tool).distance(Vec2(380, 480)), 0, 1e-3);
}

TEST_F(EffectsTest, Using3TogglesActiveModeOnlyWhenTheToolItselfIsTouched) {
    Tool* tool = make();
    run(tool, "Using_3");
    EXPECT_TRUE(manager->isActive(tool));
    run(tool, "Using_3", true); // a touch elsewhere drives the selected tool
    EXPECT_TRUE(manager->isActive(tool));
    run(tool, "Using_3", false);
    EXPECT_FALSE(manager->isActive(tool));
}

TEST_F(EffectsTest, UsingShadow10PutsTheUsePictureAtTheWindowCentreAndReenters) {
    Tool* tool = addTool(Vec2(100, 100));
    fingerAt(tool, Vec2(500, 800));
    run(tool, "UsingShadow_10");
    EXPECT_TRUE(manager->isActive(tool));
    EXPECT_EQ(useWorld(tool), Vec2(320, 480));
    after(0.8f);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 0);
    EXPECT_NEAR(tool->getNormalSprite()->getPosition().distance(tool->getOriginDefault() + Vec2(0, -5)), 0,
                1e-3);
    run(tool, "UsingShadow_10"); // no toggle: enters again
    EXPECT_TRUE(manager->isActive(tool));

    run(tool, "UsingShadow_10_Ext", false); // the toggle of the variant leaves active mode
    EXPECT_FALSE(manager->isActive(tool));
    run(tool, "UsingShadow_10_Ext");
    after(0.15f);
    EXPECT_NEAR(useWorld(tool).distance(Vec2(520, 480)), 0, 1e-3);
    driver->advance(1.2f);
    EXPECT_NEAR(tool->getUseSprite()->getRotation(), 0, 1e-3);
}

TEST_F(EffectsTest, Click2LocksTheToolForItsHop) {
    Tool* tool = make();
    run(tool, "Click_2");
    EXPECT_TRUE(tool->isActionLock());
    EXPECT_TRUE(tool->getSelectSprite()->isVisible());
    run(tool, "Click_3"); // a locked tool gets no effect
    driver->advance(0.45f);
    EXPECT_TRUE(tool->isActionLock());
    driver->advance(0.1f);
    EXPECT_FALSE(tool->isActionLock());
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
}

TEST_F(EffectsTest, Click1WithAHiddenUsePictureReleasesAtOnce) {
    Tool* tool = make();
    run(tool, "Click_1");
    EXPECT_FALSE(tool->isActionLock());
    tool->getUseSprite()->setVisible(true);
    run(tool, "Click_1");
    EXPECT_TRUE(tool->isActionLock());
    driver->advance(0.55f);
    EXPECT_FALSE(tool->isActionLock());
}

TEST_F(EffectsTest, ClickOilHopsAHiddenUsePictureUnderTheLock) {
    Tool* tool = make();
    run(tool, "Click_Oil");
    driver->advance(0.65f);
    EXPECT_TRUE(tool->isActionLock());
    driver->advance(0.1f);
    EXPECT_FALSE(tool->isActionLock());
}

TEST_F(EffectsTest, ClickShadow1EndsShownAndOpaque) {
    Tool* tool = make();
    run(tool, "ClickShadow_1");
    after(0.175f);
    EXPECT_LT(tool->getNormalSprite()->getOpacity(), 20);
    driver->advance(0.6f);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 255);
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
    EXPECT_TRUE(tool->getSelectSprite()->isVisible());
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    EXPECT_EQ(tool->getNormalSprite()->getPosition(), tool->getOriginUse());
}

TEST_F(EffectsTest, After1ReturnsEverythingUnderTheLock) {
    Tool* tool = make();
    tool->getUseSprite()->setPosition(200, 200);
    tool->getSelectSprite()->setRotation(15);
    run(tool, "After_1");
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    driver->advance(0.75f);
    EXPECT_TRUE(tool->isActionLock());
    driver->advance(0.1f);
    EXPECT_FALSE(tool->isActionLock());
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
    EXPECT_FLOAT_EQ(tool->getSelectSprite()->getRotation(), 0);
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
}

TEST_F(EffectsTest, GuardedAfterEffectsLeaveTheActiveToolAlone) {
    for (const char* effect : {"After_4", "AfterShadow_2", "AfterShadow_5", "AfterShadow_delay"}) {
        Tool* tool = make();
        tool->getUseSprite()->setPosition(200, 200);
        manager->enterActive(tool);
        run(tool, effect);
        driver->advance(1.0f);
        EXPECT_EQ(tool->getUseSprite()->getPosition(), Vec2(200, 200)) << effect;
        manager->enterActive(nullptr);
        run(tool, effect);
        driver->advance(1.0f);
        EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse()) << effect;
    }
}

TEST_F(EffectsTest, AfterRotateNegative45ReleasesALockSetByOthers) {
    Tool* tool = make();
    run(tool, "After_RotateNegative45");
    EXPECT_FALSE(tool->isActionLock());
    driver->advance(0.55f);
    EXPECT_FALSE(tool->isActionLock());
    run(tool, "After_RotateNegative45");
    tool->setActionLock(true); // someone else locks it while it runs
    driver->advance(0.55f);
    EXPECT_FALSE(tool->isActionLock());
}

TEST_F(EffectsTest, LashesEnlargeAndTheDelayedReturnShrinksAndShowsLater) {
    Tool* tool = make();
    run(tool, "UsingShadow_5_Lashes");
    EXPECT_FLOAT_EQ(tool->getUseSprite()->getScale(), 1.5f);
    tool->getUseSprite()->setVisible(false);
    run(tool, "AfterShadow_delay");
    driver->advance(0.55f);
    EXPECT_FLOAT_EQ(tool->getUseSprite()->getScale(), 1.0f);
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    driver->advance(1.5f);
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
}

TEST_F(EffectsTest, DefaultLipGrossPutsTheNormalPictureInFront) {
    Tool* tool = make("DefaultLipGross");
    EXPECT_EQ(tool->getSelectSprite()->getLocalZOrder(), 5);
    EXPECT_EQ(tool->getUseSprite()->getLocalZOrder(), 10);
    EXPECT_EQ(tool->getNormalSprite()->getLocalZOrder(), 15);
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
}

TEST_F(EffectsTest, EyeMaskSetCarriesOneMaskAndGivesItBack) {
    Tool* tool = make("DefaultEyeMask_1");
    engine::Node* left = tool->getChildByName("LeftEyeMask");
    engine::Node* right = tool->getChildByName("RightEyeMask");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(left->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(left->getPositionY(), 40, 1e-3);
    EXPECT_TRUE(static_cast<engine::Sprite*>(right)->isFlippedX());

    float middle = tool->getBoundingBox().getMinX() + 50;
    fingerAt(tool, Vec2(middle - 1, 480));
    run(tool, "UsingEyeMask_1");
    EXPECT_EQ(tool->getName(), "LeftEyeMask");
    EXPECT_EQ(left->getOpacity(), 0);
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 255);

    fingerAt(tool, Vec2(middle, 480));
    run(tool, "UsingEyeMask_1");
    EXPECT_EQ(tool->getName(), "RightEyeMask");
    EXPECT_EQ(right->getOpacity(), 0);

    run(tool, "AfterEyeMask_1"); // not laid on an eye: the right mask comes back
    driver->advance(0.4f);
    EXPECT_EQ(right->getOpacity(), 255);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 0);

    run(tool, "AfterEyeMask_1"); // transparent use picture: the mask lies on the face, nothing moves
    EXPECT_EQ(left->getOpacity(), 0);

    tool->setName("NoSuchMask"); // a name without a child leaves the plate as it is
    tool->getUseSprite()->setOpacity(255);
    run(tool, "AfterEyeMask_1");
    driver->advance(0.4f);
    EXPECT_EQ(left->getOpacity(), 0);
}

} // namespace
