/*
 * Keeps a tree of reference-counted nodes and drives it with recursive walks that enter, leave,
 * draw and clean up. Attaching a child retains it, gives it an arrival number, passes down the
 * cascading look and, if the parent runs, enters it at once; otherwise it enters with the parent.
 * Geometry setters only mark the cached transform dirty; it is rebuilt when next asked for, and
 * world transforms are composed from these caches on demand. Timers, actions and listeners live in
 * the director's managers under the node's address, are paused while the node is not running, and
 * must be removed before it dies.
 */
#include "engine/scene/node.h"

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/program_state.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// Shared by all parents and raised before use, so every insertion or reorder gets a higher number
// than those before it; 0 means never inserted.
uint64_t g_arrivalCounter = 0;

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// The scheduler names targets by address and holds nothing: keep the node alive while its own timer runs,
// so that a callback may remove the node from its parent and still use it.
Scheduler::Callback holdingNode(Node* node, std::function<void(float)> callback) {
    // The node is captured as a raw pointer: a RefPtr in the closure would keep the node alive for
    // as long as the timer exists.
    return [node, callback = std::move(callback)](float dt) {
        RefPtr<Node> hold(node);
        callback(dt);
    };
}

/// Whether a node may become a child: it is not null and has no parent (each fault is also asserted).
bool isAddable(const Node* child) {
    ENGINE_ASSERT(child != nullptr, "Node::addChild: child is null");
    if (!child)
        return false;
    ENGINE_ASSERT(child->getParent() == nullptr, "Node::addChild: child already has a parent");
    // Tested again so that, if execution goes on past the assertion, the call is ignored and the
    // child does not end up in two child lists.
    return child->getParent() == nullptr;
}
} // namespace

bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

void sortNodes(std::vector<Node*>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), drawsBefore);
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Children are released without cleanup: they may be held elsewhere and keep their own state.
    for (Node* child : _children) {
        // Cleared before the release, because a child held elsewhere outlives this node and would
        // keep a dangling parent pointer.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    for (auto& c : _components)
        c->setOwner(nullptr);
    Director* director = Director::getInstance();
    if (director->getActionManager())
        director->getActionManager()->removeAllActionsFromTarget(this);
    // The scheduler's entries name this address, so one left behind would call into freed memory.
    if (director->getScheduler())
        director->getScheduler()->unscheduleAllForTarget(this);
    if (director->getEventDispatcher())
        director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// ---- tree ------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The null tests are needed because the arguments are evaluated before isAddable can reject
    // the child. Both shorter overloads end in the virtual tag version, so overriding that one
    // catches them too.
    addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!isAddable(child))
        return;
    child->_tag = tag;
    insertChild(child, localZOrder);
    enterChildIfRunning(child);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!isAddable(child))
        return;
    // Set before the child enters, so its enter hooks already see the name. Unlike the tag
    // overload, this one leaves the tag as it was.
    child->_name = name;
    insertChild(child, localZOrder);
    enterChildIfRunning(child);
}

void Node::insertChild(Node* child, int z) {
    // This reference belongs to the child list; detachChild or the destructor gives it back.
    child->retain();
    child->_localZOrder = z;
    child->_orderOfArrival = ++g_arrivalCounter;
    child->_parent = this;
    _children.push_back(child);
    // The child goes to the end whatever its z; sorting waits until the next draw, so adding many
    // children costs one sort.
    _reorderChildDirty = true;
    // The displayed values depend on the parent, so they are worked out again for the new one.
    // With cascading off the child keeps what it had.
    if (_cascadeOpacity)
        child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColor)
        child->updateDisplayedColor(_displayedColor);
}

