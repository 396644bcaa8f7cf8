#pragma once
/// A clipped window onto an inner container that the finger drags: vertically, horizontally or both.
/// Children added to the scroll view go into the inner container (its origin is the container's bottom
/// left). After a release the container keeps moving with the finger's speed and slows down (inertia), and
/// when it was pulled past an edge it springs back (bounce). It can scroll itself to an edge or a
/// percentage, at once or over a time. Events go to one listener: SCROLLING for every move of the
/// container that the view makes (drag, inertia, automatic scrolling), CONTAINER_MOVED for every change of
/// the container's position, whoever makes it, and the edge, bounce and begin/end events.
#include "engine/ui/layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;
    /// Finger travel (design units) after which a touch that began on a child becomes a drag.
    static constexpr float CHILD_FOCUS_CANCEL_OFFSET = 5;

    static ScrollView* create();
    ScrollView();
    ~ScrollView() override;
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    Layout* getInnerContainer() const { return _inner; }
    /// At least the view's own size.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    // ---- scrolling -----------------------------------------------------------------------------------
    void jumpToRight();
    /// 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    /// Over timeInSec seconds; attenuated slows down towards the end.
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);
    void stopScroll();
    bool isAutoScrolling() const { return _autoScrolling; }
    bool isScrolling() const { return _dragging; }

    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    /// Scroll bars are not drawn; the flag is kept for layouts that set it.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }

    // ---- children go to the inner container ----------------------------------------------------------
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    void setContentSize(const Size& size) override;
    void update(float dt) override;
    void onEnter() override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    std::string getWidgetType() const override { return "ScrollView"; }

    /// Called by the inner container when its position changes.
    void onInnerPositionChanged();

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void handlePress(Touch* touch);
    void handleMove(Touch* touch);
    void handleRelease();
    /// Moves the container by a delta, limited to the range unless bouncing is on (then slowed beyond it).
    void moveInner(Vec2 delta, bool dragging);
    void setInnerPositionClamped(Vec2 position);
    void startAutoScroll(Vec2 destination, float time, bool attenuated);
    void startBounceBackIfNeeded();
    Vec2 minPosition() const;
    Vec2 clampToRange(Vec2 p) const;
    Vec2 axisMask() const;
    void report(EventType type);
    void reportEdges(Vec2 before, Vec2 after);

    Layout* _inner = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _inertiaEnabled = true;
    bool _bounceEnabled = false;
    bool _scrollBarEnabled = true;
    ccScrollViewCallback _eventCallback;

    bool _touchDown = false;
    bool _dragging = false;
    Vec2 _touchStart;
    Vec2 _velocity; // design units per second, from the last moves
    float _sinceLastMove = 0;
    bool _inertia = false;

    bool _autoScrolling = false;
    Vec2 _autoStart, _autoTarget;
    float _autoTime = 0, _autoElapsed = 0;
    bool _autoAttenuated = false;
    bool _autoIsBounce = false;
};

} // namespace engine::ui
