/*
 * Drives the tool manager with simulated fingers and checks the order of what follows: the journal
 * shows the logic and effect calls, `calls` shows the manager's callbacks. A touch runs the Before
 * effect at once, then becomes a click if it is released early, or a use once the finger has moved
 * far enough or rested long enough. Other cases break into that path by cancelling, refusing,
 * clearing the manager or switching the scene. The two lists are separate, so the order between a
 * callback and an effect shows only where a test interrupts one of them.
 */
#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "spies.h"
#include "tool_fixture.h"

#include <algorithm>

using namespace tools_test;
using engine::Vec2;
using Entries = std::vector<std::string>;

namespace {

class ToolManagerTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        registerSpies();
        // The journal is static and still holds the entries of the test before.
        journal().clear();
    }
    Tool* spyTool(Vec2 at = Vec2(320, 480)) {
        return addTool(at, "SpyBefore", "SpyUsing", "SpyClick", "SpyAfter", "SpyDefault", "SpyLogic");
    }
    /// Journal and callbacks of one touch, with the registration entries dropped.
    Entries all() const {
        Entries out = journal();
        out.insert(out.end(), calls.begin(), calls.end());
        return out;
    }
};

TEST_F(ToolManagerTest, RegistrationRunsTheDefaultEffectOnce) {
    spyTool();
    EXPECT_EQ(journal(), Entries{"Default:t0"});
}

TEST_F(ToolManagerTest, TapWithinTheHoldIsAClick) {
    spyTool();
    // Registration has already written "Default:t0"; dropping it leaves the touch alone in the
    // journal.
    journal().clear();
    driver->touchDown(0, Vec2(320, 480));
    frame();
    driver->touchUp(0, Vec2(320, 480));
    frame();
    // Before comes with the touch down, the other two with the release. A click runs no After
    // effect.
    EXPECT_EQ(journal(), (Entries{"Before:t0", "click", "Click:t0"}));
    EXPECT_EQ(calls, Entries{"click:t0"});
}

TEST_F(ToolManagerTest, MovementBeyondTenPointsStartsTheUse) {
    struct Case {
        std::vector<float> moves;
        bool used;
    };
    // The limit is exclusive and applies to the movement added up over the touch: 6 + 4 = 10 is
    // still a click, 6 + 5 = 11 starts the use.
    for (const Case& c : {Case{{10}, false}, Case{{6, 4}, false}, Case{{11}, true}, Case{{6, 5}, true}}) {
        spyTool();
        journal().clear();
        calls.clear();
        Vec2 p(320, 480);
        driver->touchDown(0, p);
        for (float dx : c.moves) {
            p.x += dx;
            driver->touchMove(0, p);
        }
        driver->touchUp(0, p);
        frame();
        // No "move" is expected in the used cases, because the move that crosses the limit is
        // spent on starting the use.
        Entries expected = c.used ? Entries{"Before:t0", "down", "Using:t0", "up", "After:t0"}
                                  : Entries{"Before:t0", "click", "Click:t0"};
        EXPECT_EQ(journal(), expected) << "moves " << c.moves.size();
        EXPECT_EQ(calls, c.used ? (Entries{"begin:t0", "end:t0"}) : Entries{"click:t0"});
        // Clearing empties the tool list, so the next case's tool is tagged t0 again, but it also
        // drops the parent, which must be registered anew.
        manager->clear(true);
        content->removeAllChildren();
        manager->registerManager(content, 49);
    }
}

TEST_F(ToolManagerTest, TheCrossingMoveStartsTheUseButOnlyLaterMovesDragTheTool) {
    Tool* tool = spyTool();
    journal().clear();
    driver->touchDown(0, Vec2(320, 480));
    driver->touchMove(0, Vec2(326, 480));
    driver->touchMove(0, Vec2(331, 480));
    // The path is 6 + 5 = 11 points by now, so the second move has just crossed the limit. The
    // position is kept to compare with the one after a real drag.
    Vec2 useAfterCrossing = tool->getUseSprite()->getPosition();
    EXPECT_EQ(journal(), (Entries{"Before:t0", "down", "Using:t0"}));
    EXPECT_EQ(calls, Entries{"begin:t0"}); // the callback comes before the effect after a movement
    driver->touchMove(0, Vec2(351, 490));
    EXPECT_EQ(journal().back(), "move");
    EXPECT_EQ(calls.back(), "move:t0");
    EXPECT_NE(tool->getUseSprite()->getPosition(), useAfterCrossing);
    // The use sprite's position is in the tool's own space; converted to world space it must land
    // exactly under the finger.
    EXPECT_EQ(tool->convertToWorldSpace(tool->getUseSprite()->getPosition()), Vec2(351, 490));
}