// When this node is not running nothing happens here: its own onEnter enters the child later.
void Node::enterChildIfRunning(Node* child) {
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
        onChildAdded(child);
    }
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only. With duplicate tags the first in the current list order wins,
    // and sorting can change that order.
    for (Node* c : _children)
        if (c->_tag == tag)
            return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : _children)
        if (c->_name == name)
            return c;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (_name == name)
        return this;
    for (Node* c : _children)
        if (Node* found = c->findByName(name))
            return found;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end())
        return;
    detachChild(child, size_t(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive until its exit hooks have run, even if they drop the last other reference.
    child->retain();
    // A child that never entered gets no exit hooks, which keeps enter and exit paired.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers stay registered but paused by onExit, so a node added
    // again carries on where it stopped.
    if (cleanup)
        child->cleanup();
    // The hooks may have changed the children: find it again.
    auto it = std::find(_children.begin(), _children.end(), child);
    // Not found means a hook has already detached the child and released the list's reference;
    // releasing it again here would drop one that is not ours.
    if (it != _children.end()) {
        (void)index;
        _children.erase(it);
        child->_parent = nullptr;
        child->release();
    }
    // Gives back the temporary reference from the top of the method; the child may be destroyed
    // here.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name))
        removeChild(c, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on a retained copy, since removal changes _children and exit hooks may drop further
    // siblings.
    std::vector<Node*> children = _children;
    for (Node* c : children)
        c->retain();
    for (Node* c : children) {
        // False when the hooks of an earlier child have already removed this one or moved it to
        // another parent.
        if (c->_parent == this)
            removeChild(c, cleanup);
        c->release();
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns;
    // touch no member after it.
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->_parent != this)
        return;
    child->_localZOrder = z;
    // A new arrival number puts the child behind siblings of equal z, even if z did not change:
    // with A (1) and B (2) at z 0, reordering A to 0 gives it 3 and it draws after B.
    child->_orderOfArrival = ++g_arrivalCounter;
    _reorderChildDirty = true;
}

void Node::sortAllChildren() {
    if (_reorderChildDirty) {
        sortNodes(_children);
        _reorderChildDirty = false;
    }
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent)
        n = n->_parent;
    // The root need not be a Scene: in a detached subtree the cast fails and the result is null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- geometry --------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    // An unchanged position keeps the cached transform valid and saves a rebuild.
    if (_position == p)
        return;
    _position = p;
    _transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& p) {
    _anchorPoint = p;
    _transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& s) {
    _contentSize = s;
    _transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

void Node::setScale(float s) {
    _scaleX = _scaleY = s;
    _transformDirty = true;
}

void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
    _transformDirty = true;
}

void Node::setScaleX(float s) {
    _scaleX = s;
    _transformDirty = true;
}

void Node::setScaleY(float s) {
    _scaleY = s;
    _transformDirty = true;
}

void Node::setRotation(float deg) {
    _rotationX = _rotationY = deg;
    _transformDirty = true;
}

void Node::setRotationSkewX(float deg) {
    _rotationX = deg;
    _transformDirty = true;
}

void Node::setRotationSkewY(float deg) {
    _rotationY = deg;
    _transformDirty = true;
}

void Node::setSkewX(float deg) {
    _skewX = deg;
    _transformDirty = true;
}

void Node::setSkewY(float deg) {
    _skewY = deg;
    _transformDirty = true;
}

void Node::setLocalZOrder(int z) {
    // Goes through the parent so that its list is marked for sorting; writing the field alone
    // would leave the old draw order.
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

// Rebuilds the matrix only when a setter has marked it dirty. Only this node's own geometry
// matters, so moving a parent does not invalidate it. The reference returned is to the cache,
// whose content changes with a later rebuild.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        // Rotation is clockwise with Y up, so the x axis turns towards -y.
        float rx = degreesToRadians(_rotationX), ry = degreesToRadians(_rotationY);
        float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
        AffineTransform t;
        // _rotationX turns the x axis, _rotationY the y axis (equal values: a plain rotation).
        t.a = cx * _scaleX;
        // At 90 degrees and scale 1, (a, b) is (0, -1) and (c, d) is (1, 0): the x axis points
        // down and the y axis right.
        t.b = -sx * _scaleX;
        t.c = sy * _scaleY;
        t.d = cy * _scaleY;
        if (_skewX != 0 || _skewY != 0) {
            AffineTransform skew{
                1, std::tan(degreesToRadians(_skewY)), std::tan(degreesToRadians(_skewX)), 1, 0, 0};
            // The right-hand factor applies first, so a point is skewed, then scaled and rotated.
            t = t * skew;
        }
        Vec2 anchor = getAnchorPointInPoints();
        Vec2 pos = _position;
        // Adding the anchor here cancels the shift below at scale 1 without rotation, so the
        // node's origin lands on the position. Scaling and rotation still happen around the
        // anchor.
        if (_ignoreAnchorPointForPosition)
            pos += anchor;
        // Translate so that the anchor lands on the position.
        Vec2 shifted = t.applyToVector(anchor);
        // Position (100, 50), size 40 x 20, anchor (0.5, 0.5) and scale 2: the anchor (20, 10)
        // maps to (40, 20), so the translation is (60, 30) and the anchor lands on (100, 50).
        t.tx = pos.x - shifted.x;
        t.ty = pos.y - shifted.y;
        // The extra transform maps the node's parent-relative placement on (a bone display's own
        // position, anchor and rotation stay in the bone's space).
        if (_hasAdditionalTransform)
            t = _additionalTransform * t;
        _transform = t;
        _transformDirty = false;
    }
    return _transform;
}

