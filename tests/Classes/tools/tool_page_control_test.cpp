/*
 * Checks the paged tool tray: where it puts tools, pages and dots, how it scrolls, and how it
 * shares a touch with the tool manager. A touch on a tool is undecided until it has moved more
 * than ten points; then it turns into a drag, which the manager carries on as a use, or into a
 * swipe, which moves the pages. The journal shows what the tool went through, and `turned` the
 * pages the tray announced. Layout is run by hand where a test reads page positions or touches a
 * tool.
 */
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite.h"
#include "spies.h"
#include "tool_fixture.h"

using namespace tools_test;
using engine::Vec2;
using Entries = std::vector<std::string>;

namespace {

// The tray as the scenes place it: 640 wide, 250 high, its lower-left corner at the origin, drawn above
// the tool manager's node.
class ToolPageControlTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        registerSpies();
        journal().clear();
        tray = ToolPageControl::create(250);
        tray->setMarginBottom(10);
        tray->setPosition(320, 125);
        // The manager is registered at 49, so 50 puts the tray just above it.
        content->addChild(tray, 50);
        tray->setPageChaneCallback([this](long page) { turned.push_back(page); });
    }
    // The page given here counts from 0, while the tray's getters and callbacks count from 1:
    // newTool(0) is found with getTool(1, 1).
    Tool* newTool(int page) {
        Tool* tool = Tool::create(picture(100, 80), picture(60, 40), picture(40, 30));
        // The counter is the fixture's own and does not restart when the manager is cleared,
        // unlike the tags made by addTool.
        tool->setToolTag("t" + std::to_string(count++));
        tool->setDefaultState(manager->addDefaultEffect("SpyDefault"));
        tool->setBeforeState(manager->addBeforeEffect("SpyBefore"));
        tool->setUsingState(manager->addUsingEffect("SpyUsing"));
        tool->setAfterState(manager->addAfterEffect("SpyAfter"));
        tool->setClickState(manager->addClickEffect("SpyClick"));
        tool->setLogicCode(manager->addLogic("SpyLogic"));
        tray->addTool(tool, page);
        manager->registerTool(tool);
        return tool;
    }
    void layout() { tray->doLayout(); }
    // A page at x = 0 is the one in view; the page before it stands at -640 and the one after it
    // at 640.
    float pageX(int i) const { return tray->getPages()[size_t(i)]->getPositionX(); }
    /// Down at the tool's centre, then the moves (deltas), then up.
    void gesture(Tool* tool, const std::vector<Vec2>& moves, bool release = true) {
        // The centre of the 100 x 80 normal picture, in the tool's own space.
        Vec2 p = tool->convertToWorldSpace(Vec2(50, 40));
        driver->touchDown(0, p);
        for (Vec2 d : moves) {
            p += d;
            driver->touchMove(0, p);
        }
        // Without the release the finger stays down, so the caller can look at the state in
        // mid-touch and must lift it afterwards.
        if (release)
            driver->touchUp(0, p);
    }
    ToolPageControl* tray = nullptr;
    std::vector<long> turned;
    int count = 0;
};

TEST_F(ToolPageControlTest, PageIndexesOutOfRangeMakeOrPickPages) {
    newTool(0);
    newTool(0);
    newTool(1);
    EXPECT_EQ(tray->getPageCount(), 2);
    Tool* far = newTool(7); // past the last page: one new page, not page 8
    Tool* negative = newTool(-1);
    EXPECT_EQ(tray->getPageCount(), 3);
    // x is the page and y the place on it, both counted from 1, so (0, 0) can stand for a tool
    // that was not found.
    EXPECT_EQ(tray->getPageIndexByTool(far), Vec2(3, 1));
    // A negative index picks the first page, where two tools already stand, hence the third place.
    EXPECT_EQ(tray->getPageIndexByTool(negative), Vec2(1, 3));
    EXPECT_EQ(tray->getTool(1, 3), negative);
    EXPECT_EQ(tray->getTool(0, 1), nullptr);
    EXPECT_EQ(tray->getTool(1, 0), nullptr);
    EXPECT_EQ(tray->getTool(4, 1), nullptr);
    EXPECT_EQ(tray->getTool(3, "t3"), far);
    EXPECT_EQ(tray->getTool("t4"), negative);
    EXPECT_EQ(tray->getPageIndexByTool(nullptr), Vec2(0, 0));
}

