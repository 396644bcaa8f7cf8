/*
 * Lays the numbers out once as labels in a very wide scroll view and makes the row endless by
 * moving an end label round to the other side during a drag. Entering scrolls to the row and
 * centres a number that does not yet count as chosen. Once the delayed listener is attached,
 * scroll events wrap and scale the labels, and container moves start a per-frame check that snaps
 * the nearest number to the middle and stores it in currentItem. touchEvent reports that item's
 * tag. lastInnerX links these steps: it gives the drag direction and the base for the snap.
 */
#include "scenes/map/ChooseAgeLayer.h"

#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/notification_center.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr const char* FONT = "fonts/shishangzhongheijianti.ttf";
constexpr const char* SOUND_CONFIRM = "sounds/ui/magic.mp3";
constexpr const char* SOUND_ENTER = "sounds/ui/Notification_blip.mp3";
constexpr const char* MOVE_NOTIFICATION = "move_choose_age";
constexpr float FONT_SIZE = 40;
// Longer than the intro with its settling time (1.0 + 0.1 s), so the intro scroll neither wraps
// labels nor posts MOVE_NOTIFICATION.
constexpr float LISTEN_DELAY = 2.0f;
// A little over half, because the row starts at the middle of the content and runs to the right
// from there.
constexpr float INTRO_PERCENT = 50.062f;
constexpr float INTRO_SECONDS = 1.0f;
/// After the intro's last frame, before the row is lined up with the window.
constexpr float INTRO_SETTLE_SECONDS = 0.1f;
/// Within this distance of the screen centre (points) a label is highlighted while dragging.
constexpr float HIGHLIGHT_DISTANCE = 30;
constexpr float HIGHLIGHT_SCALE = 1.3f;
const engine::Color4B GREY(166, 166, 166, 255);
const engine::Color4B WHITE(255, 255, 255, 255);

void setPlain(engine::Label* label) {
    label->setScale(1.0f);
    label->setTextColor(GREY);
}

void setHighlighted(engine::Label* label, float scale) {
    label->setScale(scale);
    label->setTextColor(WHITE);
}

void logChange(int tag, const char* where) {
    const std::string text = "change " + std::to_string(tag) + " to " + where;
    engine::log("%s : %s", "_udpateItemPositionAndScale", text.c_str());
}

/// The neighbour of a tag on the wheel, wrapping 50 to 1 and 1 to 50.
int previousTag(int tag) {
    // Tag 1 gives 50 % 50 = 0, which the next line turns into 50; tag 2 gives 51 % 50 = 1.
    const int t = (tag - 1 + ChooseAgeLayer::LAST_AGE) % ChooseAgeLayer::LAST_AGE;
    return t == 0 ? ChooseAgeLayer::LAST_AGE : t;
}
int nextTag(int tag) {
    return tag % ChooseAgeLayer::LAST_AGE + 1;
}

} // namespace