TEST_F(ToolManagerTest, HoldingStillStartsTheUseAfterAThirdOfASecond) {
    spyTool();
    journal().clear();
    driver->touchDown(0, Vec2(320, 480));
    // 0.25 s is short of the third of a second, and the further 0.1 s makes 0.35 s, just past it.
    driver->advance(0.25f);
    EXPECT_EQ(journal(), Entries{"Before:t0"});
    driver->advance(0.1f);
    EXPECT_EQ(journal(), (Entries{"Before:t0", "down", "Using:t0"}));
    EXPECT_EQ(calls, Entries{"begin:t0"});
    driver->touchUp(0, Vec2(320, 480));
    EXPECT_EQ(journal(), (Entries{"Before:t0", "down", "Using:t0", "up", "After:t0"}));
    EXPECT_EQ(calls, (Entries{"begin:t0", "end:t0"}));
}

TEST_F(ToolManagerTest, ACancelledTouchStopsTheHoldTimer) {
    spyTool();
    journal().clear();
    driver->touchDown(0, Vec2(320, 480));
    frame();
    driver->touchCancel(0, Vec2(320, 480));
    driver->advance(0.5f);
    // The half second outlasts the hold, yet no "down" or "Using" appears. The cancel itself still
    // runs the logic's end, the After effect and the end callback, although no use had begun.
    EXPECT_EQ(journal(), (Entries{"Before:t0", "up", "After:t0"}));
    EXPECT_EQ(calls, Entries{"end:t0"});
    EXPECT_EQ(manager->getCurrentTool(), nullptr);
}

TEST_F(ToolManagerTest, SavedToolFallbackUsesTheLastToolAnywhere) {
    spyTool();
    // This tap makes t0 the saved tool. The next one, at (50, 50), hits no tool and so can reach
    // t0 only through the fallback.
    driver->tap(Vec2(320, 480));
    journal().clear();
    calls.clear();
    driver->tap(Vec2(50, 50));
    EXPECT_EQ(journal(), (Entries{"Before:t0", "click", "Click:t0"}));

    manager->setShouldSavedTool(false);
    journal().clear();
    driver->tap(Vec2(50, 50));
    EXPECT_TRUE(journal().empty());
}

TEST_F(ToolManagerTest, FirstRegisteredToolWinsAndIsLiftedWhileCurrent) {
    Tool* first = spyTool();
    Tool* second = spyTool();
    // Both tools lie at the same point and the second has the higher z order, so a choice by
    // drawing order would pick the second.
    first->setLocalZOrder(3);
    second->setLocalZOrder(7);
    manager->clear(true);
    manager->registerManager(content, 49);
    manager->registerTool(first);
    manager->registerTool(second);
    journal().clear();
    driver->touchDown(0, Vec2(320, 480));
    EXPECT_EQ(manager->getCurrentTool(), first);
    // 8 is one above the second tool's 7. The release must bring back the tool's own 3.
    EXPECT_EQ(first->getLocalZOrder(), 8);
    driver->touchUp(0, Vec2(320, 480));
    EXPECT_EQ(first->getLocalZOrder(), 3);
}

