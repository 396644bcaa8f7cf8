#pragma once
/// Actions made of actions: one after another (Sequence), side by side (Spawn), a number of times
/// (Repeat), for ever (RepeatForever), at another pace (Speed), backwards (ReverseTime) and on another
/// node (TargetedAction). A composite retains its members; members are clones only where clone() asks.
///
/// A composite never skips a member: however large the step, every member it passes is started, brought
/// to update(1) and stopped exactly once, in order. Taking a composite off its node from inside one of
/// its members (a callback, RemoveSelf) does not cut the running update short: the members due at that
/// point in time still run. Restarting or stopping the composite itself from inside does.
///
/// Endless members (a repeat for ever): a spawn holding one starts it with the others and keeps stepping
/// it after the others have finished; a sequence reaching one keeps stepping it and never goes further.
/// Either composite is then endless itself.
#include "engine/actions/action_interval.h"
#include "engine/core/ref.h"

#include <initializer_list>
#include <type_traits>
#include <vector>

namespace engine {

class Node;

class Sequence : public ActionInterval {
public:
    /// Null members are left out (a trailing null, as some callers write, is harmless).
    template <class... Actions> static Sequence* create(Actions... actions) {
        static_assert((std::is_convertible_v<Actions, FiniteTimeAction*> && ...), "Sequence takes actions");
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    /// The members reversed, in reverse order; null when a member has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    /// Progress only moves forward within one run.
    void update(float t) override;
    void step(float dt) override;
    bool isDone() const override;
    bool isEndless() const override { return _endless < _actions.size(); }

    size_t getActionCount() const { return _actions.size(); }

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<float> _starts; // of each member, in seconds from the start of the sequence
    size_t _endless = 0;        // index of the first endless member; the member count when none
    size_t _current = 0;        // the first member not yet finished
    bool _currentStarted = false;
    unsigned _run = 0; // counts starts, so that an update notices a restart from inside a member
};

class Spawn : public ActionInterval {
public:
    template <class... Actions> static Spawn* create(Actions... actions) {
        static_assert((std::is_convertible_v<Actions, FiniteTimeAction*> && ...), "Spawn takes actions");
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    /// The spawn lasts as long as its longest member. Null members are left out.
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void step(float dt) override;
    bool isDone() const override;
    bool isEndless() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
    std::vector<bool> _endless;
    unsigned _run = 0;
};

/// Runs an action `times` times in a row; the whole lasts times × its duration.
class Repeat : public ActionInterval {
public:
    /// Null when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _innerRunning = false;
    unsigned _run = 0;
};

/// Restarts an interval action whenever it completes, carrying the overshoot into the next round; it is
/// never done. A round of zero duration runs once per step.
class RepeatForever : public ActionInterval {
public:
    /// Null when the action is null.
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }
    bool isEndless() const override { return true; }

    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
};

/// Plays an interval action at a multiple of the normal pace; done when the action is.
class Speed : public Action {
public:
    /// Null when the action is null.
    static Speed* create(ActionInterval* action, float speed);
    Speed* clone() const override;
    Speed* reverse() const;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
    float _speed = 1;
};

/// Plays an action from its end to its start (for actions whose update is a function of t alone).
class ReverseTime : public ActionInterval {
public:
    /// Null when the action is null.
    static ReverseTime* create(FiniteTimeAction* action);
    ReverseTime* clone() const override;
    /// The action itself, forwards.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> _inner;
};

/// Runs an action on a fixed node instead of the node that runs this action; retains that node.
class TargetedAction : public ActionInterval {
public:
    /// Null when the node or the action is null.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Node* getForcedTarget() const { return _forcedTarget.get(); }

private:
    RefPtr<Node> _forcedTarget;
    RefPtr<FiniteTimeAction> _inner;
};

} // namespace engine
