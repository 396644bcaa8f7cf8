/*
 * Turns touches on a sprite into progress along a circle. setTouchEnable wires one listener to the
 * touch handlers: touchBegan claims a hit and raises the picture, touchMoved drags it and judges
 * the path of its tip, and the end or cancelling of the touch sends it home through
 * resetItemStatus. The handlers share the saved draw order, a reference tip point and the list of
 * recent steps. onEnter has to run before a touch, because it records the home position.
 */
#include "Component/runtimeLibs/tool_core/AroundTool.h"

#include "engine/actions/actions.h"
#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

#include <climits>

using namespace engine;

namespace {
constexpr float STEP_SECONDS = 0.02f; // one accepted step reports turnSpeed x this
constexpr int RAISED_Z = INT_MAX;
} // namespace

AroundTool* AroundTool::create(const std::string& picture) {
    return create(TextureCache::getInstance().addImage(picture));
}

AroundTool* AroundTool::create(Texture2D* texture) {
    return engine::initAutoreleased(new AroundTool(), texture);
}

AroundTool::~AroundTool() {
    // The listener's callbacks capture this, so they must be unhooked before the object goes.
    setTouchEnable(false);
}

bool AroundTool::init(Texture2D* texture) {
    if (!texture || !initWithTexture(texture))
        return false;
    setTouchEnable(true);
    return true;
}

void AroundTool::setTouchEnable(bool enable) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Removing first keeps repeated enabling from stacking listeners, which would handle each
    // touch twice.
    dispatcher->removeEventListenersForTarget(this);
    touchListener.reset();
    if (!enable)
        return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { touchcancel(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
}

void AroundTool::onEnter() {
    Sprite::onEnter();
    // Overwrites an earlier setOriginalPosition, so a different home must be set after the node
    // has entered the scene.
    originalPosition = getPosition();
    minStepLength = ringRadius / 4;
}

void AroundTool::onExit() {
    Sprite::onExit();
}

Vec2 AroundTool::tipOf(Touch* touch) const {
    Vec2 p = touch->getLocation();
    return Vec2(p.x, p.y - getContentSize().height / 2);
}

bool AroundTool::touchBegan(Touch* touch, Event* event) {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible())
            return false;
    Rect box = getBoundingBox();
    if (getParent())
        box.origin = getParent()->convertToWorldSpace(box.origin); // the corner only; the size stays
    if (!box.containsPoint(touch->getLocation()))
        return false;
    // Remembered only on a hit, so a missed touch cannot leave a stale order to restore later.
    if (savedZOrder == NO_Z_ORDER)
        savedZOrder = getLocalZOrder();
    if (getParent())
        getParent()->reorderChild(this, RAISED_Z);
    if (event)
        event->stopPropagation();
    isTouching = true;
    lastPoint = tipOf(touch);
    return true;
}

void AroundTool::touchMoved(Touch* touch, Event*) {
    setPosition(getPosition() + touch->getDelta());
    if (!isTouching)
        return;
    Vec2 tip = tipOf(touch);
    float d = tip.distance(aroundCenterPoint);
    // With the default ring the tip must be more than 10 and less than 60 points from the centre;
    // leaving it discards the steps gathered.
    if (!(d > ringMargin && d < ringRadius + ringMargin)) {
        steps.clear();
        return;
    }
    Vec2 v = tip - lastPoint;
    if (!(v.lengthSquared() > minStepLength * minStepLength))
        return;
    steps.push_back(v);
    if (steps.size() < 2)
        return;
    Vec2 a = steps[steps.size() - 1];
    Vec2 b = steps[steps.size() - 2];
    // A turn of 90 degrees or more between two steps counts as doubling back, not circling.
    if (a.dot(b) <= 0) {
        steps.clear();
        return;
    }
    // Cross product of the newest step and the one before; positive means a clockwise turn with y
    // up. Going up (0, 13) and then right (13, 13) gives 13 * 13 - 13 * 0 = 169.
    float z = a.x * b.y - a.y * b.x;
    bool accepted = (z > 0 && isClockwise) || (z < 0 && !isClockwise);
    if (!accepted) {
        steps.clear();
        return;
    }
    float delta = (isClockwise ? 1.0f : -1.0f) * turnSpeed * STEP_SECONDS;
    if (circleCallback)
        circleCallback(this, delta);
    lastPoint = tip;
}

void AroundTool::touchEnded(Touch*, Event*) {
    isTouching = false;
    resetItemStatus();
}

void AroundTool::touchcancel(Touch* touch, Event* event) {
    touchEnded(touch, event);
}

void AroundTool::resetItemStatus() {
    // Constant speed: 960 points from home takes half a second. The draw order returns only after
    // the glide, so the picture stays on top meanwhile.
    float seconds = getPosition().distance(originalPosition) / GLIDE_SPEED;
    runAction(Sequence::create(
        Spawn::create(MoveTo::create(seconds, originalPosition), ScaleTo::create(seconds, 1.0f)),
        CallFunc::create([this] {
            if (getParent() && savedZOrder != NO_Z_ORDER)
                getParent()->reorderChild(this, savedZOrder);
            savedZOrder = NO_Z_ORDER;
        })));
}
