/*
 * Moves a container behind a clipped view by changing its position, which runs on each axis from
 * view size minus container size up to 0. Drag, inertia, bounce back and timed scrolling all go
 * through moveInner, which masks the axes, sets the position and sends the events; resizing and
 * setInnerContainerPosition bypass it and cause only CONTAINER_MOVED. A press stops whatever is
 * running, a release chooses between inertia and bounce back, and update then advances them, with
 * timed scrolling taking precedence. The container points back to the view without owning it, so
 * the view's destructor cuts that link.
 */
#include "engine/ui/scroll_view.h"

#include "engine/input/touch.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// A release at 1000 units per second reaches INERTIA_MIN_SPEED after about 1.3 seconds (ln 50 /
// 3), some 320 units further on.
constexpr float INERTIA_DECELERATION = 3.0f;    // per second: speed falls by e every third of a second
constexpr float OVERSHOOT_DECELERATION = 25.0f; // beyond an edge the container stops quickly
// Used twice: a release must be faster than this to start inertia, and inertia ends once the speed
// falls below it.
constexpr float INERTIA_MIN_SPEED = 20.0f;      // design units per second
constexpr float RELEASE_STALE_SECONDS = 0.1f;   // a finger that rested this long before release has no speed
constexpr float BOUNCE_BACK_SECONDS = 0.3f;
constexpr float DRAG_RESISTANCE_BEYOND_EDGE = 0.5f; // share of the finger's move applied past an edge

/// The scroll view's content: reports its moves to the view, whoever moves it.
class InnerContainer : public Layout {
public:
    static InnerContainer* create(ScrollView* owner) {
        auto* c = new InnerContainer();
        c->init();
        // Set after init, so a position change during init calls no view.
        c->_owner = owner;
        c->autorelease();
        return c;
    }
    void setPosition(const Vec2& p) override {
        Vec2 before = getPosition();
        Layout::setPosition(p);
        if (_owner && !(before == p))
            _owner->onInnerPositionChanged();
    }
    void detach() { _owner = nullptr; }

private:
    // A plain pointer, because the view already owns the container and a counted one would form a
    // cycle. Null after detach; moves then go unreported.
    ScrollView* _owner = nullptr;
};
} // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView::ScrollView() {
    // Made here and not in init, because setContentSize and the child methods use _inner without a
    // check.
    _inner = InnerContainer::create(this);
    Node::addChild(_inner, 1, INVALID_TAG); // the base's own list: addChild of this view redirects
    _clipping = true;
}

ScrollView::~ScrollView() {
    // Another reference can keep the container alive longer than the view; its later moves must
    // not call a destroyed owner.
    static_cast<InnerContainer*>(_inner)->detach();
}

bool ScrollView::init() {
    Layout::init();
    setTouchEnabled(true);
    scheduleUpdate(); // paused until the view runs
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
}

// ---- sizes and positions -------------------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    // Must come first: setInnerContainerSize compares with the new _contentSize. Passing the
    // container's present size again enlarges it where the view has outgrown it, but never shrinks
    // it.
    Layout::setContentSize(size);
    Size inner = _inner->getContentSize();
    setInnerContainerSize(inner);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    Size s(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    _inner->setContentSize(s);
    // Keep the top left in view, as a page shows its start.
    Vec2 p = _inner->getPosition();
    // The lowest y lines up the two top edges: a view 200 high and a container 500 high give -300.
    // x stays unless the new size puts it out of range.
    setInnerPositionClamped(Vec2(p.x, _contentSize.height - s.height));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _inner->getContentSize();
}
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // Neither clamped nor masked by the direction. A running timed scroll sets its own position
    // again at the next update.
    _inner->setPosition(position);
}
Vec2 ScrollView::getInnerContainerPosition() const {
    return _inner->getPosition();
}

// The lower end of the range; the upper end is 0. The min with 0 keeps the bounds in the order
// std::clamp requires, even for a container smaller than the view.
Vec2 ScrollView::minPosition() const {
    Size inner = _inner->getContentSize();
    return {std::min(0.f, _contentSize.width - inner.width),
            std::min(0.f, _contentSize.height - inner.height)};
}

Vec2 ScrollView::clampToRange(Vec2 p) const {
    Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f)};
}

Vec2 ScrollView::axisMask() const {
    switch (_direction) {
    case Direction::VERTICAL:
        return {0, 1};
    case Direction::HORIZONTAL:
        return {1, 0};
    case Direction::BOTH:
        return {1, 1};
    // NONE gives a zero mask, so moveInner drops drags, jumps and timed scrolls alike.
    default:
        return {0, 0};
    }
}

void ScrollView::setInnerPositionClamped(Vec2 position) {
    _inner->setPosition(clampToRange(position));
}

void ScrollView::onInnerPositionChanged() {
    report(EventType::CONTAINER_MOVED);
}

void ScrollView::report(EventType type) {
    if (_eventCallback) {
        // The copy keeps the function alive while it runs, even if the listener installs another
        // one.
        ccScrollViewCallback callback = _eventCallback;
        callback(this, type);
    }
}

