#pragma once
/// Listeners registered with the event dispatcher. A listener registered with a node follows the node:
/// it is paused while the node is not running and removed when the node is cleaned up. `create` returns
/// an autoreleased listener; the dispatcher retains what it registers.
#include "engine/core/ref.h"
#include "engine/input/event.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };
    Type getType() const { return _type; }
    void setEnabled(bool e) { _enabled = e; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    /// An autoreleased copy with the same callbacks and settings, not registered.
    virtual EventListener* clone() const = 0;

    // Book-keeping owned by the dispatcher.
    void setRegistered(bool r) { _registered = r; }
    void setAssociatedNode(Node* n) { _node = n; }
    void setFixedPriority(int p) { _fixedPriority = p; }
    bool isPaused() const { return _paused; }
    void setPaused(bool p) { _paused = p; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

/// One finger at a time. Only a listener whose onTouchBegan returned true gets that finger's moves and end.
/// When it swallows (read after onTouchBegan returns), listeners behind it do not see the touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    EventListener* clone() const override;

    void setSwallowTouches(bool s) { _swallow = s; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// Fingers this listener claimed and still follows (dispatcher book-keeping).
    std::vector<Touch*> claimedTouches;

private:
    bool _swallow = false;
};

/// Every finger of an event at once.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
    EventListener* clone() const override;

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    EventListener* clone() const override;

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    EventListenerCustom() : EventListener(Type::Custom) {}
    EventListener* clone() const override;
    const std::string& getEventName() const { return _eventName; }

    std::function<void(EventCustom*)> onEvent;

private:
    std::string _eventName;
};

} // namespace engine
