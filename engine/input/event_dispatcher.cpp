#include "engine/input/event_dispatcher.h"

#include "engine/core/log.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

constexpr const char* kTag = "engine";

// A listener as one dispatch saw it. The serial tells a registration apart from a later one of the same
// listener, so that a listener removed and added again during a dispatch waits for the next event.
struct Entry {
    RefPtr<EventListener> listener;
    uint64_t serial;
};

bool claims(const EventListenerTouchOneByOne* l, const Touch* t) {
    return std::find(l->claimedTouches.begin(), l->claimedTouches.end(), t) != l->claimedTouches.end();
}

void forgetClaim(EventListener* l, const Touch* t) {
    if (l->getType() != EventListener::Type::TouchOneByOne)
        return;
    auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->claimedTouches;
    claimed.erase(std::remove(claimed.begin(), claimed.end(), t), claimed.end());
}

// Appends node and its subtree in drawing order: children with negative z, the node, the other children.
// Children are in drawing order (z, then arrival, the sort a node makes when it draws) unless one was
// added or reordered since the last draw; only then are they sorted, in a copy.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    const std::vector<Node*>& own = node->getChildren();
    std::vector<Node*> sorted;
    if (!std::is_sorted(own.begin(), own.end(), drawsBefore)) {
        sorted = own;
        sortNodes(sorted);
    }
    const std::vector<Node*>& children = sorted.empty() ? own : sorted;
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i)
        collectDrawOrder(children[i], out);
}

std::vector<Touch*> raw(const std::vector<RefPtr<Touch>>& touches) {
    std::vector<Touch*> out;
    for (const auto& t : touches)
        out.push_back(t.get());
    return out;
}

void collectSubtree(Node* node, std::unordered_set<const Node*>& out) {
    out.insert(node);
    for (Node* child : node->getChildren())
        collectSubtree(child, out);
}

} // namespace

struct EventDispatcher::Impl {
    // Registration order; the serial of each registration is kept beside it.
    std::vector<RefPtr<EventListener>> listeners;
    std::unordered_map<const EventListener*, uint64_t> serials;
    uint64_t nextSerial = 1;
    // Fingers that are down, by the host's id.
    std::map<int, RefPtr<Touch>> touches;

    bool isLive(const Entry& e) const {
        auto it = serials.find(e.listener.get());
        return it != serials.end() && it->second == e.serial;
    }

    bool isCallable(const Entry& e) const {
        return isLive(e) && e.listener->isEnabled() && !e.listener->isPaused();
    }

    void add(EventListener* listener, Node* node, int priority) {
        listener->setAssociatedNode(node);
        listener->setFixedPriority(priority);
        listener->setPaused(node && !node->isRunning());
        listener->setRegistered(true);
        listeners.emplace_back(listener);
        serials[listener] = nextSerial++;
    }

    // Takes the listeners out of the book-keeping; they are released by the caller once the dispatcher's
    // state is consistent again, since a release may run destructors that call back into the dispatcher.
    std::vector<RefPtr<EventListener>> detach(const std::function<bool(const EventListener*)>& pred) {
        std::vector<RefPtr<EventListener>> removed;
        auto keep = std::stable_partition(listeners.begin(), listeners.end(),
                                          [&](const RefPtr<EventListener>& l) { return !pred(l.get()); });
        std::move(keep, listeners.end(), std::back_inserter(removed));
        listeners.erase(keep, listeners.end());
        for (auto& l : removed) {
            serials.erase(l.get());
            l->setRegistered(false);
            l->setAssociatedNode(nullptr);
            if (l->getType() == EventListener::Type::TouchOneByOne)
                static_cast<EventListenerTouchOneByOne*>(l.get())->claimedTouches.clear();
        }
        return removed;
    }

    void setPausedFor(Node* target, bool recursive, bool paused) {
        std::unordered_set<const Node*> nodes{target};
        if (recursive && target)
            collectSubtree(target, nodes);
        for (auto& l : listeners)
            if (l->getAssociatedNode() && nodes.count(l->getAssociatedNode()))
                l->setPaused(paused);
    }

