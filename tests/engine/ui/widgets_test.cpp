// UI widgets: the touch model (phases, one listener, clipping), and each widget's drawing and events.
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/layout_component.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using engine_test::addPicture;
using testing_support::EngineDriver;
using TE = Widget::TouchEventType;

namespace {

// Drives widgets the way a user would, with simulated taps and drags at design coordinates, and
// checks the events they report, their state and the pixels they draw. The fixture registers
// flat-coloured pictures of known size, and nearly all expected positions follow from those sizes.
// Listeners append to local lists or counters that a test compares afterwards, so both the order
// and the number of events matter. The layout and text field tests at the end need no touches:
// they call the widgets directly.
const Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, BLACK{0, 0, 0, 255};

class WidgetTest : public engine_test::DrawnSceneTest {
protected:
    // The base class goes first, since it provides the driver and the scene. A failed assertion in
    // there only leaves the base SetUp, so the check after it is needed to stop this one too.
    void SetUp() override {
        DrawnSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        // The sizes are part of the tests: a button at (320, 480) made from a 100 x 60 picture
        // covers x 270 to 370 and y 450 to 510.
        addPicture("red.png", 100, 60, RED);
        addPicture("green.png", 100, 60, GREEN);
        addPicture("blue.png", 20, 20, BLUE);
    }
    // Captures a fresh frame on each call, so the colour reflects whatever was changed since the
    // last one.
    Color4B pixel(Vec2 p) {
        driver.capture();
        return driver.pixelAtDesign(p);
    }
    // Pass null for phases when touches are of no interest. The listener keeps the pointer and not
    // a copy, so the vector has to outlive the touches sent to the button.
    Button* addButton(Vec2 at, std::vector<TE>* phases) {
        Button* b = Button::create("red.png", "green.png");
        b->setPosition(at);
        if (phases)
            b->addTouchEventListener([phases](Ref*, TE t) { phases->push_back(t); });
        scene->addChild(b);
        return b;
    }
};

TEST_F(WidgetTest, ButtonShowsItsPressedPictureWhileHeld) {
    Button* b = addButton({320, 480}, nullptr);
    EXPECT_EQ(b->getContentSize(), Size(100, 60));
    EXPECT_EQ(pixel({320, 480}), RED);
    EXPECT_EQ(pixel({380, 480}), BLACK);
    driver.touchDown(0, {320, 480});
    EXPECT_EQ(pixel({320, 480}), GREEN);
    driver.touchUp(0, {320, 480});
    EXPECT_EQ(pixel({320, 480}), RED);
    b->setEnabled(false); // no disabled picture: the normal one, and no touches
    driver.touchDown(0, {320, 480});
    EXPECT_EQ(pixel({320, 480}), RED);
    // Lifts the finger again so that no touch is left open, even though the disabled button
    // ignored it.
    driver.touchUp(0, {320, 480});
}

TEST_F(WidgetTest, TouchPhasesEndInsideOrCancelOutside) {
    std::vector<TE> phases;
    int clicks = 0;
    Button* b = addButton({320, 480}, &phases);
    b->addClickEventListener([&](Ref*) { ++clicks; });
    // 320 + 50 and 480 + 30: the edge itself still belongs to the button, and one unit further, at
    // x 371, no longer does.
    driver.tap({370, 510}); // the top right corner counts as inside
    EXPECT_EQ(phases, (std::vector<TE>{TE::BEGAN, TE::ENDED}));
    EXPECT_EQ(clicks, 1);

    phases.clear();
    driver.touchDown(0, {320, 480});
    driver.touchMove(0, {500, 480});
    driver.touchUp(0, {500, 480});
    // The button goes on receiving the touch after the finger has left it. Where the finger is
    // released decides between ENDED and CANCELED, and only ENDED counts as a click.
    EXPECT_EQ(phases, (std::vector<TE>{TE::BEGAN, TE::MOVED, TE::CANCELED}));
    EXPECT_EQ(clicks, 1);

    phases.clear();
    driver.tap({371, 480}); // just outside
    EXPECT_TRUE(phases.empty());
}

TEST_F(WidgetTest, ALaterTouchListenerReplacesTheEarlierOne) {
    std::vector<TE> first, second;
    Button* b = addButton({320, 480}, &first);
    b->addTouchEventListener([&](Ref*, TE t) { second.push_back(t); });
    driver.tap({320, 480});
    EXPECT_TRUE(first.empty());
    // One tap makes two phases, BEGAN and ENDED, and both go to the second listener.
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(WidgetTest, CheckBoxTogglesOnTapAndReportsAfterToggling) {
    CheckBox* box = CheckBox::create("red.png", "blue.png");
    box->setPosition(320, 480);
    scene->addChild(box);
    std::vector<std::pair<CheckBox::EventType, bool>> events;
    // Records the state together with the event, which shows that the box has already changed by
    // the time it reports.
    box->addEventListener([&](Ref* sender, CheckBox::EventType e) {
        events.push_back({e, static_cast<CheckBox*>(sender)->isSelected()});
    });
    EXPECT_EQ(pixel({320, 480}), RED); // the cross shows only when selected
    driver.tap({320, 480});
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(pixel({320, 480}), BLUE);
    driver.tap({320, 480});
    EXPECT_FALSE(box->isSelected());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(CheckBox::EventType::SELECTED, true));
    EXPECT_EQ(events[1], std::make_pair(CheckBox::EventType::UNSELECTED, false));

    box->setSelected(true); // by code: no event
    driver.touchDown(0, {320, 480});
    // This toggle is abandoned: the box stays selected and the event count stays at two.
    driver.touchUp(0, {600, 900}); // released outside: no toggle
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(box->isSelected());
    box->setTouchEnabled(false);
    driver.tap({320, 480});
    EXPECT_EQ(events.size(), 2u);
}

// The percentage is the finger's distance from the left end of the 100-unit track: x 280 gives 10
// and x 345 gives 75. That the first report is 10 shows that touching the track already moves the
// slider, before any dragging.
TEST_F(WidgetTest, SliderFollowsTheFingerAndReportsChanges) {
    Slider* slider = Slider::create("red.png", "blue.png");
    slider->setPosition(320, 480); // track from x 270 to 370
    scene->addChild(slider);
    std::vector<int> seen;
    slider->addEventListener([&](Ref*, Slider::EventType e) {
        if (e == Slider::EventType::ON_PERCENTAGE_CHANGED)
            seen.push_back(slider->getPercent());
    });
    driver.drag({280, 480}, {345, 480}, 5);
    EXPECT_EQ(slider->getPercent(), 75);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 10);
    EXPECT_EQ(seen.back(), 75);
    driver.drag({345, 480}, {600, 480}, 3); // past the end: clamped
    EXPECT_EQ(slider->getPercent(), 100);
    // Values set by code are clamped just like dragged ones, here at the lower end.
    slider->setPercent(-5);
    EXPECT_EQ(slider->getPercent(), 0);
}