// Reports arrival at an edge, not further moves at or past it: with a lower limit of -300, going
// from -290 to -300 sends SCROLL_TO_TOP, from -300 to -310 nothing. The lowest y shows the top of
// the content, y = 0 the bottom.
void ScrollView::reportEdges(Vec2 before, Vec2 after) {
    Vec2 lo = minPosition();
    Vec2 mask = axisMask();
    if (mask.y != 0) {
        if (after.y <= lo.y && before.y > lo.y)
            report(EventType::SCROLL_TO_TOP);
        if (after.y >= 0 && before.y < 0)
            report(EventType::SCROLL_TO_BOTTOM);
    }
    if (mask.x != 0) {
        if (after.x >= 0 && before.x < 0)
            report(EventType::SCROLL_TO_LEFT);
        if (after.x <= lo.x && before.x > lo.x)
            report(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::moveInner(Vec2 delta, bool dragging) {
    Vec2 mask = axisMask();
    delta = Vec2(delta.x * mask.x, delta.y * mask.y);
    if (delta == Vec2())
        return;
    Vec2 before = _inner->getPosition();
    Vec2 after = before + delta;
    if (!_bounceEnabled) {
        after = clampToRange(after);
    } else if (dragging) {
        // Inside the range, after equals clamped and the drag is one to one. Past it the whole
        // overshoot is halved on each move: from y = 0 a drag of 10 lands at 5, a second one at (5
        // + 10) * 0.5 = 7.5.
        Vec2 clamped = clampToRange(after);
        // Past an edge the container follows the finger only in part.
        after = Vec2(clamped.x + (after.x - clamped.x) * DRAG_RESISTANCE_BEYOND_EDGE,
                     clamped.y + (after.y - clamped.y) * DRAG_RESISTANCE_BEYOND_EDGE);
    }
    if (after == before)
        return;
    // A listener may release the view; this reference holds it until the last report below.
    // CONTAINER_MOVED comes first, from inside setPosition.
    RefPtr<ScrollView> self(this);
    _inner->setPosition(after);
    report(EventType::SCROLLING);
    reportEdges(before, after);
}

// ---- automatic scrolling -------------------------------------------------------------------------------

void ScrollView::startAutoScroll(Vec2 destination, float time, bool attenuated) {
    _inertia = false;
    destination = clampToRange(destination);
    // Jumps at once and sends no AUTOSCROLL_ENDED. It also guarantees that _autoTime is above zero
    // while _autoScrolling is set, which the division in update needs.
    if (time <= 0) {
        _autoScrolling = false;
        moveInner(destination - _inner->getPosition(), false);
        return;
    }
    _autoScrolling = true;
    _autoIsBounce = false;
    _autoStart = _inner->getPosition();
    _autoTarget = destination;
    _autoTime = time;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
}

void ScrollView::startBounceBackIfNeeded() {
    Vec2 p = _inner->getPosition();
    Vec2 target = clampToRange(p);
    if (target == p)
        return;
    // Started before the reports, so the listener already sees isAutoScrolling() as true. An
    // overshoot on both axes sends two bounce events.
    startAutoScroll(target, BOUNCE_BACK_SECONDS, true);
    _autoIsBounce = true;
    Vec2 lo = minPosition();
    if (p.y < lo.y)
        report(EventType::BOUNCE_TOP);
    if (p.y > 0)
        report(EventType::BOUNCE_BOTTOM);
    if (p.x > 0)
        report(EventType::BOUNCE_LEFT);
    if (p.x < lo.x)
        report(EventType::BOUNCE_RIGHT);
}

// Leaves the container where it is, even past an edge, and sends no event.
void ScrollView::stopScroll() {
    _autoScrolling = false;
    _inertia = false;
    _velocity = Vec2();
}

void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    scrollToPercentVertical(percent, 0, false);
}
void ScrollView::jumpToPercentHorizontal(float percent) {
    scrollToPercentHorizontal(percent, 0, false);
}
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    scrollToPercentBothDirection(percent, 0, false);
}

void ScrollView::scrollToLeft(float t, bool a) {
    scrollToPercentHorizontal(0, t, a);
}
void ScrollView::scrollToRight(float t, bool a) {
    scrollToPercentHorizontal(100, t, a);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float minY = minPosition().y;
    // Percent counts from the top but y from the bottom: with minY = -300, 0 gives -300, 25 gives
    // -225 and 100 gives 0. startAutoScroll clamps results for percentages outside 0..100.
    startAutoScroll(Vec2(_inner->getPositionX(), minY - minY * percent / 100), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    float range = -minPosition().x;
    // No flip on this axis: a range of 400 at 25 percent gives x = -100.
    startAutoScroll(Vec2(-range * percent / 100, _inner->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    Vec2 lo = minPosition();
    startAutoScroll(Vec2(lo.x * percent.x / 100, lo.y - lo.y * percent.y / 100), time, attenuated);
}

void ScrollView::update(float dt) {
    // Also counts while nothing scrolls: handleMove divides by this time and handleRelease uses it
    // to spot a resting finger.
    _sinceLastMove += dt;
    if (_autoScrolling) {
        _autoElapsed += dt;
        float t = std::min(_autoElapsed / _autoTime, 1.0f);
        // The cubic covers 0.875 of the way in half the time, then slows into the target.
        float eased = _autoAttenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
        Vec2 p = _autoStart + (_autoTarget - _autoStart) * eased;
        // Bouncing back starts beyond the range, so the move must not be clamped.
        bool bounce = _bounceEnabled;
        _bounceEnabled = true;
        moveInner(p - _inner->getPosition(), false);
        _bounceEnabled = bounce;
        if (t >= 1) {
            _autoScrolling = false;
            report(EventType::AUTOSCROLL_ENDED);
        }
        return;
    }
    if (_inertia) {
        Vec2 p = _inner->getPosition();
        bool beyond = !(clampToRange(p) == p);
        // The exponential makes the slowing independent of the frame rate. At 60 frames per second
        // the factor is about 0.95 in range and 0.66 beyond an edge.
        _velocity *= std::exp(-dt * (beyond ? OVERSHOOT_DECELERATION : INERTIA_DECELERATION));
        moveInner(_velocity * dt, false);
        Vec2 now = _inner->getPosition();
        // Without bouncing the container stops dead at an edge.
        if (!_bounceEnabled && now == p)
            _velocity = Vec2();
        // Also true right after the speed was zeroed at an edge. With both directions on, sliding
        // along one edge goes on, since the position still changes.
        if (_velocity.length() < INERTIA_MIN_SPEED) {
            _inertia = false;
            startBounceBackIfNeeded();
        }
    }
}

// ---- touches -------------------------------------------------------------------------------------------

void ScrollView::handlePress(Touch* touch) {
    // If this halts a bounce back midway, handleRelease starts it again, even after a tap without
    // a drag.
    stopScroll();
    _touchDown = true;
    _dragging = false;
    _touchStart = touch->getLocation();
    _sinceLastMove = 0;
}

void ScrollView::handleMove(Touch* touch) {
    if (!_touchDown)
        return;
    // Converting both points applies the view's own scale and rotation to the step, while its
    // position cancels out.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (!_dragging) {
        _dragging = true;
        report(EventType::SCROLLING_BEGAN);
    }
    Vec2 mask = axisMask();
    Vec2 step(delta.x * mask.x, delta.y * mask.y);
    // Several moves can arrive between two updates with no time counted; the floor prevents a
    // division by zero and limits a 2 unit step to 240 units per second.
    float dt = std::max(_sinceLastMove, 1.0f / 120);
    _velocity = step / dt;
    _sinceLastMove = 0;
    moveInner(delta, true);
}

void ScrollView::handleRelease() {
    if (!_touchDown)
        return;
    _touchDown = false;
    bool wasDragging = _dragging;
    // Cleared before the report, so isScrolling() is already false for the listener.
    _dragging = false;
    if (wasDragging)
        report(EventType::SCROLLING_ENDED);
    if (wasDragging && _inertiaEnabled && _sinceLastMove < RELEASE_STALE_SECONDS &&
        _velocity.length() > INERTIA_MIN_SPEED) {
        _inertia = true;
        return;
    }
    _velocity = Vec2();
    startBounceBackIfNeeded();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event))
        return false;
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    switch (event) {
    case TouchEventType::BEGAN:
        handlePress(touch);
        break;
    case TouchEventType::MOVED:
        // A finger that travelled far enough drags the view and no longer presses the child.
        if (touch->getLocation().distance(touch->getStartLocation()) > CHILD_FOCUS_CANCEL_OFFSET) {
            sender->setHighlighted(false);
            // Only the step since the previous location is applied, so the content does not jump
            // by the distance travelled before the limit was passed.
            handleMove(touch);
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        handleRelease();
        break;
    }
}

// ---- children ------------------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
    // Tags, names and z orders belong to the container's child list, so the lookups below search
    // there too.
    _inner->addChild(child);
}
void ScrollView::addChild(Node* child, int z) {
    _inner->addChild(child, z);
}
void ScrollView::addChild(Node* child, int z, int tag) {
    _inner->addChild(child, z, tag);
}
void ScrollView::addChild(Node* child, int z, const std::string& name) {
    _inner->addChild(child, z, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    _inner->removeChild(child, cleanup);
}
void ScrollView::removeAllChildren() {
    _inner->removeAllChildren();
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _inner->removeAllChildrenWithCleanup(cleanup);
}
const std::vector<Node*>& ScrollView::getChildren() const {
    return _inner->getChildren();
}
size_t ScrollView::getChildrenCount() const {
    return _inner->getChildrenCount();
}
Node* ScrollView::getChildByTag(int tag) const {
    return _inner->getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
    return _inner->getChildByName(name);
}

} // namespace engine::ui