    // The listeners that pass pred, in dispatch order: fixed priorities below 0, node listeners front-most
    // first (several on one node in registration order), fixed priorities above 0; equal priorities in
    // registration order. Node listeners outside the running scene are left out. Calls made before any
    // callback can share the running scene's drawing order through `drawOrder` (filled on first use).
    std::vector<Entry> ordered(const std::function<bool(const EventListener*)>& pred,
                               std::vector<Node*>* drawOrder = nullptr) const {
        std::vector<Entry> below, above;
        std::unordered_map<const Node*, std::vector<Entry>> byNode;
        for (const auto& l : listeners) {
            if (!pred(l.get()))
                continue;
            Entry e{l, serials.at(l.get())};
            if (l->getAssociatedNode())
                byNode[l->getAssociatedNode()].push_back(std::move(e));
            else if (l->getFixedPriority() < 0)
                below.push_back(std::move(e));
            else
                above.push_back(std::move(e));
        }
        auto byPriority = [](const Entry& a, const Entry& b) {
            return a.listener->getFixedPriority() < b.listener->getFixedPriority();
        };
        std::stable_sort(below.begin(), below.end(), byPriority);
        std::stable_sort(above.begin(), above.end(), byPriority);

        std::vector<Entry> result = std::move(below);
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!byNode.empty() && scene) {
            // Rebuilt for every event: a walk of the tree is cheap next to drawing it, and no z order or
            // tree change can be missed.
            std::vector<Node*> own;
            std::vector<Node*>& order = drawOrder ? *drawOrder : own;
            if (order.empty())
                collectDrawOrder(scene, order);
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                auto found = byNode.find(*it);
                if (found != byNode.end())
                    std::move(found->second.begin(), found->second.end(), std::back_inserter(result));
            }
        }
        std::move(above.begin(), above.end(), std::back_inserter(result));
        return result;
    }

    static std::function<bool(const EventListener*)> ofType(EventListener::Type type) {
        return [type](const EventListener* l) { return l->getType() == type; };
    }

    // Calls fn for a listener that is still registered, keeping the listener and its node alive during
    // the call, since a callback may remove either.
    template <class Fn> void call(const Entry& e, Event* event, Fn&& fn) {
        RefPtr<Node> node = e.listener->getAssociatedNode();
        event->setCurrentTarget(node.get());
        fn();
        event->setCurrentTarget(nullptr);
    }

    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    void endTouches(EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& ended, bool dispatch);
};