TEST_F(WidgetTest, LoadingBarDrawsOnlyItsPercentage) {
    LoadingBar* bar = LoadingBar::create("red.png", 50);
    bar->setPosition(320, 480); // 270..370
    scene->addChild(bar);
    EXPECT_EQ(pixel({290, 480}), RED);
    EXPECT_EQ(pixel({350, 480}), BLACK);
    // Half of the bar is still shown, but now measured from the right end: x 320 to 370 instead of
    // 270 to 320.
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(pixel({290, 480}), BLACK);
    EXPECT_EQ(pixel({350, 480}), RED);
    bar->setPercent(250);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    // Only 5 units from the left end, so with the bar filling from the right it turns red only
    // when at least 95 percent is shown.
    EXPECT_EQ(pixel({275, 480}), RED);
}

// Container positions run from -400 (top showing) to 0 (bottom showing), because 600 units of
// content pass through a 200-unit window. A child's world y is 100 + container position + its own
// y, so the button starts at 100 - 400 + 330 = 30.
TEST_F(WidgetTest, ScrollViewDragsItsContentAndClipsIt) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(200, 200));
    view->setPosition(100, 100); // shows 100..300
    view->setInnerContainerSize(Size(200, 600));
    // Without inertia the content stops where the finger does, so the positions after each drag
    // can be compared closely.
    view->setInertiaScrollEnabled(false);
    scene->addChild(view);
    std::vector<TE> phases;
    Button* b = Button::create("red.png");
    b->setPosition(100, 330); // container y 330 -> world 30: below the view, clipped
    b->addTouchEventListener([&](Ref*, TE t) { phases.push_back(t); });
    view->addChild(b);
    int scrolling = 0, moved = 0;
    view->addEventListener([&](Ref*, ScrollView::EventType e) {
        scrolling += e == ScrollView::EventType::SCROLLING;
        moved += e == ScrollView::EventType::CONTAINER_MOVED;
    });
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400)); // the top shows first
    // The button sits in the inner container, yet the view counts it and finds it as its own
    // child.
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->getChildByTag(b->getTag()), b);
    EXPECT_EQ(pixel({200, 30}), BLACK);
    driver.tap({200, 30}); // on the button, but outside the view: clipped away
    EXPECT_TRUE(phases.empty());

    driver.drag({200, 150}, {200, 50}, 10); // pulling the top further down: already at the limit
    EXPECT_NEAR(view->getInnerContainerPosition().y, -400, 0.01);
    driver.drag({200, 150}, {200, 250}, 10); // up by 100: the button comes into view
    EXPECT_NEAR(view->getInnerContainerPosition().y, -300, 0.01);
    EXPECT_GT(scrolling, 0);
    // Each scroll must also move the container, while the container may move for other reasons as
    // well.
    EXPECT_GE(moved, scrolling);
    EXPECT_EQ(pixel({200, 130}), RED);  // container y 330 -> world 130
    EXPECT_EQ(pixel({200, 95}), BLACK); // the button's lower part is below the view: clipped

    // A drag that starts on the button scrolls and cancels the button's touch.
    driver.drag({200, 130}, {200, 180}, 5);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), TE::BEGAN);
    EXPECT_EQ(phases.back(), TE::CANCELED);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -250, 6);

    // Limits: dragging far past the end stops at the range without bounce.
    driver.drag({200, 120}, {200, 900}, 10);
    EXPECT_NEAR(view->getInnerContainerPosition().y, 0, 0.01);
    // Half of the range from -400 to 0.
    view->jumpToPercentVertical(50);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200, 0.01);
}

