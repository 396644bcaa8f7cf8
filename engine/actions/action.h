#pragma once
/// Actions change a node over time. The action manager retains each running action and steps it every
/// frame while its target runs; the target pointer borrows (the manager drops a node's actions when the
/// node is cleaned up). Stopping an action freezes the target's values where they are.
#include "engine/core/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh copy that has not started.
    virtual Action* clone() const = 0;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    /// Ends the action without completing it; end callbacks inside it do not run.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt);
    /// Sets progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

/// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override = 0;
    /// The action played backwards; null where that is meaningless.
    virtual FiniteTimeAction* reverse() const = 0;

protected:
    float _duration = 0;
};

} // namespace engine