TEST_F(ToolPageControlTest, ToolsShareTheirPageInEqualSlots) {
    Tool* a = newTool(0);
    Tool* b = newTool(0);
    Tool* c = newTool(0);
    float w = 640;
    // Each tool stands in the middle of a slot 640 / 3 wide: about 106.7, 320 and 533.3.
    EXPECT_FLOAT_EQ(a->getPositionX(), w / 6);
    EXPECT_FLOAT_EQ(b->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(c->getPositionX(), 5 * w / 6);
    EXPECT_FLOAT_EQ(c->getPositionY(), 10);
    EXPECT_EQ(c->getAnchorPoint(), Vec2(0.5f, 0));
}

TEST_F(ToolPageControlTest, DotsAreCentredOnTheBottomEdge) {
    tray->setIndicate(picture(30, 30), picture(10, 10));
    for (int i = 0; i < 4; ++i)
        newTool(i);
    layout();
    ASSERT_EQ(tray->getDots().size(), 4u);
    // The dots are 50 apart and centred on 320, the middle of the tray: (245 + 395) / 2 = 320.
    float expected[] = {245, 295, 345, 395};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(tray->getDots()[size_t(i)]->getPositionX(), expected[i]);
        EXPECT_FLOAT_EQ(tray->getDots()[size_t(i)]->getPositionY(), 15);
        // The child tagged 1001 marks the current page, so it shows on the first dot alone.
        EXPECT_EQ(tray->getDots()[size_t(i)]->getChildByTag(1001)->isVisible(), i == 0);
    }
    driver->clearLog();
    tray->setIndicate("missing_dot.png", picture(10, 10));
    EXPECT_TRUE(logged("not found img:missing_dot.png"));
    EXPECT_EQ(tray->getDots().size(), 4u);
}

TEST_F(ToolPageControlTest, SetPageClampsAtOnceAndStopsAScroll) {
    newTool(0);
    newTool(1);
    newTool(2);
    // Beyond the last page, 9 becomes 3. No callback is made for it: `turned` holds just the later
    // scroll's page.
    tray->setPage(9);
    EXPECT_EQ(tray->getCurPageIndex(), 3);
    layout();
    EXPECT_FLOAT_EQ(pageX(2), 0);
    tray->scrollToPage(1, true);
    EXPECT_EQ(turned, std::vector<long>{1});
    frame(3);
    tray->setPage(2);
    EXPECT_FALSE(tray->isAutoScrolling());
    layout();
    // Enough frames for a scroll still running to show itself by moving the pages away again.
    frame(20);
    EXPECT_FLOAT_EQ(pageX(1), 0);
    EXPECT_FLOAT_EQ(pageX(0), -640);
}

