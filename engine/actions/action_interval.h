#pragma once
/// Bases of the timed actions. An interval action maps its elapsed time to a progress t in [0, 1] and
/// hands t to update(); an instant action has no duration and does its work in one update(1).
///
/// Time: the first step after start counts as time zero (the frame in which an action is first stepped
/// does not advance it), so an action run from any callback of a frame starts from the same instant.
/// A zero-duration interval completes on that first step with update(1). The last update of a completed
/// action is always exactly update(1), so every action lands exactly on its end values.
#include "engine/actions/action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    /// Seconds since the first step.
    float getElapsed() const { return _elapsed; }
    /// True for actions that never complete (a repeat for ever, or a composite holding one). The
    /// duration of such an action covers only its finite part; composites drive it by step(dt).
    virtual bool isEndless() const { return false; }

protected:
    /// Negative durations count as zero.
    bool initWithDuration(float duration);

    float _elapsed = 0;
    bool _firstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool _done = false;
};

/// True when the action is an interval action that never completes.
bool isEndlessAction(const FiniteTimeAction* action);

/// Blends a start and an end value: exactly `from` at t = 0 and exactly `to` at t = 1, where
/// a + (b - a) * t may miss b by a rounding step. Eased progress may leave [0, 1] in between.
inline float mixExact(float from, float to, float t) {
    if (t == 1)
        return to;
    if (t == 0)
        return from;
    return from + (to - from) * t;
}

} // namespace engine
