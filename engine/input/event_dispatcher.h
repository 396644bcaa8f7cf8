#pragma once
/// Delivers touches, keys and custom events to listeners. Every kind of event uses one order: fixed
/// priorities below 0, then node listeners front-most first (the reverse of drawing order in the running
/// scene, invisible nodes included; several listeners of one node in registration order), then fixed
/// priorities above 0; equal priorities in registration order. addCustomEventListener registers at fixed
/// priority 1, so such listeners hear an event in the order they were added. Node listeners outside the
/// running scene, paused or disabled listeners are skipped. The order is worked out from the tree at each
/// event, so z order and tree changes count from the next event on.
/// Events are delivered synchronously and may nest. Listeners may be added or removed while an event is
/// being delivered: a removed one is not called again, an added one (or one removed and added again)
/// first hears the next event. The dispatcher retains its listeners, and a listener and its node are kept
/// alive while they are being called.
/// Touches: a finger keeps one Touch from began to ended. A one-by-one listener whose onTouchBegan returns
/// true claims the finger and alone gets its moves and end; if it swallows (read after onTouchBegan
/// returns) the listeners behind it and the all-at-once listeners do not see that finger.
#include "engine/core/ref.h"
#include "engine/input/event.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class EventListener;
class EventListenerCustom;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// The listener follows node: it is called in the node's drawing order, and paused while the node is
    /// not running. The dispatcher retains the listener.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    bool hasEventListener(const EventListener* listener) const;
    /// The nodes of the running scene that have an enabled, unpaused touch listener, front-most first
    /// (each node once). Borrowed: valid until the tree changes. For tools that look for what to touch.
    std::vector<Node*> touchListenerNodes() const;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// Entry points for the host and the test driver: fingers in design space. Fingers are tracked even
    /// while the dispatcher is disabled; a began for an id that is still down cancels the old finger first;
    /// moves and ends of unknown ids are dropped.
    void handleTouchesBegin(const std::vector<std::pair<int, Vec2>>& touches);
    void handleTouchesMove(const std::vector<std::pair<int, Vec2>>& touches);
    void handleTouchesEnd(const std::vector<std::pair<int, Vec2>>& touches);
    void handleTouchesCancel(const std::vector<std::pair<int, Vec2>>& touches);
    void handleKey(KeyCode code, bool pressed);
    /// Ends every finger still down with a cancel (used when the app goes to the background).
    void cancelAllTouches();
    size_t activeTouchCount() const;

private:
    struct Impl;
    Impl* _impl;
    bool _enabled = true;
};

} // namespace engine
