#pragma once
// Questions a test asks of a scene graph: every node below a root, the nodes of one class, a node by
// name in the running scene, and where a node's content is centred on screen. The nodes stay owned by
// the graph; nothing here keeps them.
#include "engine/core/types.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <string>
#include <vector>

namespace testing_support {

/// Appends the node and everything below it, parents before their children; nothing for null.
void collectNodes(engine::Node* node, std::vector<engine::Node*>& out);

/// The nodes of class T at or below root, in the order collectNodes visits them.
template <class T> std::vector<T*> nodesOfType(engine::Node* root) {
    std::vector<engine::Node*> nodes;
    collectNodes(root, nodes);
    std::vector<T*> found;
    for (engine::Node* node : nodes)
        if (auto* wanted = dynamic_cast<T*>(node))
            found.push_back(wanted);
    return found;
}

/// The first of the parent's own children (not theirs) of class T; null when the parent is null or has
/// none.
template <class T> T* firstChildOfType(const engine::Node* parent) {
    if (parent)
        for (engine::Node* child : parent->getChildren())
            if (auto* wanted = dynamic_cast<T*>(child))
                return wanted;
    return nullptr;
}

/// The first of the running scene's own children of class T (a screen's layer); null when no scene runs
/// or none is of that class.
template <class T> T* runningLayerOf() {
    return firstChildOfType<T>(engine::Director::getInstance()->getRunningScene());
}

/// The first node of that name at or below the running scene (the scene itself for an empty name); null
/// when no scene runs or none has the name.
engine::Node* findInRunningScene(const std::string& name);

/// The world position of the centre of the node's content.
engine::Vec2 centreOf(const engine::Node* node);

} // namespace testing_support
