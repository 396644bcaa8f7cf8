/*
 * Turns time steps into progress for interval actions and into a single update(1) for instant
 * ones, with each start resetting the state so an action can run again.
 */
#include "engine/actions/action_interval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    _elapsed = 0;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const {
    // Without the first-tick test a zero-duration action would count as done before its update(1).
    return !_firstTick && _elapsed >= _duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    // With duration 2, steps of 0.5, 0.5 and 5 give t = 0, 0.25 and 1.
    float t = _duration > 0 ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    update(t);
}

bool isEndlessAction(const FiniteTimeAction* action) {
    auto* interval = dynamic_cast<const ActionInterval*>(action);
    return interval && interval->isEndless();
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1);
}

} // namespace engine
