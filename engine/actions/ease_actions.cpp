#include "engine/actions/ease_actions.h"

#include "engine/core/log.h"

#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK_OVERSHOOT = 1.70158f; // about a tenth below the start for back-in
constexpr float BACK_INOUT_OVERSHOOT = 1.70158f * 1.525f;

float bounceOut(float t) {
    // Four parabolic arcs, each lower than the one before; the last ends at exactly 1.
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period) {
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * PI * 2 / period) + 1;
}

float curveValue(EaseCurve curve, float p, float t) {
    switch (curve) {
    case EaseCurve::In:
        return std::pow(t, p);
    case EaseCurve::Out:
        return std::pow(t, 1 / p);
    case EaseCurve::InOut:
        t *= 2;
        return t < 1 ? 0.5f * std::pow(t, p) : 1 - 0.5f * std::pow(2 - t, p);
    case EaseCurve::SineIn:
        return 1 - std::cos(t * PI / 2);
    case EaseCurve::SineOut:
        return std::sin(t * PI / 2);
    case EaseCurve::SineInOut:
        return -0.5f * (std::cos(PI * t) - 1);
    case EaseCurve::ExponentialIn:
        return std::pow(2.0f, 10 * (t - 1)) - 0.001f;
    case EaseCurve::ExponentialOut:
        return 1 - std::pow(2.0f, -10 * t);
    case EaseCurve::ExponentialInOut:
        t *= 2;
        return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
    case EaseCurve::BackIn:
        return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
    case EaseCurve::BackOut:
        t -= 1;
        return t * t * ((BACK_OVERSHOOT + 1) * t + BACK_OVERSHOOT) + 1;
    case EaseCurve::BackInOut:
        t *= 2;
        if (t < 1)
            return t * t * ((BACK_INOUT_OVERSHOOT + 1) * t - BACK_INOUT_OVERSHOOT) / 2;
        t -= 2;
        return t * t * ((BACK_INOUT_OVERSHOOT + 1) * t + BACK_INOUT_OVERSHOOT) / 2 + 1;
    case EaseCurve::ElasticIn:
        return 1 - elasticOut(1 - t, p);
    case EaseCurve::ElasticOut:
        return elasticOut(t, p);
    case EaseCurve::ElasticInOut:
        t *= 2;
        return t < 1 ? 0.5f * (1 - elasticOut(1 - t, p)) : 0.5f * elasticOut(t - 1, p) + 0.5f;
    case EaseCurve::BounceIn:
        return 1 - bounceOut(1 - t);
    case EaseCurve::BounceOut:
        return bounceOut(t);
    case EaseCurve::BounceInOut:
        return t < 0.5f ? 0.5f * (1 - bounceOut(1 - 2 * t)) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
    case EaseCurve::QuadraticIn:
        return t * t;
    case EaseCurve::QuadraticOut:
        return -t * (t - 2);
    case EaseCurve::QuadraticInOut:
        t *= 2;
        if (t < 1)
            return 0.5f * t * t;
        t -= 1;
        return -0.5f * (t * (t - 2) - 1);
    case EaseCurve::CubicIn:
        return t * t * t;
    case EaseCurve::CubicOut:
        t -= 1;
        return t * t * t + 1;
    case EaseCurve::CubicInOut:
        t *= 2;
        if (t < 1)
            return 0.5f * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t + 2);
    }
    return t;
}

EaseCurve mirrored(EaseCurve c) {
    switch (c) {
    case EaseCurve::In:
        return EaseCurve::Out;
    case EaseCurve::Out:
        return EaseCurve::In;
    case EaseCurve::SineIn:
        return EaseCurve::SineOut;
    case EaseCurve::SineOut:
        return EaseCurve::SineIn;
    case EaseCurve::ExponentialIn:
        return EaseCurve::ExponentialOut;
    case EaseCurve::ExponentialOut:
        return EaseCurve::ExponentialIn;
    case EaseCurve::BackIn:
        return EaseCurve::BackOut;
    case EaseCurve::BackOut:
        return EaseCurve::BackIn;
    case EaseCurve::ElasticIn:
        return EaseCurve::ElasticOut;
    case EaseCurve::ElasticOut:
        return EaseCurve::ElasticIn;
    case EaseCurve::BounceIn:
        return EaseCurve::BounceOut;
    case EaseCurve::BounceOut:
        return EaseCurve::BounceIn;
    case EaseCurve::QuadraticIn:
        return EaseCurve::QuadraticOut;
    case EaseCurve::QuadraticOut:
        return EaseCurve::QuadraticIn;
    case EaseCurve::CubicIn:
        return EaseCurve::CubicOut;
    case EaseCurve::CubicOut:
        return EaseCurve::CubicIn;
    default:
        return c; // the in-out curves are their own mirror
    }
}

} // namespace

float easeValue(EaseCurve curve, float param, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return curveValue(curve, param, t);
}

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float param) {
    if (!action) {
        logPrint(LogPriority::Error, "engine", "ActionEase::create: null action");
        return nullptr;
    }
    auto* e = new ActionEase();
    e->_inner = action;
    e->_curve = curve;
    e->_param = param;
    e->initWithDuration(action->getDuration());
    e->autorelease();
    return e;
}

ActionEase* ActionEase::clone() const {
    return create(_inner->clone(), _curve, _param);
}

ActionEase* ActionEase::reverse() const {
    ActionInterval* r = _inner->reverse();
    if (!r) {
        logPrint(LogPriority::Error, "engine", "ActionEase::reverse: the action has no reverse");
        return nullptr;
    }
    return create(r, mirrored(_curve), _param);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    _inner->update(easeValue(_curve, _param, t));
}

} // namespace engine