void EventDispatcher::Impl::dispatchTouch(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    // Both lists are taken before the first call, so that a listener added by a callback waits for the
    // next event. The touches stay alive even if a callback cancels every finger.
    std::vector<Node*> drawOrder;
    std::vector<Entry> oneByOne = ordered(ofType(EventListener::Type::TouchOneByOne), &drawOrder);
    std::vector<Entry> allAtOnce = ordered(ofType(EventListener::Type::TouchAllAtOnce), &drawOrder);
    std::vector<RefPtr<Touch>> alive(event->getTouches().begin(), event->getTouches().end());

    std::vector<Touch*> notSwallowed;
    for (const auto& touch : alive) {
        Touch* t = touch.get();
        bool swallowed = false;
        for (const Entry& e : oneByOne) {
            if (event->isStopped())
                return;
            if (!isCallable(e))
                continue;
            auto* l = static_cast<EventListenerTouchOneByOne*>(e.listener.get());
            if (code == Code::BEGAN) {
                if (!l->onTouchBegan)
                    continue;
                bool claimed = false;
                auto began = l->onTouchBegan; // the callback may replace itself
                call(e, event, [&] { claimed = began(t, event); });
                if (!claimed)
                    continue;
                // A listener that removed itself in its callback does not follow the finger, but what it
                // swallowed stays swallowed.
                if (isLive(e) && !claims(l, t))
                    l->claimedTouches.push_back(t);
            } else {
                if (!claims(l, t))
                    continue;
                const auto& fn = code == Code::MOVED   ? l->onTouchMoved
                                 : code == Code::ENDED ? l->onTouchEnded
                                                       : l->onTouchCancelled;
                if (fn) {
                    auto keep = fn; // the callback may replace itself
                    call(e, event, [&] { keep(t, event); });
                }
            }
            // Read after the callback: a listener may decide to swallow inside onTouchBegan.
            if (l->isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed)
            notSwallowed.push_back(t);
    }

    if (notSwallowed.empty() || allAtOnce.empty())
        return;
    event->setTouches(notSwallowed);
    for (const Entry& e : allAtOnce) {
        if (event->isStopped())
            return;
        if (!isCallable(e))
            continue;
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(e.listener.get());
        const auto& fn = code == Code::BEGAN   ? l->onTouchesBegan
                         : code == Code::MOVED ? l->onTouchesMoved
                         : code == Code::ENDED ? l->onTouchesEnded
                                               : l->onTouchesCancelled;
        if (fn) {
            auto keep = fn;
            call(e, event, [&] { keep(notSwallowed, event); });
        }
    }
}

void EventDispatcher::Impl::dispatchKeyboard(EventKeyboard* event) {
    for (const Entry& e : ordered(ofType(EventListener::Type::Keyboard))) {
        if (event->isStopped())
            return;
        if (!isCallable(e))
            continue;
        auto* l = static_cast<EventListenerKeyboard*>(e.listener.get());
        auto fn = event->isPressed() ? l->onKeyPressed : l->onKeyReleased;
        if (fn)
            call(e, event, [&] { fn(event->getKeyCode(), event); });
    }
}

void EventDispatcher::Impl::dispatchCustom(EventCustom* event) {
    const std::string& name = event->getEventName();
    auto matches = [&name](const EventListener* l) {
        return l->getType() == EventListener::Type::Custom &&
               static_cast<const EventListenerCustom*>(l)->getEventName() == name;
    };
    for (const Entry& e : ordered(matches)) {
        if (event->isStopped())
            return;
        if (!isCallable(e))
            continue;
        auto fn = static_cast<EventListenerCustom*>(e.listener.get())->onEvent;
        if (fn)
            call(e, event, [&] { fn(event); });
    }
}

// Delivers the end or cancel of fingers and forgets them: no listener follows them afterwards.
void EventDispatcher::Impl::endTouches(EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& ended,
                                       bool dispatch) {
    if (ended.empty())
        return;
    if (dispatch) {
        EventTouch event;
        event.setEventCode(code);
        event.setTouches(raw(ended));
        dispatchTouch(&event);
    }
    for (const auto& t : ended) {
        for (auto& l : listeners)
            forgetClaim(l.get(), t.get());
        // A callback may have started a new finger with the same id; that one stays.
        auto it = touches.find(t->getId());
        if (it != touches.end() && it->second == t)
            touches.erase(it);
    }
}

// ---- registration ------------------------------------------------------------------------------------

EventDispatcher::EventDispatcher() : _impl(new Impl) {}

EventDispatcher::~EventDispatcher() {
    // Releasing a listener may destroy a node whose destructor calls back in; the state is empty by then.
    std::vector<RefPtr<EventListener>> removed = _impl->detach([](const EventListener*) { return true; });
    std::map<int, RefPtr<Touch>> touches;
    touches.swap(_impl->touches);
    removed.clear();
    touches.clear();
    delete _impl;
    _impl = nullptr;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        logPrint(LogPriority::Warn, kTag,
                 "EventDispatcher::addEventListenerWithSceneGraphPriority: %s is null",
                 listener ? "node" : "listener");
        return;
    }
    if (listener->isRegistered()) {
        logPrint(LogPriority::Warn, kTag,
                 "EventDispatcher::addEventListenerWithSceneGraphPriority: listener is already registered");
        return;
    }
    _impl->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) {
        logPrint(LogPriority::Warn, kTag,
                 "EventDispatcher::addEventListenerWithFixedPriority: listener is null");
        return;
    }
    if (priority == 0) {
        logPrint(LogPriority::Warn, kTag,
                 "EventDispatcher::addEventListenerWithFixedPriority: priority 0 is kept for node listeners");
        return;
    }
    if (listener->isRegistered()) {
        logPrint(LogPriority::Warn, kTag,
                 "EventDispatcher::addEventListenerWithFixedPriority: listener is already registered");
        return;
    }
    _impl->add(listener, nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !_impl->serials.count(listener))
        return;
    _impl->detach([listener](const EventListener* l) { return l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target)
        return;
    // Only pointers are compared unless recursive: the target may be in its destructor.
    std::unordered_set<const Node*> nodes{target};
    if (recursive)
        collectSubtree(target, nodes);
    _impl->detach([&nodes](const EventListener* l) {
        return l->getAssociatedNode() && nodes.count(l->getAssociatedNode());
    });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    _impl->detach([&eventName](const EventListener* l) {
        return l->getType() == EventListener::Type::Custom &&
               static_cast<const EventListenerCustom*>(l)->getEventName() == eventName;
    });
}