TEST_F(ToolManagerTest, ARefusedToolIsReportedOnceAndCancelledAtTheNextTouch) {
    spyTool();
    journal().clear();
    manager->setTouchToolCallback([](Tool*) { return false; });
    Tool* cancelled = nullptr;
    // Catches the tool that the cancel event carries as its user data; a null result means that no
    // event has been sent.
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ToolEvents::CANCEL_CURRENT_TOOL,
        [&](engine::EventCustom* e) { cancelled = static_cast<Tool*>(e->getUserData()); });
    driver->touchDown(0, Vec2(320, 480));
    driver->touchMove(0, Vec2(340, 480));
    driver->touchUp(0, Vec2(340, 480));
    // Down, move and up after the refusal produce a single report, and the After effect runs
    // without a Before.
    EXPECT_EQ(calls, Entries{"notuse:t0"});
    EXPECT_EQ(journal(), Entries{"After:t0"});
    EXPECT_EQ(cancelled, nullptr);
    manager->setTouchToolCallback(nullptr);
    driver->touchDown(0, Vec2(320, 480));
    EXPECT_EQ(cancelled, manager->getTools()[0].get());
    // The first After belongs to the refusal, the second to the cancelling of that tool at the new
    // touch down, and Before opens the new touch.
    EXPECT_EQ(journal(), (Entries{"After:t0", "After:t0", "Before:t0"}));
    // The listener writes to a local by reference, so it must go before this function returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(ToolManagerTest, ASecondFingerCancelsTheToolAndEndsItsStrokeOnlyWhenTheUseHadBegun) {
    spyTool();
    journal().clear();
    driver->touchDown(0, Vec2(320, 480));
    // 0.35 s is enough for the hold to start the use, so the second finger finds a stroke to end.
    driver->advance(0.35f);
    driver->touchDown(1, Vec2(320, 480)); // the logic's stroke ends with the cancelled use
    EXPECT_EQ(journal(), (Entries{"Before:t0", "down", "Using:t0", "up", "After:t0", "Before:t0"}));
    EXPECT_EQ(calls, Entries{"begin:t0"}); // no end callback: the use was cancelled, not released

    journal().clear();
    driver->touchDown(2, Vec2(320, 480)); // the use of the second touch had not begun: nothing to end
    // No time has passed since the second finger came down, so its touch is still waiting for the
    // hold and there is no "up".
    EXPECT_EQ(journal(), (Entries{"After:t0", "Before:t0"}));
}

TEST_F(ToolManagerTest, ASceneSwitchUnderAHeldFingerEndsTheStrokeOnlyWhenTheUseHadBegun) {
    struct Case {
        float heldSeconds;
        bool strokeBegun;
    };
    for (const Case& c : {Case{0.35f, true}, Case{0.1f, false}}) {
        SCOPED_TRACE(c.heldSeconds);
        // The first pass tears down what the framework set up, and the last SetUp is left for the
        // framework's own TearDown, so the pairs stay balanced.
        ToolFixture::TearDown(); // a fresh scene and manager for each case
        ToolFixture::SetUp();
        registerSpies();
        spyTool();
        driver->touchDown(0, Vec2(320, 480));
        driver->advance(c.heldSeconds);
        // Drops the "down" and "Using" of the hold, so that what is counted below comes from the
        // scene switch.
        journal().clear();
        // The scene goes with the finger still down: its release never reaches the manager.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        // The switch is carried out by the running frames, so they must be stepped before
        // checking.
        frame(2);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "up"), c.strokeBegun ? 1 : 0);
        EXPECT_EQ(manager->getCurrentTool(), nullptr);
        journal().clear();
        driver->advance(1.0f); // no late hold starts a stroke for the scene that is gone
        driver->touchUp(0, Vec2(320, 480));
        EXPECT_TRUE(journal().empty());
    }
}

TEST_F(ToolManagerTest, UnregisteringTheToolInUseForgetsItEverywhere) {
    Tool* tool = spyTool();
    // A reference of the test's own keeps the tool alive after the others let go, so that its
    // count can be read.
    engine::RefPtr<Tool> watch(tool);
    driver->touchDown(0, Vec2(320, 480));
    driver->advance(0.35f);
    // Leaving the layer does not replace unregistering: the manager has a reference of its own to
    // give up.
    content->removeChild(tool);
    manager->unregisterTool(tool);
    EXPECT_EQ(manager->getCurrentTool(), nullptr);
    EXPECT_EQ(manager->getSavedTool(), nullptr);
    EXPECT_EQ(watch->getReferenceCount(), 1u); // only the test holds it now
    // The finger is still down for a tool that is gone, so the manager has to get through the rest
    // of the touch without it.
    driver->touchMove(0, Vec2(360, 480));
    driver->touchUp(0, Vec2(360, 480));
    journal().clear();
    driver->tap(Vec2(50, 50)); // the fallback has nothing left to use
    EXPECT_TRUE(journal().empty());
}

