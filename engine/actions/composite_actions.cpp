/*
 * Drives member actions from the progress or the steps of the composite that holds them. Interval
 * composites turn their own t into a local t for each member, while endless members have no such
 * fraction and receive raw dt through step. A member may stop or restart its composite from inside
 * its own update, so Sequence, Spawn and Repeat compare a run counter and check the target after
 * such calls before touching their progress again. Starting a composite resets that progress, and
 * stopping it stops the members still running.
 */
#include "engine/actions/composite_actions.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* TAG = "engine";

/// Copies the non-null members; a null anywhere but at the end is reported once.
std::vector<RefPtr<FiniteTimeAction>> collectMembers(const std::vector<FiniteTimeAction*>& actions,
                                                     const char* function) {
    std::vector<RefPtr<FiniteTimeAction>> members;
    for (size_t i = 0; i < actions.size(); ++i) {
        // For the list a, null, b, null only the null at index 1 is reported; the last one is
        // dropped silently.
        if (actions[i])
            members.emplace_back(actions[i]);
        else if (i + 1 < actions.size())
            logPrint(LogPriority::Warn, TAG, "%s: null action %zu left out", function, i);
    }
    return members;
}

// The returned pointers own nothing; the callers pass them straight to createWithVector, which
// retains them.
std::vector<FiniteTimeAction*> cloneMembers(const std::vector<RefPtr<FiniteTimeAction>>& members) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(members.size());
    for (auto& m : members)
        copies.push_back(m->clone());
    return copies;
}

/// The members played backwards, or an empty list (with a log line) when one of them cannot be.
bool reverseMembers(const std::vector<RefPtr<FiniteTimeAction>>& members, std::vector<FiniteTimeAction*>& out,
                    const char* function) {
    // The list keeps the members' order, and Sequence turns it round itself. On failure it may be
    // partly filled, so callers drop it.
    for (auto& m : members) {
        FiniteTimeAction* r = m->reverse();
        if (!r) {
            logPrint(LogPriority::Error, TAG, "%s: a member has no reverse", function);
            return false;
        }
        out.push_back(r);
    }
    return true;
}

} // namespace

// ---- Sequence --------------------------------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    s->_actions = collectMembers(actions, "Sequence::create");
    // The member count stands for no endless member, and no valid index can equal it.
    s->_endless = s->_actions.size();
    float total = 0;
    // Members of 1, 0.5 and 2 seconds get the starts 0, 1 and 1.5 and a total of 3.5. With an
    // endless member the total is the time before it, and the starts end with its own entry;
    // update never moves past that index.
    for (size_t i = 0; i < s->_actions.size(); ++i) {
        s->_starts.push_back(total);
        if (isEndlessAction(s->_actions[i].get())) {
            s->_endless = i; // the members after it are never reached
            break;
        }
        total += s->_actions[i]->getDuration();
    }
    s->initWithDuration(total);
    return pooled(s);
}

Sequence* Sequence::clone() const {
    return createWithVector(cloneMembers(_actions));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reverseMembers(_actions, reversed, "Sequence::reverse"))
        return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return createWithVector(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    // Members are not started here; update starts each one when its time comes.
    ++_run;
}

void Sequence::stop() {
    // Members before the current one were stopped as update passed them, and later ones have not
    // started, so at most one needs stopping.
    if (_current < _actions.size() && _currentStarted)
        _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!_target)
        return;
    const unsigned run = _run;
    const float now = t * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* member = _actions[_current].get();
        const float start = _starts[_current];
        // At t = 1 every remaining member is due, whatever rounding does to its start time.
        const bool reached = t >= 1 || start <= now;
        if (!reached)
            return;
        if (!_currentStarted) {
            member->startWithTarget(_target);
            _currentStarted = true;
            if (_current == _endless) {
                member->step(0); // its first tick; later steps drive it
                return;
            }
        }
        if (_current == _endless)
            return;
        const float d = member->getDuration();
        // The test on t sends a member to its exact end at t = 1 even when rounding puts its end
        // slightly after now.
        if (t < 1 && start + d > now) {
            member->update(d > 0 ? (now - start) / d : 1);
            return;
        }
        member->update(1);
        // After a restart the progress fields belong to the new run, so stopping the member or
        // advancing here would damage that run.
        if (_run != run || !_target)
            return; // the member stopped or restarted this sequence
        member->stop();
        _currentStarted = false;
        ++_current;
    }
}

