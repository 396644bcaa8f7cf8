#pragma once
/// Easing: an interval action played along a curve of its progress. Every curve starts exactly at 0 and
/// ends exactly at 1, so an eased action still lands on its end value; back and elastic curves overshoot
/// in between. One wrapper class and a table of curves; the named classes only pick a curve.
#include "engine/actions/action_interval.h"
#include "engine/core/ref.h"

namespace engine {

enum class EaseCurve {
    In,
    Out,
    InOut, // power `param` (rate)
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut, // `param` is the period
    BounceIn,
    BounceOut,
    BounceInOut,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
};

/// The curve's value at progress t in [0, 1]; exactly 0 at t = 0 and exactly 1 at t = 1.
float easeValue(EaseCurve curve, float param, float t);

class ActionEase : public ActionInterval {
public:
    /// Null when the action is null.
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float param = 0);

    ActionEase* clone() const override;
    /// The reversed action along the mirrored curve (in for out); null when the action has no reverse.
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseCurve getCurve() const { return _curve; }
    float getParam() const { return _param; }
    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
    EaseCurve _curve = EaseCurve::In;
    float _param = 0;
};

/// Named forms, for readable call sites: EaseOut::create(move, 0.6f), EaseElasticOut::create(scale, 0.3f).
#define ENGINE_EASE_WITH_PARAM(Name, Curve, Default)                                                         \
    struct Name {                                                                                            \
        static ActionEase* create(ActionInterval* action, float param = Default) {                           \
            return ActionEase::create(action, EaseCurve::Curve, param);                                      \
        }                                                                                                    \
    };
#define ENGINE_EASE(Name, Curve)                                                                             \
    struct Name {                                                                                            \
        static ActionEase* create(ActionInterval* action) {                                                  \
            return ActionEase::create(action, EaseCurve::Curve);                                             \
        }                                                                                                    \
    };

ENGINE_EASE_WITH_PARAM(EaseIn, In, 2.0f)
ENGINE_EASE_WITH_PARAM(EaseOut, Out, 2.0f)
ENGINE_EASE_WITH_PARAM(EaseInOut, InOut, 2.0f)
ENGINE_EASE(EaseSineIn, SineIn)
ENGINE_EASE(EaseSineOut, SineOut)
ENGINE_EASE(EaseSineInOut, SineInOut)
ENGINE_EASE(EaseExponentialIn, ExponentialIn)
ENGINE_EASE(EaseExponentialOut, ExponentialOut)
ENGINE_EASE(EaseExponentialInOut, ExponentialInOut)
ENGINE_EASE(EaseBackIn, BackIn)
ENGINE_EASE(EaseBackOut, BackOut)
ENGINE_EASE(EaseBackInOut, BackInOut)
ENGINE_EASE_WITH_PARAM(EaseElasticIn, ElasticIn, 0.3f)
ENGINE_EASE_WITH_PARAM(EaseElasticOut, ElasticOut, 0.3f)
ENGINE_EASE_WITH_PARAM(EaseElasticInOut, ElasticInOut, 0.3f)
ENGINE_EASE(EaseBounceIn, BounceIn)
ENGINE_EASE(EaseBounceOut, BounceOut)
ENGINE_EASE(EaseBounceInOut, BounceInOut)
ENGINE_EASE(EaseQuadraticActionIn, QuadraticIn)
ENGINE_EASE(EaseQuadraticActionOut, QuadraticOut)
ENGINE_EASE(EaseQuadraticActionInOut, QuadraticInOut)
ENGINE_EASE(EaseCubicActionIn, CubicIn)
ENGINE_EASE(EaseCubicActionOut, CubicOut)
ENGINE_EASE(EaseCubicActionInOut, CubicInOut)

#undef ENGINE_EASE
#undef ENGINE_EASE_WITH_PARAM

} // namespace engine
