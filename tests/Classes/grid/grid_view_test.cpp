// The item grid: layout, taps, long presses, drags, inertia, bounce-back and scroll requests.
#include "grid_fixture.h"

#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace grid_test {
namespace {

using Calls = std::vector<std::string>;

// The view runs from y 630 down to y 330, so item 1, 80 points high, has its centre at 630 - 40 =
// 590, and item 2 lies 80 + 10 further down at 500. Six items with five gaps make 530 points,
// which leaves 230 to scroll.
TEST_F(GridFixture, ColumnStacksItemsFlushLeftTenPointsApart) {
    makeColumn(6);
    EXPECT_EQ(grid->getRows(), 6);
    EXPECT_EQ(itemCentre(1), Vec2(270, 590));
    EXPECT_EQ(itemCentre(2), Vec2(270, 500));
    EXPECT_FLOAT_EQ(grid->getUpperBound(), 6 * 80 + 5 * 10);
    EXPECT_FLOAT_EQ(grid->getLowerBound(), VIEW.height);
    EXPECT_FLOAT_EQ(grid->getMaxOffset(), 530 - VIEW.height);
}

TEST_F(GridFixture, HorizontalGridFillsColumnsTopToBottom) {
    grid->setDirection(GridView::HORIZONTAL, 2);
    adapter = new SpyAdapter(grid);
    // The grid keeps its own reference to the adapter, so the creator's reference is given up here
    // and the pointer stays usable while the grid holds it.
    adapter->release();
    std::vector<Node*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(Node::create());
        items.back()->setContentSize(Size(50, 40));
    }
    adapter->setDatas(items);
    frame();
    EXPECT_EQ(grid->getColumns(), 2);
    EXPECT_EQ(itemCentre(1), Vec2(245, 600));
    EXPECT_EQ(itemCentre(2), Vec2(245, 560));
    // Two items fill the first column, so item 3 starts the second one: back at height 600 and 50
    // + 10 points further right.
    EXPECT_EQ(itemCentre(3), Vec2(305, 600));
    EXPECT_FLOAT_EQ(grid->getLowerBound(), 0); // two columns of 60 are narrower than the view
}

TEST_F(GridFixture, ItemsAreAddressedFromOne) {
    makeColumn(3);
    EXPECT_EQ(grid->getItemNode(0), nullptr);
    EXPECT_EQ(grid->getItemNode(4), nullptr);
    EXPECT_NE(grid->getItemNode(1), nullptr);
    EXPECT_EQ(grid->getItemNode(1), grid->getContainer()->getChildren().front());
}

TEST_F(GridFixture, TapOnThirdItemDimsItAndReportsIndexThree) {
    makeColumn(6);
    Vec2 p = itemCentre(3);
    driver->touchDown(0, p);
    EXPECT_EQ(grid->getItemNode(3)->getOpacity(), 150);
    frame();
    driver->touchUp(0, p);
    EXPECT_EQ(grid->getItemNode(3)->getOpacity(), 255);
    EXPECT_EQ(adapter->calls, (Calls{"down:3", "up:3"}));
    EXPECT_EQ(clicks, std::vector<long>{3});
}

