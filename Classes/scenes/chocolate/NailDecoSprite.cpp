/*
 * Turns one or two held touches into dragging, or into scaling and turning. touchBegan collects
 * the fingers in _touches, and their number decides what touchMoved does: one moves the sticker,
 * two are compared with the values stored by takeBaseline. The touch handlers and the destructor
 * keep isHasDecoSelect in step with _touches, since that one flag blocks a first finger on the
 * other stickers. After the last finger lifts, touchEnded frees the hold before it calls the
 * owner.
 */
#include "scenes/chocolate/NailDecoSprite.h"

#include "engine/core/log.h"
#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"
#include "scenes/chocolate/SpriteTouches.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr float HIGHLIGHT_Z = 1.0f;
constexpr uint8_t HIGHLIGHT_OPACITY = 60;

// In radians from -pi to pi, counter-clockwise from the x axis: (0, 1) gives about 1.57.
float angleOf(engine::Vec2 v) {
    return std::atan2(v.y, v.x);
}

// The sticker's trace lines go out at debug priority under the name of the step that writes them.
constexpr engine::LogPriority TRACE = engine::LogPriority::Debug;
} // namespace

bool NailDecoSprite::isHasDecoSelect = false;

NailDecoSprite* NailDecoSprite::create(const std::string& file) {
    auto* sticker = new NailDecoSprite();
    if (sticker->init(file)) {
        sticker->autorelease();
        return sticker;
    }
    delete sticker;
    engine::log("NailDecoSprite::create: cannot load %s", file.c_str());
    return nullptr;
}

NailDecoSprite::~NailDecoSprite() {
    // A sticker that dies in the hand never sees that touch end; it gives the hold back so that the
    // other stickers can still be taken.
    if (!_touches.empty())
        isHasDecoSelect = false;
    _touches.clear();
    // The listener's lambdas hold a bare pointer to this sticker, so they have to be gone before
    // it is.
    setTouchEnable(false);
    deleteCallback = nullptr;
}

bool NailDecoSprite::init(const std::string& file) {
    if (!engine::FileUtils::getInstance().isFileExist(file) || !initWithFile(file))
        return false;
    initData(file);
    return true;
}

void NailDecoSprite::initData(const std::string& file) {
    _highlight = engine::Sprite::create(file);
    if (!_highlight)
        return;
    const engine::Size size = getContentSize();
    _highlight->setPosition(size.width / 2, size.height / 2);
    addChild(_highlight);
    _highlight->setGlobalZOrder(HIGHLIGHT_Z);
    _highlight->setOpacity(HIGHLIGHT_OPACITY);
    _highlight->setVisible(false);
}

void NailDecoSprite::setTouchEnable(bool enable) {
    _listener = sprite_touches::relisten(this, enable);
}

void NailDecoSprite::onEnter() {
    engine::Sprite::onEnter();
}

void NailDecoSprite::onExit() {
    engine::Sprite::onExit();
}

engine::Rect NailDecoSprite::worldBox() const {
    return sprite_touches::worldBoxOf(this);
}

void NailDecoSprite::takeBaseline() {
    // Needs two held touches. Pinch steps are measured from these values, not from the step
    // before, so rounding does not pile up.
    const engine::Vec2 a = _touches[0]->getLocation();
    const engine::Vec2 b = _touches[1]->getLocation();
    _startDistance = a.distance(b);
    _startScale = getScale();
    _startRotation = getRotation();
    _startAngle = angleOf(b - a);
}

bool NailDecoSprite::touchBegan(engine::Touch* touch, engine::Event* event) {
    for (engine::Node* node = getParent(); node; node = node->getParent())
        if (!node->isVisible())
            return false;
    const engine::Vec2 self = getPosition();
    engine::log("selfPos====>Vec2(%f,%f)", self.x, self.y);
    auto* touchEvent = dynamic_cast<engine::EventTouch*>(event);
    engine::logPrint(TRACE, "touchBegan", "pEventTouch->getTouches().size()%lu",
                     static_cast<unsigned long>(touchEvent ? touchEvent->getTouches().size() : 0));
    engine::logPrint(TRACE, "touchBegan", "touch point count %ld", static_cast<long>(_touches.size()));
    bool accepted = false;
    if (_touches.empty()) {
        if (worldBox().containsPoint(touch->getLocation()) && !isHasDecoSelect) {
            isHasDecoSelect = true;
            _touches.push_back(touch);
            // The same z-order again: this moves the sticker in front of siblings that share it.
            if (engine::Node* parent = getParent())
                parent->reorderChild(this, getLocalZOrder());
            if (_highlight)
                _highlight->setVisible(true);
            if (event)
                event->stopPropagation();
            accepted = true;
        }
    } else if (_touches.size() == 1) {
        // The second finger may land anywhere, even off the sticker, so a sticker too small for
        // two fingertips can still be pinched.
        if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
            _touches.push_back(touch);
        accepted = true;
    }
    // A third finger is refused but also passes here; the baseline is then retaken from the same
    // two fingers at the present scale and rotation, so the sticker does not jump.
    if (_touches.size() == 2)
        takeBaseline();
    engine::logPrint(TRACE, "touchBegan", "return valeue %d", accepted ? 1 : 0);
    return accepted;
}