void Node::setAdditionalTransform(const AffineTransform* t) {
    _hasAdditionalTransform = t != nullptr;
    // The matrix is copied, so the caller's may go away. After null the old copy stays, but the
    // flag keeps it out of use.
    if (t)
        _additionalTransform = *t;
    _transformDirty = true;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the innermost transform applies first; the
    // root's own transform is included.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(const Vec2& node) const {
    return getNodeToWorldTransform().apply(node);
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    // Measured from the anchor instead of the lower left corner: local (30, 15) with the anchor at
    // (20, 10) gives (10, 5).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& node) const {
    return convertToWorldSpace(node + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Covers this node's content size only; children reaching beyond it do not count.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// ---- look ------------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // A parent that does not cascade counts as fully opaque.
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Only the displayed value is derived; the real one stays, so nothing is lost over repeated
    // updates. Real 128 under a parent showing 128 gives 64. The walk down stops at a node with
    // cascading off.
    _displayedOpacity = uint8_t(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacity)
        for (Node* c : _children)
            c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
    _displayedColor = Color3B(uint8_t(_realColor.r * p.r / 255), uint8_t(_realColor.g * p.g / 255),
                              uint8_t(_realColor.b * p.b / 255));
    if (_cascadeColor)
        for (Node* c : _children)
            c->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool on) {
    _cascadeOpacity = on;
    // Switching off passes the neutral 255, so the children show their own opacity again.
    for (Node* c : _children)
        c->updateDisplayedOpacity(on ? _displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    _cascadeColor = on;
    for (Node* c : _children)
        c->updateDisplayedColor(on ? _displayedColor : Color3B::white());
}

void Node::setProgramState(ProgramState* state) {
    _programState = state;
}

// ---- drawing ---------------------------------------------------------------------------------------

AffineTransform Node::worldTransformFor(const AffineTransform& parentTransform) const {
    return parentTransform * getNodeToParentTransform();
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Hides the whole subtree, as children are reached only through visitChildren. Timers and
    // actions run on regardless.
    if (!_visible)
        return;
    AffineTransform world = worldTransformFor(parentTransform);
    visitChildren(renderer, world);
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& world) {
    sortAllChildren();
    // Hold each child while it draws: drawing hooks of custom nodes may change the tree.
    size_t i = 0;
    // Relies on the sort above: with z of -2, -1, 0 and 3 the first two draw behind the node, and
    // i then stands at the first child to draw in front.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        RefPtr<Node>(_children[i])->visit(renderer, world);
    draw(renderer, world);
    for (; i < _children.size(); ++i)
        RefPtr<Node>(_children[i])->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// ---- life cycle ------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before any hook runs, so a child added by one enters at once through addChild, and the
    // _running test below does not enter it twice.
    _running = true;
    for (auto& c : _components)
        c->onEnter();
    // Children may be added or removed by their own enter hooks: walk a held copy.
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& c : children)
        if (c->_parent == this && !c->_running)
            c->onEnter();
    // Starts what was registered while the node was not running. It also undoes a pause() made by
    // hand before entering.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& c : children)
        if (c->_parent == this)
            c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& c : children)
        if (c->_parent == this)
            c->onExitTransitionDidStart();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& c : children)
        if (c->_parent == this && c->_running)
            c->onExit();
    for (auto& c : _components)
        c->onExit();
    // Pauses without removing anything, so a later onEnter can resume it all; cleanup is what
    // removes it.
    pause();
    _running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    dispatcher()->removeEventListenersForTarget(this);
    // The children stay attached; only their actions, timers and listeners go.
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& c : children)
        c->cleanup();
}

// ---- actions ---------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "Node::runAction: action is null");
    if (!action)
        return nullptr;
    // An action given to a node that is not running is added paused, and onEnter's resume starts
    // it.
    actionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) {
    return actionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- timers ----------------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    _updateScheduled = true;
    // Captures a raw this, like holdingNode, and holds the node only during the call, as update
    // may remove it from its parent.
    scheduler()->scheduleUpdate(this, priority, !_running, [this](float dt) {
        RefPtr<Node> hold(this);
        update(dt);
    });
}

void Node::unscheduleUpdate() {
    _updateScheduled = false;
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler()->schedule(holdingNode(this, std::move(callback)), this, interval, REPEAT_FOREVER, 0,
                          !_running, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(holdingNode(this, std::move(callback)), this, interval, repeat, delay, !_running,
                          key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 mean no extra runs: the callback fires once after the delay.
    scheduler()->schedule(holdingNode(this, std::move(callback)), this, 0, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    // The scheduler call below drops the per-frame update along with the keyed timers, so the flag
    // must follow.
    _updateScheduled = false;
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    // Affects this node alone; its children keep running.
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    dispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    dispatcher()->resumeEventListenersForTarget(this);
}

// ---- components ------------------------------------------------------------------------------------

bool Node::addComponent(Component* component) {
    // Names are the lookup key, so a second component with the same name is refused with false.
    if (!component || getComponent(component->getName()))
        return false;
    // The owner is set before onAdd so that the hook can already use it.
    component->setOwner(this);
    _components.emplace_back(component);
    component->onAdd();
    // On a node that is not running, the component is entered later by the node's own onEnter.
    if (_running)
        component->onEnter();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (auto& c : _components)
        if (c->getName() == name)
            return c.get();
    return nullptr;
}

std::string Node::getDescription() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<Node | Tag = %d>", _tag);
    return buf;
}

} // namespace engine
