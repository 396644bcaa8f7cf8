/*
 * Steps the actions of many nodes once per update, in the order in which the nodes got their
 * elements. A map finds a node's element and a list keeps the order; both point to the same
 * element, which is dropped once it holds no actions. While an update runs, a removal only blanks
 * a slot or sets the element aside, so the loop's pointers and indices stay valid, and the sweep
 * afterwards does the erasing. Outside an update a removal takes effect at once.
 */
#include "engine/actions/action_manager.h"

#include "engine/actions/action.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* TAG = "engine";
}

// One node's actions and their shared pause state. The manager owns it through raw pointers and
// frees it in detach or, when detached during an update, in the sweep.
struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<RefPtr<Action>> actions; // an entry removed during an update stays as null until it ends
    bool paused = false;
    bool detached = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : it->second;
}

void ActionManager::detach(Element* element) {
    if (element->detached)
        return;
    element->detached = true;
    _targets.erase(element->target);
    _order.erase(std::remove(_order.begin(), _order.end(), element), _order.end());
    // Releasing actions can destroy nodes, which call back into the manager: finish the bookkeeping first.
    std::vector<RefPtr<Action>> released;
    // The actions are let go when this function returns, after the element has left both
    // containers, so a callback no longer finds it.
    released.swap(element->actions);
    if (_updating)
        _retired.push_back(element);
    else
        delete element;
}

void ActionManager::dropAt(Element* element, size_t index) {
    // Holds the action until the slot and perhaps the element are gone, since releasing it may
    // call back into the manager.
    RefPtr<Action> keep = element->actions[index];
    if (_updating) {
        element->actions[index] = nullptr;
        return;
    }
    element->actions.erase(element->actions.begin() + ptrdiff_t(index));
    if (element->actions.empty())
        detach(element);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logPrint(LogPriority::Error, TAG, "ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    Element* element = find(target);
    if (!element) {
        element = new Element();
        element->target = target;
        // The argument counts only for a node without an element; otherwise the new action follows
        // the existing pause state.
        element->paused = paused;
        _targets.emplace(target, element);
        _order.push_back(element);
    }
    for (auto& a : element->actions) {
        if (a.get() == action) {
            logPrint(LogPriority::Error, TAG,
                     "ActionManager::addAction: the action already runs on this node");
            return;
        }
    }
    // Stored before it starts, so code run by the start already finds the action here.
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    auto dropFrom = [&](Element* element) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].get() == action) {
                dropAt(element, i);
                return true;
            }
        }
        return false;
    };
    // The original target outlasts stop(), so it still leads to the right element in the usual
    // case.
    if (Element* e = find(action->getOriginalTarget()); e && dropFrom(e))
        return;
    // The action may have been restarted on another node by hand; look everywhere.
    std::vector<Element*> all = _order;
    for (Element* e : all)
        if (dropFrom(e))
            return;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* e = find(target))
        detach(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            dropAt(e, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    std::vector<RefPtr<Action>> released; // released when the element is consistent again
    for (auto& a : e->actions)
        if (a && a->getTag() == tag)
            released.push_back(a);
    // Each removal looks the element up again, because removing its last action outside an update
    // deletes it.
    for (auto& a : released)
        removeAction(a.get());
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = find(target))
        for (auto& a : e->actions)
            if (a && a->getTag() == tag)
                return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e)
        return 0;
    // Skips slots blanked during an update: three entries with one blanked count as 2. Paused
    // actions are counted.
    return size_t(std::count_if(e->actions.begin(), e->actions.end(), [](auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
    // A node without actions has no element, so pausing it here leaves no trace for actions added
    // later.
    if (Element* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target))
        e->paused = false;
}

void ActionManager::removeAllActions() {
    // Reads the list afresh each time, as releasing one element's actions may remove others.
    while (!_order.empty())
        detach(_order.back());
}

void ActionManager::update(float dt) {
    // A nested pass would end with a sweep that deletes elements the outer loop still points to.
    if (_updating) {
        logPrint(LogPriority::Error, TAG, "ActionManager::update: called from inside an update");
        return;
    }
    _updating = true;
    std::vector<Element*> snapshot = _order;
    for (Element* e : snapshot) {
        if (e->detached || e->paused)
            continue;
        // Keep the node alive while its actions run: one of them may remove it from its parent.
        RefPtr<Node> hold(e->target);
        const size_t count = e->actions.size(); // actions added meanwhile wait for the next update
        // Slots never shift during an update, so i stays in range until a detach empties the list.
        // If the first of three actions adds a fourth, count stays 3.
        for (size_t i = 0; i < count && !e->detached && !e->paused; ++i) {
            RefPtr<Action> action = e->actions[i];
            if (!action)
                continue;
            action->step(dt);
            if (e->detached)
                break;
            // An action removed during its own step no longer matches its slot and is not stopped
            // here. The slot is blanked before stop(), so callbacks see the action as gone.
            if (e->actions[i] == action && action->isDone()) {
                e->actions[i] = nullptr;
                action->stop();
            }
        }
        // Releasing the node may destroy it and detach its element; as the update flag is still
        // set, that element is only retired.
        hold.reset();
    }
    _updating = false;
    sweepAfterUpdate();
}

void ActionManager::sweepAfterUpdate() {
    std::vector<Element*> emptied;
    for (Element* e : _order) {
        e->actions.erase(std::remove_if(e->actions.begin(), e->actions.end(), [](auto& a) { return !a; }),
                         e->actions.end());
        if (e->actions.empty())
            emptied.push_back(e);
    }
    // Done in a second loop because detach erases from the list walked above.
    for (Element* e : emptied)
        detach(e);
    std::vector<Element*> retired;
    retired.swap(_retired);
    for (Element* e : retired)
        delete e;
}

} // namespace engine
