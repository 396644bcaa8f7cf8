/*
 * Arranges item nodes in rows or columns on one container layer and scrolls by moving that
 * container behind a clipped view. Changes to the items or settings mark the layout dirty, and the
 * next update, draw or touch rebuilds it. A touch drags the container; after release, inertia and
 * a timed glide bring it back within its bounds or onto a page. The adapter hears about presses,
 * while the callbacks receive clicks and scroll states. Clicks and getItemNode number the items
 * from 1, but indexOf counts from 0.
 */
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"

#include "GameFramework/FrameworkExpanded/GridView/Adapter.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {
/// Finger movement, in points, after which a press becomes a drag.
constexpr float TAP_SLOP = 10;
/// Seconds of holding still before a press is a long press.
constexpr float LONG_PRESS_SECONDS = 0.5f;
/// Share of the inertia velocity kept from one frame to the next.
constexpr float INERTIA_DAMPING = 0.9f;
/// Below this speed (points per frame, on both axes) inertia stops.
constexpr float INERTIA_STOP = 1;
/// Seconds that a bounce back into range, or a page snap, takes.
constexpr float BOUNCE_SECONDS = 0.3f;
/// Extra width of each column, and the top margin of a horizontal grid's columns.
constexpr float COLUMN_PADDING = 10;
/// Updates that a scroll request waits, so that the grid has been laid out by then.
constexpr int REQUEST_WAIT_FRAMES = 1;

// Timers are started and cancelled by these names, so both calls must use the same one.
const char* const LONG_PRESS_KEY = "GridView.longPress";
const char* const INERTIA_KEY = "GridView.inertia";

/// Set while the next auto-scroll frame of any grid is a first one (shared by every grid).
bool g_autoScrollFirstFrame = true;
} // namespace

GridView* GridView::create(const Size& size) {
    auto* grid = new GridView();
    if (grid->initWithSize(size)) {
        grid->autorelease();
        return grid;
    }
    delete grid;
    return nullptr;
}

GridView::GridView() = default;

GridView::~GridView() {
    // The listener's callbacks hold a bare pointer to this grid, so the listener has to go before
    // the grid does.
    setTouchEnabled(false);
    if (_adapter)
        _adapter->detachGrid();
}

