#pragma once
/// A draggable picture for gestures that circle a point: the picture follows the finger, and while its
/// tip (half the picture's height below the touch) moves round a centre point, inside a ring, in the
/// chosen direction, every accepted step of the circle reports a fixed amount of progress. On release the
/// picture glides back to where it started. It listens to touches itself; all points are world points.
#include "engine/core/ref.h"
#include "engine/scene/sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Texture2D;
class Touch;
} // namespace engine

class AroundTool : public engine::Sprite {
public:
    using CircleCallback = std::function<void(engine::Ref*, float)>;
    static constexpr float GLIDE_SPEED = 1920; // points per second
    static constexpr int NO_Z_ORDER = -1;

    static AroundTool* create(const std::string& picture);
    static AroundTool* create(engine::Texture2D* texture);
    ~AroundTool() override;

    virtual bool init(engine::Texture2D* texture);
    virtual void setTouchEnable(bool enable);
    virtual CircleCallback getCircleCallback() const { return circleCallback; }
    virtual void setCircleCallback(CircleCallback callback) { circleCallback = std::move(callback); }
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchcancel(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;
    void update(float) override {}

    void setOriginalPosition(const engine::Vec2& p) { originalPosition = p; }
    const engine::Vec2& getOriginalPosition() const { return originalPosition; }
    void setAroundCenterPoint(const engine::Vec2& p) { aroundCenterPoint = p; }
    /// Which turning direction counts; clockwise (on screen, y up) by default.
    void setClockwise(bool clockwise) { isClockwise = clockwise; }
    bool getClockwise() const { return isClockwise; }
    void resetItemStatus();

private:
    engine::Vec2 tipOf(engine::Touch* touch) const;

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    engine::Vec2 originalPosition;
    int savedZOrder = NO_Z_ORDER;
    CircleCallback circleCallback;
    bool isClockwise = true;
    float ringRadius = 50;
    float ringMargin = 10;
    float turnSpeed = 500;
    engine::Vec2 aroundCenterPoint; // z is always 0
    bool isTouching = false;
    engine::Vec2 lastPoint;
    float minStepLength = 12.5f;
    std::vector<engine::Vec2> steps;
};