void NailDecoSprite::touchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    const engine::Vec2 before = getPosition();
    engine::log("beforePos=====>Vec2(%f,%f)", before.x, before.y);
    if (_touches.size() == 1) {
        // The delta is relative, so when one finger of a pinch lifts, the other drags on from the
        // present place without a jump.
        setPosition(before + touch->getDelta());
        const engine::Vec2 after = getPosition();
        engine::log("afterPos=====>Vec2(%f,%f)", after.x, after.y);
    } else if (_touches.size() == 2) {
        const engine::Vec2 a = _touches[0]->getLocation();
        const engine::Vec2 b = _touches[1]->getLocation();
        // Two fingers that landed on one point give no distance to compare with: the pinch then only
        // turns the sticker until a new baseline is taken.
        if (_startDistance > 0) {
            // Fingers 100 apart at scale 0.5 and now 200 apart give 1.0; at 300 apart the result
            // 1.5 is cut to the default maximum of 1.2.
            const float s = _startScale * a.distance(b) / _startDistance;
            setScale(std::min(_maxScale, std::max(_minScale, s)));
        }
        const float angle = angleOf(b - a);
        engine::logPrint(TRACE, "touchMoved", "%f,%f,%f", _startRotation, angle * DEGREES_PER_RADIAN,
                         _startAngle);
        // Node rotation grows clockwise and atan2 counter-clockwise, hence the minus: from 10
        // degrees, a quarter turn counter-clockwise gives 10 - 90 = -80. Crossing the 180 degree
        // line shifts the result by 360, which looks the same.
        setRotation(_startRotation - angle * DEGREES_PER_RADIAN + _startAngle * DEGREES_PER_RADIAN);
    }
}

void NailDecoSprite::releaseHold() {
    isHasDecoSelect = false;
    if (_highlight)
        _highlight->setVisible(false);
}

void NailDecoSprite::touchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    _touches.erase(std::remove(_touches.begin(), _touches.end(), touch), _touches.end());
    if (!_touches.empty())
        return;
    const engine::Rect box = worldBox();
    // Comes before the callback, which may lead to the sticker's destruction: the destructor gives
    // the flag back only while touches are held.
    releaseHold();
    if (!_activeRect.intersectsRect(box) && deleteCallback) {
        engine::RefPtr<NailDecoSprite> keep(this);
        auto callback = deleteCallback;
        callback(this);
    }
}

void NailDecoSprite::touchcancel(engine::Touch* touch, engine::Event* /*event*/) {
    // A cancelled touch does not reach deleteCallback, even when the sticker lies outside its
    // rectangle.
    _touches.erase(std::remove(_touches.begin(), _touches.end(), touch), _touches.end());
    if (_touches.empty())
        releaseHold();
}

engine::Rect NailDecoSprite::getViewRect() {
    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2());
    float sx = 1, sy = 1;
    for (engine::Node* node = this; node; node = node->getParent()) {
        sx *= node->getScaleX();
        sy *= node->getScaleY();
    }
    const engine::Size size = getContentSize();
    engine::Rect rect(origin.x, origin.y, size.width * std::fabs(sx), size.height * std::fabs(sy));
    // A mirrored picture extends to the left of its origin: width 100, sx -0.5 and origin 200
    // cover 150 to 200, so x becomes 150.
    if (sx < 0)
        rect.origin.x += size.width * sx;
    if (sy < 0)
        rect.origin.y += size.height * sy;
    const engine::Rect box = getBoundingBox();
    engine::logPrint(TRACE, "getViewRect", "%f,%f,%f,%f", box.origin.x, box.origin.y, box.size.width,
                     box.size.height);
    return rect;
}

void NailDecoSprite::achorMagic(const engine::Vec2& worldPoint) {
    // Has to come before setAnchorPoint, because a new anchor shifts the node's space under the
    // world point.
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    engine::logPrint(TRACE, "achorMagic", "%f,%f", local.x, local.y);
    const engine::Size size = getContentSize();
    // Anchors are fractions of the size: the point (25, 25) in a 100 x 50 picture gives (0.25,
    // 0.5). An empty size would divide by zero.
    if (size.width > 0 && size.height > 0)
        setAnchorPoint(engine::Vec2(local.x / size.width, local.y / size.height));
    if (engine::Node* parent = getParent())
        setPosition(parent->convertToNodeSpace(worldPoint));
}
