#pragma once
/// The touch plumbing that the chocolate screens' hand-held sprites share (the kitchen's drag sprite and
/// the decoration sticker): one swallowing one-by-one listener wired to the sprite's own handlers, and
/// the sprite's box in world coordinates.
///
/// Ownership: the dispatcher owns a listener and drops it with its target's listeners; the returned
/// pointer borrows it.
#include "engine/core/types.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace sprite_touches {

/// Drops the target's listeners; with `enable`, adds a listener that swallows the touches the target
/// takes and hands them to its touchBegan, touchMoved, touchEnded and touchcancel. The new listener, or
/// null (off, or no dispatcher).
template <class T> engine::EventListenerTouchOneByOne* relisten(T* target, bool enable) {
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (!dispatcher)
        return nullptr;
    dispatcher->removeEventListenersForTarget(target);
    if (!enable)
        return nullptr;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [target](engine::Touch* t, engine::Event* e) {
        return target->touchBegan(t, e);
    };
    listener->onTouchMoved = [target](engine::Touch* t, engine::Event* e) { target->touchMoved(t, e); };
    listener->onTouchEnded = [target](engine::Touch* t, engine::Event* e) { target->touchEnded(t, e); };
    listener->onTouchCancelled = [target](engine::Touch* t, engine::Event* e) { target->touchcancel(t, e); };
    listener->setSwallowTouches(true);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, target);
    return listener;
}

/// The node's bounding box with its corner in world coordinates; the size stays in the parent's units.
inline engine::Rect worldBoxOf(const engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    if (const engine::Node* parent = node->getParent())
        box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

} // namespace sprite_touches
