#include "engine/actions/interval_actions.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* TAG = "engine";

Vec2 mixPoint(Vec2 from, Vec2 to, float t) {
    return {mixExact(from.x, to.x, t), mixExact(from.y, to.y, t)};
}

float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

Vec2 bezierAt(const BezierConfig& c, Vec2 origin, float t) {
    return {bezierAt(origin.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
            bezierAt(origin.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)};
}

uint8_t toChannel(float v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

uint8_t mixChannel(uint8_t from, uint8_t to, float t) {
    return toChannel(mixExact(float(from), float(to), t));
}

/// Reports a missing backwards form; null.
template <class T> T* noReverse(const char* function) {
    logPrint(LogPriority::Error, TAG, "%s: this action has no reverse", function);
    return nullptr;
}

} // namespace

// ---- paths -----------------------------------------------------------------------------------------

void PathAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
    _drift = Vec2();
}

void PathAction::update(float t) {
    if (!_target)
        return;
    _drift += _target->getPosition() - _previous;
    // Adding a zero drift keeps the path's own end value exact.
    Vec2 p = placeAt(t) + _drift;
    _target->setPosition(p);
    _previous = p;
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->_delta = delta;
    return pooled(a);
}
MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}
MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}
Vec2 MoveBy::placeAt(float t) const {
    return t == 1 ? _start + _delta : _start + _delta * t;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->_end = position;
    return pooled(a);
}
MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}
MoveTo* MoveTo::reverse() const {
    return noReverse<MoveTo>("MoveTo::reverse");
}
Vec2 MoveTo::placeAt(float t) const {
    return mixPoint(_start, _end, t);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->_delta = delta;
    a->_height = height;
    a->_jumps = std::max(0, jumps);
    return pooled(a);
}
JumpBy* JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}
JumpBy* JumpBy::reverse() const {
    return create(_duration, -_delta, _height, _jumps);
}

float JumpBy::hopAt(float t) const {
    if (t == 1)
        return 0;
    float frac = std::fmod(t * float(_jumps), 1.0f);
    return _height * 4 * frac * (1 - frac);
}

Vec2 JumpBy::placeAt(float t) const {
    Vec2 line = t == 1 ? _start + _delta : _start + _delta * t;
    return line + Vec2(0, hopAt(t));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->_end = position;
    a->_height = height;
    a->_jumps = std::max(0, jumps);
    return pooled(a);
}
JumpTo* JumpTo::clone() const {
    return create(_duration, _end, _height, _jumps);
}
JumpTo* JumpTo::reverse() const {
    return noReverse<JumpTo>("JumpTo::reverse");
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _end - _start;
}

Vec2 JumpTo::placeAt(float t) const {
    return mixPoint(_start, _end, t) + Vec2(0, hopAt(t));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    a->initWithDuration(duration);
    a->_config = config;
    return pooled(a);
}
BezierBy* BezierBy::clone() const {
    return create(_duration, _config);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: the control points swap and are measured from the end.
    BezierConfig r;
    r.endPosition = -_config.endPosition;
    r.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    r.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return create(_duration, r);
}

Vec2 BezierBy::placeAt(float t) const {
    return _start + bezierAt(_config, Vec2(), t);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->initWithDuration(duration);
    a->_config = config;
    return pooled(a);
}
BezierTo* BezierTo::clone() const {
    return create(_duration, _config);
}
BezierTo* BezierTo::reverse() const {
    return noReverse<BezierTo>("BezierTo::reverse");
}
Vec2 BezierTo::placeAt(float t) const {
    return t == 1 ? _config.endPosition : bezierAt(_config, _start, t);
}

// ---- scale, rotation, skew -------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->_endX = scaleX;
    a->_endY = scaleY;
    return pooled(a);
}
ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}
ScaleTo* ScaleTo::reverse() const {
    return noReverse<ScaleTo>("ScaleTo::reverse");
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target)
        return;
    _target->setScaleX(mixExact(_startX, _endX, t));
    _target->setScaleY(mixExact(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->_factorX = factorX;
    a->_factorY = factorY;
    return pooled(a);
}
ScaleBy* ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    if (_factorX == 0 || _factorY == 0)
        return noReverse<ScaleBy>("ScaleBy::reverse");
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->_end = degrees;
    return pooled(a);
}
RotateTo* RotateTo::clone() const {
    return create(_duration, _end);
}
RotateTo* RotateTo::reverse() const {
    return noReverse<RotateTo>("RotateTo::reverse");
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns do not show, so the start is taken within one turn and the turn within half a turn.
    _start = std::fmod(target->getRotation(), 360.0f);
    _turn = std::fmod(_end - _start, 360.0f);
    if (_turn > 180)
        _turn -= 360;
    else if (_turn < -180)
        _turn += 360;
}

