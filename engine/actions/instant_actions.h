#pragma once
/// Actions that act at once: place, show, hide, toggle, flip a sprite, call a function, leave the parent.
/// Inside a sequence they run at their point in time; run alone they act on their first step.
#include "engine/actions/action_interval.h"
#include "engine/core/types.h"

#include <functional>

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    Place* reverse() const override;
    void update(float t) override;

private:
    Vec2 _position;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;
};

/// Sets a sprite's horizontal flip; does nothing on other nodes.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    FlipX* clone() const override;
    FlipX* reverse() const override;
    void update(float t) override;

private:
    bool _flipped = false;
};

/// Sets a sprite's vertical flip; does nothing on other nodes.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    FlipY* clone() const override;
    FlipY* reverse() const override;
    void update(float t) override;

private:
    bool _flipped = false;
};

/// Calls a function once. The function is copied by clone; an empty function is allowed and does nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    std::function<void()> _function;
};

/// Calls a function with the target node once.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

/// Removes the target from its parent, by default with clean-up (which stops the node's actions: the
/// sequence that holds this action still finishes the step it is in, so instant actions after it at the
/// same point in time still run).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

private:
    bool _cleanup = true;
};

} // namespace engine