void EventDispatcher::removeAllEventListeners() {
    _impl->detach([](const EventListener*) { return true; });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (target)
        _impl->setPausedFor(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (target)
        _impl->setPausedFor(target, recursive, false);
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return listener && _impl->serials.count(listener) > 0;
}

// ---- dispatch ----------------------------------------------------------------------------------------

std::vector<Node*> EventDispatcher::touchListenerNodes() const {
    std::vector<Node*> nodes;
    const std::vector<Entry> entries = _impl->ordered([](const EventListener* l) {
        return l->getAssociatedNode() && l->isEnabled() && !l->isPaused() &&
               (l->getType() == EventListener::Type::TouchOneByOne ||
                l->getType() == EventListener::Type::TouchAllAtOnce);
    });
    for (const Entry& e : entries) {
        Node* node = e.listener->getAssociatedNode();
        if (nodes.empty() || nodes.back() != node)
            nodes.push_back(node);
    }
    return nodes;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled)
        return;
    switch (event->getType()) {
    case Event::Type::Touch: {
        auto* touchEvent = static_cast<EventTouch*>(event);
        std::vector<RefPtr<Touch>> touches(touchEvent->getTouches().begin(), touchEvent->getTouches().end());
        _impl->dispatchTouch(touchEvent);
        // Fingers that end here are followed by nobody afterwards.
        auto code = touchEvent->getEventCode();
        if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED)
            for (const auto& t : touches)
                for (auto& l : _impl->listeners)
                    forgetClaim(l.get(), t.get());
        break;
    }
    case Event::Type::Keyboard:
        _impl->dispatchKeyboard(static_cast<EventKeyboard*>(event));
        break;
    case Event::Type::Custom:
        _impl->dispatchCustom(static_cast<EventCustom*>(event));
        break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::handleTouchesBegin(const std::vector<std::pair<int, Vec2>>& fingers) {
    std::vector<RefPtr<Touch>> began;
    for (const auto& [id, point] : fingers) {
        auto it = _impl->touches.find(id);
        if (it != _impl->touches.end()) {
            // The host lost the end of this finger: close the old one before the new one starts.
            logPrint(LogPriority::Warn, kTag, "EventDispatcher::handleTouchesBegin: touch %d was still down",
                     id);
            _impl->endTouches(EventTouch::EventCode::CANCELLED, {it->second}, _enabled);
        }
        auto touch = adopt(new Touch());
        touch->setTouchInfo(id, point);
        _impl->touches[id] = touch;
        began.push_back(touch);
    }
    if (began.empty() || !_enabled)
        return;
    EventTouch event;
    event.setEventCode(EventTouch::EventCode::BEGAN);
    event.setTouches(raw(began));
    _impl->dispatchTouch(&event);
}

void EventDispatcher::handleTouchesMove(const std::vector<std::pair<int, Vec2>>& fingers) {
    std::vector<RefPtr<Touch>> moved;
    for (const auto& [id, point] : fingers) {
        auto it = _impl->touches.find(id);
        if (it == _impl->touches.end())
            continue; // a finger that began while nobody tracked it
        it->second->moveTo(point);
        moved.push_back(it->second);
    }
    if (moved.empty() || !_enabled)
        return;
    EventTouch event;
    event.setEventCode(EventTouch::EventCode::MOVED);
    event.setTouches(raw(moved));
    _impl->dispatchTouch(&event);
}

void EventDispatcher::handleTouchesEnd(const std::vector<std::pair<int, Vec2>>& fingers) {
    std::vector<RefPtr<Touch>> ended;
    for (const auto& [id, point] : fingers) {
        auto it = _impl->touches.find(id);
        if (it == _impl->touches.end())
            continue;
        it->second->moveTo(point);
        ended.push_back(it->second);
    }
    _impl->endTouches(EventTouch::EventCode::ENDED, ended, _enabled);
}

void EventDispatcher::handleTouchesCancel(const std::vector<std::pair<int, Vec2>>& fingers) {
    std::vector<RefPtr<Touch>> cancelled;
    for (const auto& [id, point] : fingers) {
        auto it = _impl->touches.find(id);
        if (it == _impl->touches.end())
            continue;
        it->second->moveTo(point);
        cancelled.push_back(it->second);
    }
    _impl->endTouches(EventTouch::EventCode::CANCELLED, cancelled, _enabled);
}

void EventDispatcher::handleKey(KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::cancelAllTouches() {
    std::vector<RefPtr<Touch>> all;
    for (auto& [id, touch] : _impl->touches)
        all.push_back(touch);
    _impl->endTouches(EventTouch::EventCode::CANCELLED, all, _enabled);
}

size_t EventDispatcher::activeTouchCount() const {
    return _impl->touches.size();
}

} // namespace engine