TEST_F(ToolManagerTest, CallbacksThatClearTheManagerStopTheStage) {
    spyTool();
    // The callback sits between the logic's click and the Click effect, so clearing here must
    // leave "click" as the last entry.
    manager->setToolClickCallback([this](Tool*) { manager->clear(true); });
    journal().clear();
    driver->tap(Vec2(320, 480));
    EXPECT_EQ(journal(), (Entries{"Before:t0", "click"})); // no Click effect

    // The callback's clear also dropped the parent; without this the next tool would not be
    // registered.
    manager->registerManager(content, 49);
    spyTool();
    manager->setToolBeginCallback([this](Tool*) { manager->clear(true); });
    journal().clear();
    driver->touchDown(0, Vec2(320, 480));
    driver->touchMove(0, Vec2(340, 480)); // begin callback clears: no Using effect
    driver->touchMove(0, Vec2(360, 480));
    driver->touchUp(0, Vec2(360, 480));
    EXPECT_EQ(journal(), (Entries{"Before:t0", "down"}));
}

TEST_F(ToolManagerTest, AnActiveToolTakesTouchesThatHitNothing) {
    Tool* tool = spyTool();
    manager->enterActive(tool);
    // With the fallback off, the tap at (50, 50) can reach the tool only because it is active.
    manager->setShouldSavedTool(false);
    journal().clear();
    driver->tap(Vec2(50, 50));
    EXPECT_EQ(journal(), (Entries{"Before:t0:active", "click", "Click:t0:active"}));
    Tool* other = spyTool(Vec2(320, 200));
    journal().clear();
    driver->touchDown(0, Vec2(320, 200));
    EXPECT_FALSE(manager->isActive(tool));
    // Touching another tool ends the active state first: the old tool gets its "up" and After,
    // without the active mark, before the new one gets Before.
    EXPECT_EQ(journal(), (Entries{"up", "After:t0", "Before:t1"}));
    EXPECT_EQ(manager->getCurrentTool(), other);
}

TEST_F(ToolManagerTest, EffectAndLogicNamesAreCheckedWhenTheyRun) {
    Tool* tool = addTool(Vec2(320, 480));
    // The log is searched for text, so earlier messages must not be able to satisfy the checks.
    driver->clearLog();
    std::vector<std::string> names{"none", "Nonexistent", "OperateLogic", ""};
    // The list has indexes 0 to 3, so 9 is reported and nothing is run.
    manager->executeEffect(tool, 9, names, false);
    EXPECT_TRUE(logged("无效的效果下标:9"));
    manager->executeEffect(tool, 0, names, false);
    EXPECT_TRUE(logged("无效果"));
    manager->executeEffect(tool, 1, names, false);
    EXPECT_TRUE(logged("没有找到名为Nonexistent的效果"));
    manager->executeEffect(tool, 2, names, false); // a logic is no effect
    EXPECT_TRUE(logged("没有找到名为OperateLogic的效果"));

    // Adding accepts the name and returns an index; the kind is checked when the logic is looked
    // up, which then gives null.
    int asLogic = manager->addLogic("Default_1"); // an effect is no logic
    EXPECT_EQ(manager->getLogic(asLogic), nullptr);
    EXPECT_EQ(manager->getLogic(-1), nullptr);
    EXPECT_TRUE(logged("无效的逻辑处理下标:-1"));
    OperateLogic* before = tool->getLogic();
    // An index that yields no logic must leave the tool with the one it already has.
    tool->refreshLogic(asLogic);
    EXPECT_EQ(tool->getLogic(), before);
}

TEST_F(ToolManagerTest, NameListsOnlyGrowAndShareIndexes) {
    int a = manager->addUsingEffect("Using_1");
    int b = manager->addUsingEffect("Using_2");
    EXPECT_EQ(manager->addUsingEffect("Using_1"), a);
    EXPECT_EQ(b, a + 1);
    // This clears the tools but not the names, so an index handed out earlier keeps its meaning.
    manager->clear(true);
    EXPECT_EQ(manager->addUsingEffect("Using_2"), b);
    EXPECT_EQ(ToolManager::isContain(manager->getUsingNames(), "using_1"), -1); // case-sensitive
}

TEST_F(ToolManagerTest, WithoutAParentNothingIsRegisteredOrClaimed) {
    // Undoes the registration made in SetUp, which leaves the manager without a parent.
    manager->clear(true);
    driver->clearLog();
    Tool* tool = Tool::create(picture(100, 80), "", "");
    manager->registerTool(tool);
    EXPECT_TRUE(manager->getTools().empty());
    EXPECT_TRUE(logged("ToolManager 未注册..."));
}

} // namespace