// init has no false path, not even when the font fails, so its result is not read. The layer is
// autoreleased: the caller must add it to a parent or retain it.
ChooseAgeLayer* ChooseAgeLayer::create() {
    auto* layer = new ChooseAgeLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

engine::Scene* ChooseAgeLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

bool ChooseAgeLayer::init() {
    engine::Layer::init();
    scrollView = CorrectUIScrollView::create();
    scrollView->setContentSize(engine::Size(WHEEL_WIDTH, WHEEL_HEIGHT));
    scrollView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scrollView->setInnerContainerSize(engine::Size(CONTENT_WIDTH, WHEEL_HEIGHT));
    // x is the left edge of the next label. Starting at 500,000 leaves room on both sides for
    // labels that are moved round.
    float x = CONTENT_WIDTH / 2;
    const float y = WHEEL_HEIGHT / 2;
    for (int n = FIRST_AGE; n <= LAST_AGE; ++n) {
        engine::Label* label =
            engine::Label::createWithTTF("0", FONT, FONT_SIZE, engine::Size(), engine::TextHAlignment::CENTER,
                                         engine::TextVAlignment::TOP);
        if (!label) {
            engine::log("ChooseAgeLayer::init: font %s cannot be loaded; the wheel has no numbers", FONT);
            // The label for LAST_AGE is then never added, so lastItem stays null and
            // _udpateItemPositionAndScale returns at once.
            break;
        }
        label->setString(std::to_string(n));
        label->enableOutline(GREY, 1);
        label->setTextColor(GREY);
        // With the anchor in the middle, scaling a label does not shift its centre, which is the
        // point that worldCentreX measures.
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The tag is the number itself: labelOf looks labels up by it, wrapping works out
        // neighbours from it and touchEvent reports it.
        scrollView->addChild(label, 0, n);
        // Measured after setString, because the width depends on the digits. A first label 40 wide
        // is centred at 500,020, and the next one starts at 500,090.
        const float width = label->getContentSize().width;
        label->setPosition(x + width / 2, y);
        x += width + itemSpace;
    }
    scrollView->setScrollBarEnabled(false);
    addChild(scrollView);
    firstItem = labelOf(FIRST_AGE);
    lastItem = labelOf(LAST_AGE);
    scrollView->setInertiaScrollEnabled(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(LISTEN_DELAY),
                                       engine::CallFunc::create([this] { attachScrollListener(); })));
    return true;
}

void ChooseAgeLayer::onEnter() {
    // Puts the left edge of the row at the left edge of the window, where the intro scroll begins.
    scrollView->setInnerContainerPosition(engine::Vec2(-CONTENT_WIDTH / 2, 0));
    lastInnerX = scrollView->getInnerContainerPosition().x;
    scrollView->scrollToPercentHorizontal(INTRO_PERCENT, INTRO_SECONDS, true);
    // The intro ends between two numbers on most frame widths; a number then sits in the window, shown
    // but not yet chosen (the child chooses by dragging).
    runAction(engine::Sequence::create(engine::DelayTime::create(INTRO_SECONDS + INTRO_SETTLE_SECONDS),
                                       engine::CallFunc::create([this] {
                                           // No listener has updated lastInnerX during the intro.
                                           // Without this line centreNearest would work from
                                           // -500,000 and throw the row back to its start.
                                           lastInnerX = scrollView->getInnerContainerPosition().x;
                                           // The returned label is not stored in currentItem, so
                                           // confirming without a drag reports no age.
                                           centreNearest();
                                       })));
    ZQAudioUtil::getInstance()->playEffect(SOUND_ENTER, false);
    engine::Layer::onEnter();
}

void ChooseAgeLayer::onExit() {
    engine::Layer::onExit();
}

void ChooseAgeLayer::attachScrollListener() {
    scrollView->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLLING) {
            // Must run before lastInnerX is renewed: the direction comes from comparing the new
            // position with the old one, and equal values wrap nothing.
            _udpateItemPositionAndScale();
            lastInnerX = scrollView->getInnerContainerPosition().x;
            engine::NotificationCenter::getInstance().postNotification(MOVE_NOTIFICATION);
        } else if (type == engine::ui::ScrollView::EventType::CONTAINER_MOVED) {
            scheduleUpdate();
        }
    });
}

engine::Label* ChooseAgeLayer::labelOf(int tag) const {
    return dynamic_cast<engine::Label*>(scrollView->getChildByTag(tag));
}

float ChooseAgeLayer::screenCentreX() const {
    engine::Director* director = engine::Director::getInstance();
    return director->getVisibleOrigin().x + director->getVisibleSize().width / 2;
}

float ChooseAgeLayer::worldCentreX(engine::Label* label) const {
    const engine::Size size = label->getContentSize();
    return label->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)).x;
}