void Sequence::step(float dt) {
    // Once the endless member runs, the sequence's own clock no longer matters and dt goes
    // straight to the member.
    if (isEndless() && _current == _endless && _currentStarted) {
        _actions[_current]->step(dt);
        return;
    }
    ActionInterval::step(dt);
}

bool Sequence::isDone() const {
    // The duration covers just the finite part before an endless member, so the base test alone
    // would end the sequence when that part is over.
    return !isEndless() && ActionInterval::isDone();
}

// ---- Spawn -----------------------------------------------------------------------------------------

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    s->_actions = collectMembers(actions, "Spawn::create");
    float longest = 0;
    for (auto& m : s->_actions) {
        // The flags are stored once, so the members' endlessness is not asked again while the
        // spawn runs.
        s->_endless.push_back(isEndlessAction(m.get()));
        longest = std::max(longest, m->getDuration());
    }
    s->_finished.assign(s->_actions.size(), false);
    s->initWithDuration(longest);
    return pooled(s);
}

Spawn* Spawn::clone() const {
    return createWithVector(cloneMembers(_actions));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reverseMembers(_actions, reversed, "Spawn::reverse"))
        return nullptr;
    return createWithVector(reversed);
}

bool Spawn::isEndless() const {
    return std::find(_endless.begin(), _endless.end(), true) != _endless.end();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Counted before the members start, so that a restart from inside one of them is noticed by
    // the loop below.
    ++_run;
    const unsigned run = _run;
    _finished.assign(_actions.size(), false);
    for (auto& m : _actions) {
        m->startWithTarget(target);
        if (_run != run)
            return;
    }
}

void Spawn::stop() {
    // A finished member was stopped by update already, and a second stop would break the rule of
    // one stop per run.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i])
            _actions[i]->stop();
    // With every member marked finished, neither a repeated stop nor a late step reaches them
    // again.
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!_target)
        return;
    const unsigned run = _run;
    const float now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i] || _endless[i])
            continue;
        FiniteTimeAction* member = _actions[i].get();
        const float d = member->getDuration();
        // In a spawn of 4 seconds at t = 0.5, a member of 1 second is past its end and gets 1, and
        // one of 4 seconds gets 0.5. A member of no length completes on the first update, without
        // a division by zero.
        const float local = (t >= 1 || d <= 0 || now >= d) ? 1.0f : now / d;
        member->update(local);
        // A restart has already cleared the finished flags for the new run; marking this member
        // now would make that run skip it.
        if (_run != run || !_target)
            return;
        if (local >= 1) {
            member->stop();
            _finished[i] = true;
        }
    }
}

void Spawn::step(float dt) {
    const unsigned run = _run;
    // The base step leads to update, which serves the finite members; the loop after it passes dt
    // to the endless ones. The run and the target are checked again before each of them, because
    // the step before may have ended or restarted the spawn.
    ActionInterval::step(dt);
    for (size_t i = 0; i < _actions.size() && _run == run && _target; ++i)
        if (_endless[i] && !_finished[i])
            _actions[i]->step(dt);
}

bool Spawn::isDone() const {
    return !isEndless() && ActionInterval::isDone();
}

// ---- Repeat ----------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logPrint(LogPriority::Error, TAG, "Repeat::create: null action");
        return nullptr;
    }
    auto* r = new Repeat();
    r->_inner = action;
    r->_times = times;
    // An action of 0.5 seconds repeated 4 times lasts 2 seconds. Zero times gives no duration, and
    // update then runs no round.
    r->initWithDuration(action->getDuration() * float(times));
    return pooled(r);
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    if (!r) {
        logPrint(LogPriority::Error, TAG, "Repeat::reverse: the action has no reverse");
        return nullptr;
    }
    return create(r, _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
    ++_run;
}

void Repeat::stop() {
    // Between rounds the action has already been stopped by update.
    if (_innerRunning)
        _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!_target)
        return;
    const unsigned run = _run;
    // The whole part counts finished rounds and the fraction is the position in the current one.
    // With 4 times and t = 0.6, rounds is 2.4: two rounds are completed and the third is updated
    // to about 0.4.
    const float rounds = t >= 1 ? float(_times) : t * float(_times);
    // The cap keeps the count within the number of rounds if the product rounds up to it.
    const unsigned whole = t >= 1 ? _times : std::min(_times, unsigned(rounds));
    // Rounds passed in one large step are each started, brought to 1 and stopped, so none is lost.
    while (_completed < whole) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->update(1);
        // A restart has set the completed count to zero; counting this round now would cost the
        // new run one.
        if (_run != run || !_target)
            return;
        _inner->stop();
        _innerRunning = false;
        ++_completed;
    }
    // At t = 1 all rounds are complete, and starting another would leave the action running past
    // the end.
    if (_completed < _times && t < 1) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->update(rounds - float(_completed));
    }
}