bool GridView::initWithSize(const Size& size) {
    if (!Layer::init())
        return false;
    _viewSize = size;
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    _container = Layer::create();
    _container->setContentSize(size);
    _container->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the top left, the container's position is that of its top-left corner. A
    // larger content size then extends it to the right and downward, and y equal to the view
    // height shows the first row.
    _container->setAnchorPoint(Vec2(0, 1));
    _container->setPosition(Vec2(0, size.height));
    addChild(_container, 1);
    // Bounds of an empty grid, until the first layout.
    _upperBound = size.height;
    _lowerBound = size.height;

    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// ---- configuration ---------------------------------------------------------------------------------

void GridView::setDirection(Direction direction, int count) {
    // The count is the number of rows of a horizontal grid or of columns of a vertical one; the
    // other number follows from the items. countRowAndCol divides by it, so it must not be 0.
    if (count < 1) {
        log("GridView::setDirection: count %d is below 1, using 1", count);
        count = 1;
    }
    // A page is one view length along the scroll axis, cut to whole points.
    _direction = direction;
    if (direction == HORIZONTAL) {
        _rows = count;
        _pageLength = int(_viewSize.width);
    } else {
        _columns = count;
        _pageLength = int(_viewSize.height);
    }
    _layoutDirty = true;
}

void GridView::setVSpace(float space) {
    _vSpace = space;
    _layoutDirty = true;
}

void GridView::setAdapter(Adapter* adapter) {
    if (adapter == _adapter.get())
        return;
    RefPtr<Adapter> old = _adapter;
    _adapter.reset(adapter); // retains the new one before the old one goes
    // An adapter that points to another grid keeps its link. The local reference keeps the old
    // adapter alive for this check even if the grid held the last one.
    if (old && old->getGridView() == this)
        old->detachGrid();
}

void GridView::setTouchEnabled(bool enabled) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // Removing the present listener first means that enabling twice still leaves one listener, so
    // a touch is not handled twice.
    if (_touchListener) {
        dispatcher->removeEventListener(_touchListener.get());
        _touchListener = nullptr;
    }
    if (!enabled)
        return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegin(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMove(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnd(t); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { touchCancel(t); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

// ---- items -----------------------------------------------------------------------------------------

void GridView::addGridChild(Node* node) {
    if (!node)
        return;
    // Item numbers come from a search for the node, so a second entry of the same node could never
    // be told from the first.
    if (indexOf(node) >= 0) {
        log("GridView::addGridChild: the node is already an item");
        return;
    }
    _items.emplace_back(node);
    _container->addChild(node);
    _layoutDirty = true;
}

void GridView::addGridChildren(const std::vector<Node*>& nodes) {
    for (Node* node : nodes)
        addGridChild(node);
}

void GridView::removeItem(Node* node) {
    long i = indexOf(node);
    if (i < 0)
        return;
    // A pressed item that leaves must not receive the release or the long press.
    if (_pressedItem == node) {
        _pressedItem = nullptr;
        unschedule(LONG_PRESS_KEY);
    }
    // Keeps the node alive to the end of this method, after the parent and the list have dropped
    // their references. The items behind it move down one number.
    RefPtr<Node> hold(node);
    node->removeFromParent();
    _items.erase(_items.begin() + i);
    _layoutDirty = true;
}

Node* GridView::getItemNode(long index) const {
    if (index < 1 || index > long(_items.size()))
        return nullptr;
    return _items[size_t(index - 1)].get();
}

long GridView::indexOf(Node* node) const {
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == node)
            return long(i);
    return -1;
}

void GridView::refresh() {
    _layoutDirty = true;
    if (_adapter)
        _adapter->refresh();
}

// ---- layout ----------------------------------------------------------------------------------------

void GridView::countRowAndCol() {
    int count = int(_items.size());
    // Rounds up, so that a partly filled line counts: 7 items in 3 columns give 7 / 3 = 2 and one
    // more, 3 rows. An empty grid gets 0.
    if (_direction == HORIZONTAL)
        _columns = count / _rows + (count % _rows ? 1 : 0);
    else
        _rows = count / _columns + (count % _columns ? 1 : 0);
}

std::vector<Node*> GridView::lineItems(int line) const {
    std::vector<Node*> out;
    int perLine = _direction == HORIZONTAL ? _rows : _columns;
    for (int k = 0; k < perLine; ++k) {
        size_t i = size_t(line * perLine + k);
        if (i < _items.size())
            out.push_back(_items[i].get());
    }
    return out;
}

float GridView::getTotalHeight() const {
    float total = 0;
    if (_direction == VERTICAL) {
        for (int r = 0; r < _rows; ++r) {
            float tallest = 0;
            for (Node* n : lineItems(r))
                tallest = std::max(tallest, n->getContentSize().height);
            total += tallest;
        }
    } else {
        // Row r of a horizontal grid holds item r of every column.
        for (int r = 0; r < _rows; ++r) {
            float tallest = 0;
            for (int c = 0; c < _columns; ++c) {
                size_t i = size_t(c * _rows + r);
                if (i < _items.size())
                    tallest = std::max(tallest, _items[i]->getContentSize().height);
            }
            total += tallest;
        }
    }
    // Gaps lie between rows, not around them: rows of 100 and 80 with a space of 10 make 190.
    if (_rows > 1)
        total += _vSpace * float(_rows - 1);
    return total;
}

float GridView::getTotalWidth() const {
    float total = 0;
    for (int c = 0; c < _columns; ++c) {
        float widest = 0;
        if (_direction == HORIZONTAL) {
            for (Node* n : lineItems(c))
                widest = std::max(widest, n->getContentSize().width);
        } else {
            for (int r = 0; r < _rows; ++r) {
                size_t i = size_t(r * _columns + c);
                if (i < _items.size())
                    widest = std::max(widest, _items[i]->getContentSize().width);
            }
        }
        total += widest + COLUMN_PADDING;
    }
    return total;
}

void GridView::doLayout() {
    _layoutDirty = false;
    countRowAndCol();
    float height = getTotalHeight();
    float width = getTotalWidth();
    // The container is at least as large as the view, which keeps the lower bound from rising
    // above the upper one when there are few items.
    Size size(std::max(width, _viewSize.width), std::max(height, _viewSize.height));
    _container->setContentSize(size);
    // The bounds limit the container's position on the scroll axis. A vertical grid with a 400
    // point view and 1000 points of content runs from 400, where the first row shows, to 1000,
    // where the last does. A horizontal one of the same lengths runs from 0 back to -600.
    if (_direction == HORIZONTAL) {
        _upperBound = 0;
        _lowerBound = _viewSize.width - size.width;
    } else {
        _upperBound = size.height;
        _lowerBound = _viewSize.height;
    }
    for (auto& item : _items) {
        item->setIgnoreAnchorPointForPosition(false);
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    if (_direction == VERTICAL)
        verticalLayout();
    else
        horizontalLayout();
}

void GridView::verticalLayout() {
    // Rows are filled from the top down, and the cells of a row share its top edge. In a container
    // 300 high, cells of 100 and 60 get centres at y 250 and 270; with a space of 10 the next row
    // starts at 300 - 110 = 190.
    float rowTop = _container->getContentSize().height;
    for (int r = 0; r < _rows; ++r) {
        float x = 0, tallest = 0;
        for (Node* n : lineItems(r)) {
            Size s = n->getContentSize();
            x += s.width / 2;
            n->setPosition(Vec2(x, rowTop - s.height / 2));
            x += s.width / 2;
            tallest = std::max(tallest, s.height);
        }
        rowTop -= _vSpace + tallest;
    }
}

void GridView::horizontalLayout() {
    float left = 0;
    for (int c = 0; c < _columns; ++c) {
        // Columns also fill downward, with cells flush left. In a container 300 high with a space
        // of 10, two cells of height 80 get centres at y 250 and 160.
        float y = _container->getContentSize().height - COLUMN_PADDING;
        float widest = 0;
        for (Node* n : lineItems(c)) {
            Size s = n->getContentSize();
            y -= s.height / 2;
            Vec2 centre(left + s.width / 2, y);
            n->setPosition(centre);
            log("x = %f,y = %f", centre.x, centre.y);
            y -= s.height / 2 + _vSpace;
            widest = std::max(widest, s.width);
        }
        left += widest + COLUMN_PADDING;
    }
}

// ---- touch -----------------------------------------------------------------------------------------

Rect GridView::getViewRect() const {
    Vec2 origin = convertToWorldSpace(Vec2());
    float sx = 1, sy = 1;
    for (const Node* n = this; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    // A negative scale mirrors the view, so its world origin is the right edge. Width 200 at scale
    // -1 and origin 300 becomes a rectangle from 100 to 300, as the point test needs a positive
    // size.
    if (sx < 0) {
        origin.x += _viewSize.width * sx;
        sx = -sx;
    }
    if (sy < 0) {
        origin.y += _viewSize.height * sy;
        sy = -sy;
    }
    return Rect(origin, Size(_viewSize.width * sx, _viewSize.height * sy));
}

Node* GridView::getTouchNode(const Vec2& worldPoint) const {
    // Where cells overlap, the one added first takes the touch.
    for (auto& item : _items) {
        Rect r(item->convertToWorldSpace(Vec2()), item->getContentSize());
        if (r.containsPoint(worldPoint))
            return item.get();
    }
    return nullptr;
}

bool GridView::touchBegin(Touch* touch) {
    _longPressFired = false;
    if (!isVisible() || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    // Cells added since the last update have no position yet, so they are placed before the hit
    // test.
    if (_layoutDirty)
        doLayout();
    // A new touch stops a running glide, so the content does not move away under the finger.
    _autoScrolling = false;
    _pressedItem = getTouchNode(touch->getLocation());
    _movedDistance = 0;
    _scrollVelocity = Vec2();
    // Page snapping measures from this position, so a snap is relative to where the touch found
    // the container.
    _containerStart = _container->getPosition();
    if (_adapter && _pressedItem)
        _adapter->itemDown(_pressedItem);
    scheduleOnce([this](float) { updateClickStatus(); }, LONG_PRESS_SECONDS, LONG_PRESS_KEY);
    return true;
}

void GridView::touchMove(Touch* touch) {
    Vec2 step = touch->getDelta();
    // The latest step replaces the velocity, so inertia starts from the speed at the end of the
    // drag and not from its average.
    _scrollVelocity = _direction == HORIZONTAL ? Vec2(step.x, 0) : Vec2(0, step.y);
    if (getViewRect().containsPoint(touch->getLocation()))
        handleMoveLogic(touch);
    else
        handleReleaseLogic(touch);
    // Step lengths are summed, so going back and forth counts too: four steps of 3 points reach 12
    // and pass the limit of 10. The press is then cancelled, and with no pressed item left neither
    // a click nor a long press follows.
    if (_movedDistance <= TAP_SLOP) {
        _movedDistance += step.length();
        if (_movedDistance > TAP_SLOP) {
            if (_adapter && _pressedItem)
                _adapter->itemCancel(_pressedItem);
            unschedule(LONG_PRESS_KEY);
            _pressedItem = nullptr;
        }
    }
}

void GridView::handleMoveLogic(Touch* touch) {
    // The move is not held to the bounds, so the content can be pulled past its end; the release
    // logic brings it back.
    moveContainer(onAxis(_direction == HORIZONTAL ? touch->getDelta().x : touch->getDelta().y));
    if (_dragging) {
        scrollCallback(DRAGGING);
    } else {
        scrollCallback(DRAG_BEGAN);
        _dragging = true;
    }
}

void GridView::handleReleaseLogic(Touch*) {
    // This also runs while the finger moves outside the view. The next move inside it then reports
    // DRAG_BEGAN again.
    _dragging = false;
    countAdjustDistance();
}

void GridView::touchEnd(Touch* touch) {
    scrollCallback(TOUCH_ENDED);
    handleReleaseLogic(touch);
    unschedule(LONG_PRESS_KEY);
    _movedDistance = 0;
    if (_pressedItem) {
        // Hold the item and ourselves: the click callback may rebuild the grid.
        RefPtr<Node> item(_pressedItem);
        RefPtr<GridView> self(this);
        if (_adapter)
            _adapter->itemUp(item.get());
        // Looked up after itemUp, because that hook may have removed the item; -1 then suppresses
        // the click. A long press that has fired suppresses it as well.
        long index = indexOf(item.get());
        if (_itemClick && !_longPressFired && index >= 0)
            _itemClick(this, index + 1);
    }
    _longPressFired = false;
    // Inertia runs on its own timer with the velocity of the last move; a touch that never moved
    // has velocity 0 and stops at the first call.
    schedule([this](float) { decelerateScrolling(); }, 0, INERTIA_KEY);
    _pressedItem = nullptr;
}

void GridView::touchCancel(Touch* touch) {
    scrollCallback(TOUCH_ENDED);
    // Unlike touchEnd, a cancelled touch gives no click and starts no inertia, but the content is
    // still brought back into range.
    unschedule(LONG_PRESS_KEY);
    handleReleaseLogic(touch);
    if (_adapter && _pressedItem)
        _adapter->itemCancel(_pressedItem);
    _pressedItem = nullptr;
    _longPressFired = false;
}

void GridView::updateClickStatus() {
    // Without an adapter the long press is not marked as fired, so releasing after a long hold
    // still counts as a click.
    if (_adapter && _pressedItem) {
        _adapter->itemLongClick(_pressedItem);
        _longPressFired = true;
    }
}

// ---- scrolling -------------------------------------------------------------------------------------

float GridView::axisPosition() const {
    return _direction == HORIZONTAL ? _container->getPositionX() : _container->getPositionY();
}

Vec2 GridView::onAxis(float amount) const {
    return _direction == HORIZONTAL ? Vec2(amount, 0) : Vec2(0, amount);
}

void GridView::moveContainer(const Vec2& delta) {
    _container->setPosition(_container->getPosition() + delta);
}

void GridView::setContentOffset(float offset) {
    // Offset 0 shows the start of the content in both directions. Towards the end the offset grows
    // in a vertical grid but becomes negative in a horizontal one.
    if (_direction == HORIZONTAL)
        _container->setPosition(Vec2(offset, _viewSize.height));
    else
        _container->setPosition(Vec2(0, _viewSize.height + offset));
}

float GridView::getContentOffset() const {
    return _direction == HORIZONTAL ? _container->getPositionX()
                                    : _container->getPositionY() - _viewSize.height;
}

float GridView::getMaxOffset() const {
    return _direction == HORIZONTAL ? _lowerBound : _upperBound - _viewSize.height;
}

bool GridView::isOutOfOffset() const {
    float p = axisPosition();
    return p < _lowerBound || p > _upperBound;
}

void GridView::decelerateScrolling() {
    // From 10 points a frame, the speed falls to 9, 8.1 and so on, and drops below 1 at the 22nd
    // call after about 81 points. Leaving the bounds ends it sooner, and the adjustment then pulls
    // the container back.
    _scrollVelocity *= INERTIA_DAMPING;
    moveContainer(_scrollVelocity);
    if ((std::fabs(_scrollVelocity.x) <= INERTIA_STOP && std::fabs(_scrollVelocity.y) <= INERTIA_STOP) ||
        isOutOfOffset()) {
        unschedule(INERTIA_KEY);
        countAdjustDistance();
    }
}

void GridView::countAdjustDistance() {
    float p = axisPosition();
    // Being out of range takes precedence over page snapping. At position 350 with a lower bound
    // of 400, the container glides +50.
    if (p < _lowerBound)
        startAutoScroll(_lowerBound - p, BOUNCE_SECONDS);
    else if (p > _upperBound)
        startAutoScroll(_upperBound - p, BOUNCE_SECONDS);
    else if (_pageEnabled)
        startAutoScroll(getAdjustDistance(), BOUNCE_SECONDS);
}

float GridView::getAdjustDistance() const {
    if (_pageLength <= 0)
        return 0;
    // Snaps to the nearer page boundary, counted from the touch's start. With a page of 320, a
    // move of 100 gives -100 (back), 200 gives +120 (on) and -200 gives -120. Exactly half a page
    // goes on.
    Vec2 moved = _container->getPosition() - _containerStart;
    int d = int(_direction == HORIZONTAL ? moved.x : moved.y);
    int r = std::abs(d) % _pageLength;
    if (r == 0)
        return 0;
    float sign = d < 0 ? -1.f : 1.f;
    if (r < _pageLength / 2.f)
        return -float(r) * sign;
    return float(_pageLength - r) * sign;
}

void GridView::startAutoScroll(float distance, float duration) {
    // Written as a negation so that a NaN duration lands here too, as do 0 and negative ones, and
    // none of them reaches the division below.
    if (!(duration > 0)) {
        // Nothing to glide over: land on the target at once.
        _autoScrolling = false;
        _remainingDistance = 0;
        moveContainer(onAxis(distance));
        return;
    }
    // Replaces a glide in progress. A distance of 60 over 0.3 s gives 200 points per second.
    _remainingDistance = distance;
    _autoScrollSpeed = distance / duration;
    _autoScrolling = true;
}

void GridView::autoScroll(float dt) {
    if (g_autoScrollFirstFrame) {
        g_autoScrollFirstFrame = false;
        scrollCallback(AUTO_SCROLL_BEGAN);
    }
    float step = _autoScrollSpeed * dt;
    _remainingDistance -= step;
    // The step that reaches or passes the target is cut to what was left. With 5 points to go and
    // a step of 8, the remainder becomes -3 and the step -3 + 8 = 5. A distance of 0 ends in its
    // first frame.
    if ((step > 0 && _remainingDistance <= 0) || (step <= 0 && _remainingDistance >= 0)) {
        _autoScrolling = false;
        g_autoScrollFirstFrame = true;
        step = _remainingDistance + step;
    }
    moveContainer(onAxis(step));
    scrollCallback(_autoScrolling ? AUTO_SCROLLING : AUTO_SCROLL_ENDED);
}

void GridView::scrollToLeftAndTop(float duration, bool jump) {
    // The request is merely stored here and carried out by a later update. A second request made
    // before that replaces the first.
    _requestTarget = 0;
    _requestDuration = duration;
    _requestJump = jump;
    _requestPending = true;
}

void GridView::scrollToRightAndBottom(float duration, bool jump) {
    _requestTarget = 1;
    _requestDuration = duration;
    _requestJump = jump;
    _requestPending = true;
}

void GridView::scrollContentOffset() {
    if (_requestTarget == 0)
        scrollToLeftAndTop();
    else
        scrollToRightAndBottom();
}

void GridView::scrollToLeftAndTop() {
    // A jump first puts the content at its far end, so that the glide to the start crosses the
    // whole length. Without it the glide begins where the content stands, and the clamp to 0
    // leaves content that is already at or before the start in place.
    if (_requestJump)
        setContentOffset(getMaxOffset());
    float distance;
    if (_direction == HORIZONTAL)
        distance = std::max(0.f, -_container->getPositionX());
    else
        distance = std::min(0.f, _viewSize.height - _container->getPositionY());
    startAutoScroll(distance, _requestDuration);
}

void GridView::scrollToRightAndBottom() {
    // The mirror case: a jump goes to the start first, and the glide then runs to the end.
    if (_requestJump)
        setContentOffset(0);
    float distance;
    if (_direction == HORIZONTAL)
        distance = std::min(0.f, (_viewSize.width - _container->getContentSize().width) -
                                     _container->getPositionX());
    else
        distance = std::max(0.f, _container->getContentSize().height - _container->getPositionY());
    startAutoScroll(distance, _requestDuration);
}

void GridView::scrollCallback(ScrollState state) {
    if (_scrollStateCallback)
        _scrollStateCallback(state, getContentOffset());
}

void GridView::update(float dt) {
    // Cells are placed before they are hit or scrolled, whether or not a frame gets drawn in between.
    if (_layoutDirty)
        doLayout();
    // Comes after the layout because the glide distance depends on the container's new size, and
    // before the auto-scroll so that a glide started here moves in the same update.
    if (_requestPending) {
        if (_requestFrames > REQUEST_WAIT_FRAMES) {
            _requestPending = false;
            _requestFrames = 0;
            scrollContentOffset();
        }
        ++_requestFrames;
    }
    if (_autoScrolling)
        autoScroll(dt);
}

// ---- drawing ---------------------------------------------------------------------------------------

void GridView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!_visible)
        return;
    // Items may have changed after this frame's update, so the layout is checked again before
    // drawing.
    if (_layoutDirty)
        doLayout();
    AffineTransform world = worldTransformFor(parentTransform);
    // The renderer nests scissor boxes by intersection and restores the outer one on pop.
    renderer.pushScissor(world.applyToRect(Rect(Vec2(), _viewSize)));
    visitChildren(renderer, world);
    renderer.popScissor();
}
