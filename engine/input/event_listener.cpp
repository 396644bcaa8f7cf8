/*
 * Builds the four concrete kinds of listener and copies them. Each create and clone hands back an
 * autoreleased object, so a caller that keeps one without registering it must retain it. Clones
 * start from cloneBase, which carries over the enabled flag, and then add the fields of their own
 * kind.
 */
#include "engine/input/event_listener.h"

namespace engine {

namespace {

// Copies what a listener is, not where it is registered.
template <class T> T* cloneBase(const T& from) {
    // A new T starts unregistered, unpaused, without a node and with priority 0, so the copy can
    // be registered on its own while the source stays where it is.
    auto* copy = new T();
    copy->setEnabled(from.isEnabled());
    copy->autorelease();
    return copy;
}

} // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListener* EventListenerTouchOneByOne::clone() const {
    auto* copy = cloneBase(*this);
    // claimedTouches is left out: the fingers the source is following stay with the source.
    copy->setSwallowTouches(_swallow);
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}

EventListener* EventListenerTouchAllAtOnce::clone() const {
    auto* copy = cloneBase(*this);
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListener* EventListenerKeyboard::clone() const {
    auto* copy = cloneBase(*this);
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* l = new EventListenerCustom();
    l->_eventName = eventName;
    l->onEvent = std::move(callback);
    l->autorelease();
    return l;
}

EventListener* EventListenerCustom::clone() const {
    auto* copy = cloneBase(*this);
    copy->_eventName = _eventName;
    copy->onEvent = onEvent;
    return copy;
}

} // namespace engine