// The view keeps its default position, so it covers the lower left corner of the scene, where the
// drag takes place. Inertia is left on, unlike in the previous test.
TEST_F(WidgetTest, ScrollViewKeepsGoingAfterAFlickAndScrollsToAPercentageOverTime) {
    ScrollView* view = ScrollView::create();
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setContentSize(Size(200, 100));
    view->setInnerContainerSize(Size(2000, 100));
    scene->addChild(view);
    driver.drag({180, 50}, {120, 50}, 3); // a quick flick to the left
    float released = view->getInnerContainerPosition().x;
    EXPECT_LE(released, -60); // the frame after the release already coasts
    driver.advance(0.5f);
    float later = view->getInnerContainerPosition().x;
    EXPECT_LT(later, released - 20);
    driver.advance(3.0f);
    // Three further seconds may move the content no more than the first half second did, which
    // holds only if the coasting dies down.
    EXPECT_NEAR(view->getInnerContainerPosition().x, later, std::abs(later - released)); // slowed down

    view->scrollToPercentHorizontal(50, 1.0f, true);
    driver.advance(0.5f);
    EXPECT_TRUE(view->isAutoScrolling());
    driver.advance(0.6f);
    // The range is 2000 - 200 = 1800, and half of it to the left is -900. By now 1.1 s have
    // passed, more than the 1 s the scroll was given.
    EXPECT_NEAR(view->getInnerContainerPosition().x, -900, 0.5);
}