// ---- RepeatForever ---------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logPrint(LogPriority::Error, TAG, "RepeatForever::create: null action");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->_inner = action;
    // The length of one round, not of the whole; isDone ignores it.
    r->initWithDuration(action->getDuration());
    return pooled(r);
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _inner->reverse();
    if (!r) {
        logPrint(LogPriority::Error, TAG, "RepeatForever::reverse: the action has no reverse");
        return nullptr;
    }
    return create(r);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!_target)
        return;
    _firstTick = false;
    // The target is remembered to notice a stop or a change of node during the step, and the local
    // reference keeps the inner action alive through it.
    Node* target = _target;
    RefPtr<ActionInterval> inner = _inner;
    inner->step(dt);
    if (!inner->isDone() || _target != target)
        return;
    const float duration = inner->getDuration();
    // Read before the restart, since the new round begins its own clock.
    float overshoot = inner->getElapsed() - duration;
    inner->stop();
    inner->startWithTarget(target);
    if (duration <= 0)
        return; // the next round runs on the next step, so a round of no length runs once per step
    // The new round's first step marks its start, so a step of zero is spent on that before the
    // overshoot is added.
    inner->step(0);
    if (overshoot > 0) {
        // Rounds skipped by a long step are not replayed; the phase is kept.
        overshoot = std::fmod(overshoot, duration);
        inner->step(overshoot);
    }
}

// ---- Speed -----------------------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) {
        logPrint(LogPriority::Error, TAG, "Speed::create: null action");
        return nullptr;
    }
    auto* s = new Speed();
    s->_inner = action;
    s->_speed = speed;
    return pooled(s);
}

Speed* Speed::clone() const {
    return create(_inner->clone(), _speed);
}

Speed* Speed::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? create(r, _speed) : nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // A speed of 2 turns a step of 0.1 into 0.2, and a speed of 0 holds the action where it is. A
    // change through setSpeed counts from the next step.
    _inner->step(dt * _speed);
}

bool Speed::isDone() const {
    return _inner->isDone();
}

// ---- ReverseTime -----------------------------------------------------------------------------------

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    if (!action) {
        logPrint(LogPriority::Error, TAG, "ReverseTime::create: null action");
        return nullptr;
    }
    auto* r = new ReverseTime();
    r->_inner = action;
    r->initWithDuration(action->getDuration());
    return pooled(r);
}

ReverseTime* ReverseTime::clone() const {
    return create(_inner->clone());
}

ActionInterval* ReverseTime::reverse() const {
    // Reversing twice gives a plain forward copy. An action that is not an interval cannot be
    // returned as one, so it is wrapped twice, and 1 - (1 - t) leads back to t.
    if (auto* interval = dynamic_cast<ActionInterval*>(_inner.get()))
        return interval->clone();
    return ReverseTime::create(ReverseTime::create(_inner->clone()));
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ReverseTime::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float t) {
    // The inner action gets no steps of its own, just this mirrored progress: t = 0.25 shows its
    // state at 0.75.
    _inner->update(1 - t);
}

// ---- TargetedAction --------------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        logPrint(LogPriority::Error, TAG, "TargetedAction::create: null %s", target ? "action" : "node");
        return nullptr;
    }
    auto* a = new TargetedAction();
    a->_forcedTarget = target;
    a->_inner = action;
    a->initWithDuration(action->getDuration());
    return pooled(a);
}

TargetedAction* TargetedAction::clone() const {
    // The copy acts on the same fixed node, whichever node runs it.
    return create(_forcedTarget.get(), _inner->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    if (!r) {
        logPrint(LogPriority::Error, TAG, "TargetedAction::reverse: the action has no reverse");
        return nullptr;
    }
    return create(_forcedTarget.get(), r);
}

void TargetedAction::startWithTarget(Node* target) {
    // The base class keeps the node that runs this action, while the inner action sees the fixed
    // one. Stopping the outer action therefore stops the effect on the other node.
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(_forcedTarget.get());
}

void TargetedAction::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    _inner->update(t);
}

} // namespace engine