// Moves at most one label round per scroll event, then restyles every label by its distance from
// the screen centre.
void ChooseAgeLayer::_udpateItemPositionAndScale() {
    if (!firstItem || !lastItem)
        return;
    engine::Director* director = engine::Director::getInstance();
    const float left = director->getVisibleOrigin().x;
    const float visibleWidth = director->getVisibleSize().width;
    const float x = scrollView->getInnerContainerPosition().x;
    if (x > lastInnerX && worldCentreX(firstItem) > left) {
        // Dragged to the right: the last label moves round to the front.
        engine::Label* moved = lastItem;
        // The gap is kept between edges, not centres. With a first label 20 wide and a moved one
        // 40 wide, the moved centre lands 10 + 50 + 20 = 80 points to the left of the first.
        moved->setPositionX(firstItem->getPositionX() - firstItem->getContentSize().width / 2 - itemSpace -
                            moved->getContentSize().width / 2);
        logChange(moved->getTag(), "first");
        logChange(previousTag(moved->getTag()), "last");
        // Both ends change together, or the next wrap would start from the wrong label. From the
        // row 1 to 50, moving 50 to the front leaves 49 as the last; in the other branch, moving 1
        // to the back leaves 2 as the first.
        firstItem = moved;
        lastItem = labelOf(previousTag(moved->getTag()));
    } else if (x < lastInnerX && worldCentreX(lastItem) < left + visibleWidth) {
        engine::Label* moved = firstItem;
        moved->setPositionX(lastItem->getPositionX() + lastItem->getContentSize().width / 2 + itemSpace +
                            moved->getContentSize().width / 2);
        logChange(moved->getTag(), "last");
        logChange(nextTag(moved->getTag()), "first");
        lastItem = moved;
        firstItem = labelOf(nextTag(moved->getTag()));
    }
    const float centre = screenCentreX();
    for (engine::Node* child : scrollView->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label)
            continue;
        const float d = std::fabs(worldCentreX(label) - centre);
        // Used only for labels within HIGHLIGHT_DISTANCE. On a visible width of 1000, a label 25
        // points off gets 1 - 0.05 * 0.2 = 0.99 and is drawn at 0.99 * 1.3 = 1.287.
        float s = 1 - (d / (visibleWidth / 2)) * 0.2f;
        clamp(s, 0.7f, 1.0f);
        if (d < HIGHLIGHT_DISTANCE)
            setHighlighted(label, s * HIGHLIGHT_SCALE);
        else
            setPlain(label);
    }
}

// Scheduled by CONTAINER_MOVED; polls each frame until getInerstital is false, and then snaps
// once.
void ChooseAgeLayer::update(float) {
    if (!scrollView->getInerstital())
        correctItemPositionAndScale();
}

void ChooseAgeLayer::correctItemPositionAndScale() {
    if (engine::Label* closest = centreNearest())
        currentItem = closest;
    // Comes last, so that it also cancels an update scheduled by a CONTAINER_MOVED that the snap
    // itself may raise. It runs for an empty row too, which ends the polling.
    unscheduleUpdate();
}

engine::Label* ChooseAgeLayer::centreNearest() {
    // The nearest label wins, wherever it is (on a tie the later one in child order).
    const float centre = screenCentreX();
    float best = std::numeric_limits<float>::max();
    float bestOffset = 0;
    engine::Label* closest = nullptr;
    for (engine::Node* child : scrollView->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label)
            continue;
        const float d = worldCentreX(label) - centre;
        if (std::fabs(d) <= best) {
            best = std::fabs(d);
            bestOffset = d;
            closest = label;
        }
        setPlain(label);
    }
    if (!closest)
        return nullptr;
    setHighlighted(closest, HIGHLIGHT_SCALE);
    const engine::Vec2 inner = scrollView->getInnerContainerPosition();
    // Needs lastInnerX to match the container's current x, which the callers' earlier steps
    // record. A label 12 points right of the centre moves the container 12 to the left, from
    // -500,400 to -500,412.
    scrollView->setInnerContainerPosition(engine::Vec2(lastInnerX - bestOffset, inner.y));
    return closest;
}

void ChooseAgeLayer::touchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    // The callback may drop the last outside reference to the wheel; self keeps it alive until
    // this function returns.
    engine::RefPtr<ChooseAgeLayer> self(this);
    if (ageCallback && currentItem)
        ageCallback(currentItem->getTag());
    ZQAudioUtil::getInstance()->playEffect(SOUND_CONFIRM, false);
    removeFromParent();
}