TEST_F(GridFixture, HoldingStillIsALongPressAndNoClick) {
    makeColumn(6);
    Vec2 p = itemCentre(2);
    driver->touchDown(0, p);
    // After 0.45 s only the press has been reported; by 0.55 s the long press has been too, so the
    // limit lies between the two. The release still reaches the adapter, but no click follows.
    driver->advance(0.45f);
    EXPECT_EQ(adapter->calls, Calls{"down:2"});
    driver->advance(0.1f);
    driver->touchUp(0, p);
    EXPECT_EQ(adapter->calls, (Calls{"down:2", "long:2", "up:2"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GridFixture, MovingMoreThanTenPointsCancelsThePressAndScrolls) {
    makeColumn(6);
    Vec2 p = itemCentre(1);
    driver->touchDown(0, p);
    driver->touchMove(0, p + Vec2(0, 6));
    EXPECT_EQ(adapter->calls, Calls{"down:1"});
    // This step is only 5 points long, but the finger is now 11 points from where it went down:
    // the limit applies to the distance from the touch-down point. The offset of 11 includes the
    // first 6 points as well.
    driver->touchMove(0, p + Vec2(0, 11));
    EXPECT_EQ(adapter->calls, (Calls{"down:1", "cancel:1"}));
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 11);
    driver->touchMove(0, p); // coming back does not make it a tap again
    driver->advance(0.6f);
    driver->touchUp(0, p);
    EXPECT_EQ(adapter->calls, (Calls{"down:1", "cancel:1"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GridFixture, ReleasedDragKeepsNinetyPercentOfItsStepEachFrame) {
    // Twenty items are 20 * 80 + 19 * 10 = 1790 points high, so the offset may go up to 1490 and
    // the glide, which ends near 381, stops by itself and not at an edge.
    makeColumn(20);
    Vec2 from(320, 400);
    driver->touchDown(0, from);
    for (int i = 1; i <= 4; ++i)
        driver->touchMove(0, from + Vec2(0, 30.f * i));
    driver->touchUp(0, from + Vec2(0, 120));
    float before = grid->getContentOffset();
    EXPECT_FLOAT_EQ(before, 120);
    // The last drag step was 30 points, so the first free step is 30 * 0.9 = 27 and the second 27
    // * 0.9 = 24.3.
    frame();
    EXPECT_NEAR(grid->getContentOffset() - before, 27, 1e-3);
    frame();
    EXPECT_NEAR(grid->getContentOffset() - before, 27 + 24.3, 1e-3);
    driver->advance(2);
    // The series of steps stops once a step is at most one point: 27 (1 - 0.9^n) / 0.1 for n = 32 steps.
    EXPECT_GT(grid->getContentOffset(), 120 + 260);
    EXPECT_FALSE(grid->isAutoScrolling());
}

TEST_F(GridFixture, ShortContentBouncesBackToTheTopInAThirdOfASecond) {
    // Two items are 170 points high in a 300-point view, so there is nothing to scroll and an
    // offset above 0 has to be undone.
    makeColumn(2);
    driver->drag(Vec2(320, 400), Vec2(320, 450), 10);
    EXPECT_GT(grid->getContentOffset(), 0);
    driver->advance(0.15f);
    EXPECT_GT(grid->getContentOffset(), 0);
    driver->advance(0.2f);
    EXPECT_NEAR(grid->getContentOffset(), 0, 1e-3);
    EXPECT_FALSE(grid->isAutoScrolling());
}

TEST_F(GridFixture, DraggingOutOfTheViewStopsFollowingAndBouncesBack) {
    makeColumn(2);
    Vec2 p(320, 400);
    driver->touchDown(0, p);
    driver->touchMove(0, p + Vec2(0, 40));
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 40);
    driver->touchMove(0, Vec2(320, 700)); // above the view
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 40);
    // The finger is still down here, so the bounce starts when the touch leaves the view and does
    // not wait for the release.
    driver->advance(0.4f);
    EXPECT_NEAR(grid->getContentOffset(), 0, 1e-3);
    driver->touchUp(0, Vec2(320, 700));
}

TEST_F(GridFixture, OnlyTheLastScrollRequestRunsOnTheThirdUpdate) {
    makeColumn(10); // 890 high: the far end is at offset 590
    grid->scrollToRightAndBottom(0, true);
    // This request replaces the pending one. Its glide takes 0.5 s and starts from the far end,
    // which is why the offset leaps from 0 to nearly 590 before it shrinks.
    grid->scrollToLeftAndTop(0.5f, true);
    frame(2);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 0);
    frame();
    EXPECT_GT(grid->getContentOffset(), 560); // jumped to the end and started gliding back
    EXPECT_TRUE(grid->isAutoScrolling());
    driver->advance(0.5f);
    EXPECT_NEAR(grid->getContentOffset(), 0, 1e-3);
    EXPECT_FALSE(grid->isAutoScrolling());
}

TEST_F(GridFixture, ZeroDurationRequestLandsAtOnce) {
    makeColumn(10);
    grid->scrollToRightAndBottom(0, false);
    frame(3);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 590);
    EXPECT_FALSE(grid->isAutoScrolling());
    grid->scrollToLeftAndTop(0, false);
    frame(2);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), 0);
}

