#pragma once
/// Owns the running actions of every target and steps them each frame. Targets pause and resume with the
/// node's running state. Adding or removing actions from inside an action's step is safe.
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
    std::unordered_map<const Node*, Element*> _targets;
    std::vector<const Node*> _order; // targets in the order they first got an action
    Element* _current = nullptr;
    bool _currentSalvaged = false;
};

} // namespace engine