void RotateTo::update(float t) {
    if (_target)
        _target->setRotation(t == 1 ? _end : _start + _turn * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->_angle = degrees;
    return pooled(a);
}
RotateBy* RotateBy::clone() const {
    return create(_duration, _angle);
}
RotateBy* RotateBy::reverse() const {
    return create(_duration, -_angle);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target)
        _target->setRotation(t == 1 ? _start + _angle : _start + _angle * t);
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    auto* a = new SkewTo();
    a->initWithDuration(duration);
    a->_endX = skewX;
    a->_endY = skewY;
    return pooled(a);
}
SkewTo* SkewTo::clone() const {
    return create(_duration, _endX, _endY);
}
SkewTo* SkewTo::reverse() const {
    return noReverse<SkewTo>("SkewTo::reverse");
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getSkewX();
    _startY = target->getSkewY();
}

void SkewTo::update(float t) {
    if (!_target)
        return;
    _target->setSkewX(mixExact(_startX, _endX, t));
    _target->setSkewY(mixExact(_startY, _endY, t));
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    auto* a = new SkewBy();
    a->initWithDuration(duration);
    a->_deltaX = deltaX;
    a->_deltaY = deltaY;
    return pooled(a);
}
SkewBy* SkewBy::clone() const {
    return create(_duration, _deltaX, _deltaY);
}
SkewBy* SkewBy::reverse() const {
    return create(_duration, -_deltaX, -_deltaY);
}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    _endX = _startX + _deltaX;
    _endY = _startY + _deltaY;
}

// ---- opacity and colour ----------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->_to = opacity;
    return pooled(a);
}
FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}
FadeTo* FadeTo::reverse() const {
    return noReverse<FadeTo>("FadeTo::reverse");
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target)
        _target->setOpacity(mixChannel(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    a->_to = 255;
    return pooled(a);
}
FadeIn* FadeIn::clone() const {
    return create(_duration);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->_to = 0;
    return pooled(a);
}
FadeOut* FadeOut::clone() const {
    return create(_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->_to = color;
    return pooled(a);
}
TintTo* TintTo::clone() const {
    return create(_duration, _to);
}
TintTo* TintTo::reverse() const {
    return noReverse<TintTo>("TintTo::reverse");
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (_target)
        _target->setColor(
            {mixChannel(_from.r, _to.r, t), mixChannel(_from.g, _to.g, t), mixChannel(_from.b, _to.b, t)});
}

TintBy* TintBy::create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    auto* a = new TintBy();
    a->initWithDuration(duration);
    a->_deltaR = deltaR;
    a->_deltaG = deltaG;
    a->_deltaB = deltaB;
    return pooled(a);
}
TintBy* TintBy::clone() const {
    return create(_duration, _deltaR, _deltaG, _deltaB);
}
TintBy* TintBy::reverse() const {
    return create(_duration, int16_t(-_deltaR), int16_t(-_deltaG), int16_t(-_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
    _to = {toChannel(float(_from.r + _deltaR)), toChannel(float(_from.g + _deltaG)),
           toChannel(float(_from.b + _deltaB))};
}

void TintBy::update(float t) {
    if (_target)
        _target->setColor(
            {mixChannel(_from.r, _to.r, t), mixChannel(_from.g, _to.g, t), mixChannel(_from.b, _to.b, t)});
}

// ---- visibility and waiting ------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    auto* a = new Blink();
    a->initWithDuration(duration);
    a->_times = std::max(1, times);
    return pooled(a);
}
Blink* Blink::clone() const {
    return create(_duration, _times);
}
Blink* Blink::reverse() const {
    return clone();
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!_target)
        return;
    if (t >= 1) {
        _target->setVisible(_originalVisible);
        return;
    }
    float slice = 1.0f / float(_times);
    float within = std::fmod(t, slice);
    _target->setVisible(within > slice / 2 ? _originalVisible : !_originalVisible);
}

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return pooled(a);
}
DelayTime* DelayTime::clone() const {
    return create(_duration);
}
DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

} // namespace engine