TEST_F(GridFixture, RemovedPressedItemGetsNoReleaseNoLongPressAndNoClick) {
    makeColumn(4);
    Node* second = grid->getItemNode(2);
    Vec2 p = itemCentre(2);
    driver->touchDown(0, p);
    // The item goes while the finger is on it. Time then runs past the long-press limit and the
    // finger lifts at the same spot, yet the remaining items hear nothing about that touch.
    grid->removeItem(second);
    EXPECT_EQ(grid->getItemCount(), 3u);
    EXPECT_EQ(second->getParent(), nullptr);
    driver->advance(0.6f);
    driver->touchUp(0, p);
    EXPECT_EQ(adapter->calls, Calls{"down:2"});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GridFixture, EmptyGridScrollsWithoutItemEvents) {
    makeColumn(0);
    EXPECT_EQ(grid->getRows(), 0);
    EXPECT_EQ(grid->getContainer()->getContentSize(), VIEW);
    driver->tap(Vec2(320, 480));
    EXPECT_TRUE(adapter->calls.empty());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GridFixture, TouchesOutsideTheViewOrOnAHiddenGridAreNotClaimed) {
    makeColumn(3);
    driver->tap(Vec2(500, 590)); // right of the view, level with item 1
    grid->setVisible(false);
    driver->tap(itemCentre(1));
    EXPECT_TRUE(adapter->calls.empty());
}

TEST_F(GridFixture, ReattachingTheSameAdapterKeepsIt) {
    makeColumn(2);
    // Letting go of the old adapter before keeping the new one would destroy it here, as both are
    // the same object.
    grid->setAdapter(grid->getAdapter()); // the grid is the adapter's only owner
    ASSERT_EQ(grid->getAdapter(), adapter);
    EXPECT_EQ(adapter->getCount(), 2);
}

TEST_F(GridFixture, ItemsOutsideTheViewAreClippedAway) {
    grid->setDirection(GridView::VERTICAL, 1);
    grid->setVSpace(10);
    adapter = new SpyAdapter(grid);
    adapter->release();
    std::vector<Node*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(Sprite::create(picture(100, 80, {220, 40, 40, 255})));
    adapter->setDatas(items);
    frame();
    EXPECT_EQ(driver->pixelAtDesign(Vec2(270, 590)), Color4B(220, 40, 40, 255));
    // Item 4's centre is at y 320, ten points below the view.
    EXPECT_EQ(driver->pixelAtDesign(Vec2(270, 320)), Color4B(0, 0, 0, 255));
    // Item 4 spans y 280 to 360 and the view ends at 330, so this point and the one before lie on
    // the same item, on either side of the edge.
    EXPECT_EQ(driver->pixelAtDesign(Vec2(270, 340)), Color4B(220, 40, 40, 255));
}

TEST_F(GridFixture, ScrollViewTellsWhetherAFingerIsOnIt) {
    CorrectUIScrollView* view = CorrectUIScrollView::create();
    view->setContentSize(Size(200, 200));
    view->setPosition(Vec2(0, 0));
    layer->addChild(view);
    frame();
    EXPECT_FALSE(view->getInerstital());
    driver->touchDown(0, Vec2(100, 100));
    EXPECT_TRUE(view->getInerstital());
    driver->touchUp(0, Vec2(100, 100));
    EXPECT_FALSE(view->getInerstital());
    driver->touchDown(1, Vec2(100, 100));
    driver->touchCancel(1, Vec2(100, 100));
    EXPECT_TRUE(view->getInerstital()); // a cancelled touch leaves the flag as it was
}

} // namespace
} // namespace grid_test
