// The tab strip and its tabs, and the on-screen box of a node tree.
#include "grid_fixture.h"

#include "GameFramework/FrameworkExpanded/GridView/TapControlView.h"
#include "GameFramework/FrameworkExpanded/GridView/TapToggle.h"
#include "engine/ui/button.h"

using namespace engine;

namespace grid_test {
namespace {

class TabStripTest : public GridFixture {
protected:
    TapToggle* tab() {
        return TapToggle::create(picture(80, 50, {200, 200, 255, 255}), picture(80, 50, {255, 120, 120, 255}),
                                 picture(80, 50, {120, 120, 120, 255}));
    }
    static bool chosen(TapToggle* t) { return t->isClickedLook(); }
};

TEST_F(TabStripTest, TabsStandSideBySideOnWholePointsAndAppendOnce) {
    TapControlView* strip = TapControlView::create(TapControlView::HORIZONTAL);
    layer->addChild(strip);
    TapToggle* tabs[3] = {tab(), tab(), tab()};
    const float widths[3] = {80.5f, 80.5f, 100};
    for (int i = 0; i < 3; ++i) {
        // The sizes are set after the append, yet the tabs end up in the right places, because
        // positions are worked out in the next frame. Each sum is cut to a whole point: 0 + 80.5
        // becomes 80 and 80 + 80.5 becomes 160, where adding first and cutting once would give
        // 161.
        strip->appendTapToggle(tabs[i], false);
        tabs[i]->setContentSize(Size(widths[i], 50));
    }
    strip->appendTapToggle(tabs[0], false);
    EXPECT_EQ(strip->getToggles().size(), 3u);
    frame();
    EXPECT_FALSE(strip->isLayoutDirty());
    EXPECT_EQ(tabs[0]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(tabs[1]->getPosition(), Vec2(80, 0));
    EXPECT_EQ(tabs[2]->getPosition(), Vec2(160, 0));
    EXPECT_EQ(strip->getContentSize(), Size(100, 100));
    strip->setAnchorPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(strip->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(TabStripTest, VerticalTabsHangDownLeftOfTheOrigin) {
    TapControlView* strip = TapControlView::create(TapControlView::VERTICAL);
    layer->addChild(strip);
    TapToggle* a = tab();
    TapToggle* b = tab();
    strip->appendTapToggle(a, false);
    strip->appendTapToggle(b, false);
    a->setContentSize(Size(80, 50.5f));
    frame();
    // The anchor is the top right corner, so an 80-point tab covers x -160 to -80. The height of
    // 50.5 is cut to 50 when the next tab is placed.
    EXPECT_EQ(a->getAnchorPoint(), Vec2(1, 1));
    EXPECT_EQ(a->getPosition(), Vec2(-80, 0));
    EXPECT_EQ(b->getPosition(), Vec2(-80, -50));
}

TEST_F(TabStripTest, ClickingATabResetsTheOthersButNotADisabledOne) {
    TapControlView* strip = TapControlView::create(TapControlView::HORIZONTAL);
    layer->addChild(strip);
    TapToggle* tabs[3] = {tab(), tab(), tab()};
    std::vector<TapToggle*> heard;
    strip->setToggleClickCallback([&](TapToggle* t) { heard.push_back(t); });
    // The callback is already set, so adding a tab as chosen is heard like a click. Calling
    // setStatusClicked by itself only changes the look, which is why the third tab is missing from
    // the heard list.
    strip->appendTapToggle(tabs[0], true);
    strip->appendTapToggle(tabs[1], false);
    strip->appendTapToggle(tabs[2], false);
    tabs[2]->setStatusClicked();
    tabs[2]->setDisabledBtn();
    EXPECT_FALSE(tabs[2]->getButton()->isEnabled());

    tabs[1]->setStatusClicked();
    strip->onToggleClick(tabs[1]);
    EXPECT_FALSE(chosen(tabs[0]));
    EXPECT_TRUE(chosen(tabs[1]));
    EXPECT_TRUE(chosen(tabs[2])); // disabled: keeps its look
    EXPECT_EQ(heard, (std::vector<TapToggle*>{tabs[0], tabs[1]}));
}

TEST_F(TabStripTest, TappingANormalTabChoosesItAndTellsItsOwner) {
    TapControlView* strip = TapControlView::create(TapControlView::HORIZONTAL);
    strip->setPosition(Vec2(100, 100));
    layer->addChild(strip);
    TapToggle* a = tab();
    TapToggle* b = tab();
    strip->appendTapToggle(a, true);
    strip->appendTapToggle(b, false);
    a->setOwner(strip);
    b->setOwner(strip);
    frame();
    // The second tab starts 80 points into the strip and is 80 wide, so its middle is at x 220.
    // The first tab losing its chosen look shows that the tap reached the strip.
    driver->tap(Vec2(100 + 80 + 40, 125)); // the middle of b
    EXPECT_TRUE(chosen(b));
    EXPECT_FALSE(chosen(a));
    driver->tap(Vec2(100 + 80 + 40, 125)); // the chosen look ignores taps
    EXPECT_TRUE(chosen(b));
}

TEST_F(TabStripTest, RemovingByNameKeepsTheChildAndAnAbsentTabKeepsTheLayoutPending) {
    TapControlView* strip = TapControlView::create(TapControlView::HORIZONTAL);
    layer->addChild(strip);
    TapToggle* a = tab();
    TapToggle* b = tab();
    a->setName("a");
    strip->appendTapToggle(a, false);
    strip->appendTapToggle(b, false);
    frame();
    // Removal by name takes the tab out of the list, and so out of the layout, but leaves it a
    // child of the strip; removal by pointer, further down, detaches it too.
    strip->removeTapToggle("a");
    EXPECT_EQ(strip->getToggles().size(), 1u);
    EXPECT_EQ(a->getParent(), strip);
    frame();
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));

    strip->appendTapToggle(a, false); // marks the layout dirty
    // No parent holds the stranger, so the test does. Removing a tab that is not in the list must
    // not clear the pending layout.
    RefPtr<TapToggle> stranger(tab());
    strip->removeTapToggle(stranger.get());
    EXPECT_TRUE(strip->isLayoutDirty());
    // Detaching the tab may drop the last other reference to it; this one keeps it alive for the
    // check of its parent.
    RefPtr<TapToggle> held(b);
    strip->removeTapToggle(b);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(strip->getToggles().size(), 1u);
}

TEST_F(TabStripTest, BoundingBoxCoversDescendantsInWorldSpace) {
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 50));
    parent->setContentSize(Size(10, 10));
    Node* child = Node::create();
    child->setPosition(Vec2(30, 40));
    child->setContentSize(Size(20, 5));
    parent->addChild(child);
    layer->addChild(parent);
    // The parent covers (100, 50) to (110, 60) and the child (130, 90) to (150, 95), so the box
    // round both is 50 by 45.
    EXPECT_EQ(getNodeTextureBoundingBox(parent), Rect(100, 50, 50, 45));
    driver->clearLog();
    EXPECT_EQ(getNodeTextureBoundingBox(nullptr), Rect());
    EXPECT_TRUE(driver->logContains("GameUtils::getNodeTextureSize ==> node cannot be nullptr"));
}

} // namespace
} // namespace grid_test
