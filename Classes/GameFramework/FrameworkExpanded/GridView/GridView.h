#pragma once
/// The scrolling item grid of the game screens: a clipped window onto an inner container that holds one
/// node per item in rows and columns. The finger drags the container along one axis; a release keeps it
/// moving with inertia and it bounces back into range; screens can also ask it to glide to its start or
/// end. A tap on an item (at most 10 points of movement, released within 0.5 s) reports the item's 1-based
/// index to the click callback. What an item is, and how a cell reacts to a press, is the Adapter's.
///
/// Ownership: the grid retains its adapter (the adapter only points back) and its items (through the item
/// list and the container). Coordinates: the view rectangle is the grid's content rectangle; the container
/// is anchored at its top-left corner and rests at (0, view height).
#include "engine/core/types.h"
#include "engine/scene/layer.h"

#include <functional>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class Adapter;

class GridView : public engine::Layer {
public:
    enum Direction { HORIZONTAL = 0, VERTICAL = 1 };
    /// Reported to the scroll-state callback with the current content offset.
    enum ScrollState {
        DRAG_BEGAN = 0,
        AUTO_SCROLL_BEGAN = 1,
        AUTO_SCROLLING = 2,
        DRAGGING = 3,
        AUTO_SCROLL_ENDED = 4,
        TOUCH_ENDED = 5,
    };
    using ItemClickCallback = std::function<void(GridView*, long)>;
    using ScrollStateCallback = std::function<void(ScrollState, float)>;

    static GridView* create(const engine::Size& size);
    GridView();
    ~GridView() override;

    virtual bool initWithSize(const engine::Size& size);

    // ---- configuration -----------------------------------------------------------------------------
    /// count (at least 1) is the number of rows of a horizontal grid or of columns of a vertical one.
    void setDirection(Direction direction, int count);
    Direction getDirection() const { return _direction; }
    void setVSpace(float space);
    float getVSpace() const { return _vSpace; }
    void setOnItemClick(ItemClickCallback callback) { _itemClick = std::move(callback); }
    void setScrollStateCallback(ScrollStateCallback callback) { _scrollStateCallback = std::move(callback); }
    void setPageEnabled(bool enabled) { _pageEnabled = enabled; }
    /// Retains the new adapter before releasing the old one; null detaches.
    void setAdapter(Adapter* adapter);
    Adapter* getAdapter() const { return _adapter.get(); }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return bool(_touchListener); }

    // ---- items -------------------------------------------------------------------------------------
    void addGridChild(engine::Node* node);
    void addGridChildren(const std::vector<engine::Node*>& nodes);
    void removeItem(engine::Node* node);
    /// The item at the 1-based index; null outside 1..count.
    engine::Node* getItemNode(long index) const;
    size_t getItemCount() const { return _items.size(); }
    engine::Node* getContainer() const { return _container; }
    int getRows() const { return _rows; }
    int getColumns() const { return _columns; }
    /// Marks the layout dirty and lets the adapter refresh every cell.
    void refresh();

    // ---- scrolling ---------------------------------------------------------------------------------
    /// Requests a glide to the start (left or top) or end (right or bottom), carried out a few frames
    /// later, after the grid has been laid out; a later request replaces a pending one. jump: first jump
    /// to the opposite end. A duration of 0 or less lands at once.
    void scrollToLeftAndTop(float duration, bool jump);
    void scrollToRightAndBottom(float duration, bool jump);
    void setContentOffset(float offset);
    /// 0 at the start; horizontal: the container's x (negative once scrolled); vertical: how far the
    /// container has been pushed up.
    float getContentOffset() const;
    float getMaxOffset() const;
    bool isOutOfOffset() const;
    void moveContainer(const engine::Vec2& delta);
    bool isAutoScrolling() const { return _autoScrolling; }
    float getUpperBound() const { return _upperBound; }
    float getLowerBound() const { return _lowerBound; }

    /// The view's rectangle in world space, for hit tests.
    engine::Rect getViewRect() const;

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;
    void update(float dt) override;

protected:
    virtual bool touchBegin(engine::Touch* touch);
    virtual void touchMove(engine::Touch* touch);
    virtual void touchEnd(engine::Touch* touch);
    virtual void touchCancel(engine::Touch* touch);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch);

private:
    void doLayout();
    void countRowAndCol();
    float getTotalHeight() const;
    float getTotalWidth() const;
    void verticalLayout();
    void horizontalLayout();
    /// Rows of a vertical grid (or columns of a horizontal one): the items of line i.
    std::vector<engine::Node*> lineItems(int line) const;
    engine::Node* getTouchNode(const engine::Vec2& worldPoint) const;
    void updateClickStatus();
    void decelerateScrolling();
    void countAdjustDistance();
    float getAdjustDistance() const;
    void startAutoScroll(float distance, float duration);
    void autoScroll(float dt);
    void scrollContentOffset();
    void scrollToLeftAndTop();
    void scrollToRightAndBottom();
    void scrollCallback(ScrollState state);
    float axisPosition() const;
    engine::Vec2 onAxis(float amount) const;
    long indexOf(engine::Node* node) const;

    float _movedDistance = 0;
    engine::Node* _pressedItem = nullptr;
    ItemClickCallback _itemClick;
    bool _autoScrolling = false;
    float _remainingDistance = 0;
    int _pageLength = 0;
    float _autoScrollSpeed = 0;
    engine::Vec2 _scrollVelocity;
    engine::Vec2 _containerStart;
    bool _pageEnabled = false;
    bool _dragging = false;
    bool _requestPending = false;
    int _requestFrames = 0;
    float _requestDuration = 0;
    bool _requestJump = false;
    int _requestTarget = 0;
    ScrollStateCallback _scrollStateCallback;
    bool _layoutDirty = true;
    int _rows = 1;
    int _columns = 1;
    float _upperBound = 0;
    float _lowerBound = 0;
    float _vSpace = 0;
    engine::RefPtr<Adapter> _adapter;
    engine::Size _viewSize;
    engine::Layer* _container = nullptr;
    std::vector<engine::RefPtr<engine::Node>> _items;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    Direction _direction = VERTICAL;
    bool _longPressFired = false;
};