TEST_F(WidgetTest, ListViewStacksItemsFromTheTopWithMargins) {
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 100));
    list->setItemsMargin(10);
    std::vector<Button*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(Button::create("red.png")); // 100 x 60
        list->pushBackCustomItem(items.back());
    }
    scene->addChild(list);
    // Three items of 60 and two gaps of 10 make 200; margins go between items, not around them.
    // Counted from the top, the centres are at 200 - 30 = 170, then 70 lower each time.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 200));
    EXPECT_EQ(items[0]->getPosition(), Vec2(100, 170));
    EXPECT_EQ(items[1]->getPosition(), Vec2(100, 100));
    EXPECT_EQ(items[2]->getPosition(), Vec2(100, 30));
    EXPECT_EQ(list->getIndex(items[1]), 1);

    std::vector<ListView::EventType> events;
    list->addEventListener([&](Ref*, ListView::EventType e) { events.push_back(e); });
    // The list is 100 high and its container 200, so the container sits at y -100 and the first
    // item's centre shows at 170 - 100 = 70.
    driver.tap({100, 70}); // the first item (container top at view y 100)
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(list->getCurSelectedIndex(), 0);

    // The remaining items close up: 60 + 10 + 60 = 130, and the new first item is centred at 130 -
    // 30 = 100. The vector holds plain pointers, so items[0] is not used after this.
    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 130));
    EXPECT_EQ(items[1]->getPosition(), Vec2(100, 100));
    list->insertCustomItem(Button::create("green.png"), 0);
    EXPECT_EQ(list->getIndex(items[1]), 1);
}

TEST_F(WidgetTest, LayoutPassAppliesPercentSizesAndEdgeMargins) {
    Layout* root = Layout::create();
    Layout* panel = Layout::create();
    panel->setSizeType(Widget::SizeType::PERCENT);
    panel->setSizePercent(Vec2(0.5f, 0.25f));
    root->addChild(panel);
    Button* corner = Button::create("red.png");
    // Attaches the component to the button, so that the edges and margins set through it steer
    // where the layout pass puts the button.
    LayoutComponent* c = LayoutComponent::bindLayoutComponent(corner);
    c->setHorizontalEdge(LayoutComponent::HorizontalEdge::Right);
    c->setVerticalEdge(LayoutComponent::VerticalEdge::Top);
    c->setRightMargin(10);
    c->setTopMargin(20);
    root->addChild(corner);
    // The root gets its size after the children are set up, and the layout pass then works out
    // theirs: 640 x 0.5 = 320 and 960 x 0.25 = 240.
    root->setContentSize(Size(640, 960));
    doLayout(root);
    EXPECT_EQ(panel->getContentSize(), Size(320, 240));
    // Positions refer to the button's centre, so half its size, 50 and 30, comes off in addition
    // to the margins.
    EXPECT_EQ(corner->getPosition(), Vec2(640 - 10 - 50, 960 - 20 - 30));
}

TEST(TextFieldTest, EditsWithinTheMaximumLengthAndMasksPasswords) {
    EngineDriver driver;
    TextField* field = TextField::create("name", "Arial", 20);
    std::vector<TextField::EventType> events;
    field->addEventListener([&](Ref*, TextField::EventType e) { events.push_back(e); });
    field->setMaxLengthEnabled(true);
    // The limit counts characters, not bytes: the four characters inserted next take eight bytes
    // in UTF-8 and still fit.
    field->setMaxLength(4);
    field->insertText("你好ab");
    field->insertText("c");
    EXPECT_EQ(field->getString(), "你好ab");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "你好a");
    field->deleteBackward();
    field->deleteBackward();
    field->deleteBackward();
    field->deleteBackward(); // empty: nothing happens
    EXPECT_EQ(field->getString(), "");
    // One accepted insertion and four deletions. The rejected "c" and the deletion with nothing
    // left to remove report no event.
    EXPECT_EQ(events.size(), 5u);
    field->setPasswordEnabled(true);
    // The field has to be attached first, or the detaching checked at the end would prove nothing.
    field->attachWithIME();
    field->insertText("ab\ncd");
    // Text before the line break is kept and the rest of the insertion is dropped. The mask
    // affects only the label, with one star per character, while getString still returns the real
    // text.
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(field->getLabel()->getString(), "**");
    EXPECT_FALSE(field->getAttachWithIME()); // the line break detached it
}

} // namespace