TEST_F(ToolPageControlTest, ScrollTakesAFifthOfASecondAndMovesTheDotsAtTheEnd) {
    tray->setIndicate(picture(30, 30), picture(10, 10));
    newTool(0);
    newTool(1);
    layout();
    tray->scrollToPage(2, true);
    // The page is announced when the scroll starts, before the pages have moved.
    EXPECT_EQ(turned, std::vector<long>{2});
    driver->advance(0.1f);
    // Half of the time has passed, so the page is about halfway from 640 to 0. The tolerance
    // allows for whole frames.
    EXPECT_NEAR(pageX(1), 320, 12);
    EXPECT_TRUE(tray->getDots()[0]->getChildByTag(1001)->isVisible());
    driver->advance(0.12f);
    EXPECT_FLOAT_EQ(pageX(1), 0);
    EXPECT_TRUE(tray->getDots()[1]->getChildByTag(1001)->isVisible());

    long done = 0;
    // With a duration of zero the scroll ends inside the call, so `done` is set at once; the page
    // callback is not made for it.
    tray->scrollToPage(1, 0.0f, [&](long page) { done = page; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(turned.size(), 1u);
}

TEST_F(ToolPageControlTest, TheDecidingMoveChoosesBetweenDragAndSwipe) {
    struct Case {
        Vec2 deciding;
        bool drag;
    };
    // The direction of the move decides once it is longer than ten points: more up than sideways
    // is a drag, otherwise a swipe. (2, 10) drags, (10, 2) swipes, and the tie (-11, 11) swipes.
    for (const Case& c :
         {Case{{0, 11}, true}, Case{{10, 2}, false}, Case{{2, 10}, true}, Case{{-11, 11}, false}}) {
        newTool(0);
        newTool(1);
        layout();
        journal().clear();
        gesture(tray->getTool(1, 1), {c.deciding}, false);
        // The empty check must come first, since back() needs at least one entry. The tag is read
        // from the tool because it differs from case to case.
        EXPECT_EQ(!journal().empty() && journal().back() == "Using:" + tray->getTool(1, 1)->getToolTag(),
                  c.drag)
            << c.deciding.x << "," << c.deciding.y;
        EXPECT_FALSE(manager->isToolInScroll() && c.drag);
        driver->touchUp(0, Vec2(0, 0));
        manager->clear(true);
        manager->registerManager(content, 49);
        // A new tray is needed because the old pages still hold the tools of the case before.
        tray->removeFromParent();
        tray = ToolPageControl::create(250);
        tray->setPosition(320, 125);
        content->addChild(tray, 50);
    }
}

TEST_F(ToolPageControlTest, ATenPointPathIsStillUndecided) {
    newTool(0);
    newTool(1);
    layout();
    Tool* tool = tray->getTool(1, 1);
    journal().clear();
    gesture(tool, {Vec2(6, 0), Vec2(4, 0)}); // exactly 10: a tap
    EXPECT_EQ(journal(), (Entries{"Before:t0", "click", "Click:t0"}));
    EXPECT_FALSE(manager->isToolInScroll());
}

TEST_F(ToolPageControlTest, ASwipeTurnsThePageAndEndsTheToolsUse) {
    newTool(0);
    newTool(1);
    layout();
    journal().clear();
    gesture(tray->getTool(1, 1), {Vec2(-20, 0), Vec2(-30, 0), Vec2(-40, 0)});
    // The swipe takes the touch away before any use has begun, so After follows Before with no
    // "down" or "up" between them.
    EXPECT_EQ(journal(), (Entries{"Before:t0", "After:t0"}));
    EXPECT_EQ(turned, std::vector<long>{2});
    driver->advance(0.25f);
    EXPECT_FLOAT_EQ(pageX(1), 0);
}

TEST_F(ToolPageControlTest, ReleaseTurnsAtATenthOfTheWidthAndSnapsBackAtTheEnds) {
    newTool(0);
    newTool(1);
    layout();
    // The only tool on the page is centred at 320 and 100 wide, so x = 600 is clear of it.
    Vec2 empty(600, 125); // inside the tray, on no tool
    manager->setShouldSavedTool(false);
    driver->touchDown(0, empty);
    driver->touchMove(0, empty + Vec2(-64, 0)); // exactly a tenth
    driver->touchUp(0, empty + Vec2(-64, 0));
    EXPECT_EQ(turned, std::vector<long>{2});
    // Lets the scroll come to rest before the next touch starts from the new page.
    driver->advance(0.25f);

    driver->touchDown(0, empty);
    driver->touchMove(0, empty + Vec2(-100, 0)); // at the last page: back, without a callback
    driver->touchMove(0, empty + Vec2(-500, 0)); // pulled past the end stops at half a width
    // The finger is 500 to the left, but the page stops at 640 / 2 = 320.
    EXPECT_FLOAT_EQ(pageX(1), -320);
    driver->touchUp(0, empty + Vec2(-500, 0));
    EXPECT_EQ(turned.size(), 1u);
    driver->advance(0.25f);
    EXPECT_FLOAT_EQ(pageX(1), 0);
    EXPECT_FALSE(manager->isToolInScroll()); // a tap or swipe that picked no tool clears it too
}

TEST_F(ToolPageControlTest, AnUpwardSwipeBecomesADragWithoutTurning) {
    newTool(0);
    newTool(1);
    layout();
    journal().clear();
    Tool* tool = tray->getTool(1, 1);
    // The first move settles on a swipe. The later ones climb to 70 points up against 22 sideways,
    // which turns the touch into a drag of the tool.
    gesture(tool, {Vec2(-12, 0), Vec2(-5, 15), Vec2(-5, 15), Vec2(0, 20), Vec2(0, 20)}, false);
    EXPECT_TRUE(turned.empty());
    EXPECT_FALSE(manager->isToolInScroll());
    EXPECT_EQ(journal().back(), "move");
    driver->touchUp(0, Vec2(300, 300));
    EXPECT_EQ(journal().back(), "After:t0");
}

TEST_F(ToolPageControlTest, AOnePageTrayAlwaysDragsAndAnEmptyTraySwallows) {
    Tool* tool = newTool(0);
    layout();
    journal().clear();
    // With more pages this nearly level move would be a swipe; with one page there is nothing to
    // turn to.
    gesture(tool, {Vec2(-30, 1)}, false);
    EXPECT_EQ(journal(), (Entries{"Before:t0", "down", "Using:t0"}));
    driver->touchUp(0, Vec2(0, 0));

    ToolPageControl* empty = ToolPageControl::create(250);
    // The second tray spans y from 575 to 825, well above the first, which ends at 250.
    empty->setPosition(320, 700);
    content->addChild(empty, 60);
    // A tray without pages still reports page 1, so the current index is no proof that a page
    // exists.
    EXPECT_EQ(empty->getCurPageIndex(), 1);
    EXPECT_EQ(empty->getTool(1, 1), nullptr);
    manager->setShouldSavedTool(false);
    engine::RefPtr<engine::Touch> touch = engine::adopt(new engine::Touch());
    touch->setTouchInfo(0, Vec2(320, 700));
    // The handlers are called directly with a hand-made touch. True claims the touch although
    // there is no tool to pick.
    EXPECT_TRUE(empty->maskTouchBegin(touch.get(), nullptr));
    empty->maskTouchEnd(touch.get(), nullptr);
    EXPECT_FALSE(manager->isToolInScroll());
}

} // namespace
