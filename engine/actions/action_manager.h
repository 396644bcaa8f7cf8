#pragma once
/// Owns the running actions of every target and steps them each frame. Targets pause and resume with the
/// node's running state. Adding or removing actions from inside an action's step is safe, and so is the
/// target leaving its parent or losing its last other owner: the manager holds the target and the action
/// while it steps them. An action added during an update is first stepped by the next update. Removing an
/// action does not complete it: the target keeps the values it has.
///
/// The target pointer borrows: a node removes its actions when it is cleaned up or destroyed.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();

    /// Steps every action of every unpaused target by dt seconds.
    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    /// Takes an element out of the lookup; it is deleted at once, or after the update that is running.
    void detach(Element* element);
    /// Drops an action from its element, and the element when that was its last action.
    void dropAt(Element* element, size_t index);
    void sweepAfterUpdate();

    std::unordered_map<const Node*, Element*> _targets;
    std::vector<Element*> _order;   // targets in the order they first got an action
    std::vector<Element*> _retired; // detached while an update ran; deleted when it ends
    bool _updating = false;
};

} // namespace engine
