/*
 * Keeps a node's layout data in a component found under one fixed name; lookups also check its
 * type, so a different component under that name reads as none.
 */
#include "engine/layout/layout_node_data.h"

#include "engine/scene/node.h"

namespace engine {

LayoutNodeData* LayoutNodeData::of(const Node* node) {
    return node ? dynamic_cast<LayoutNodeData*>(node->getComponent(COMPONENT_NAME)) : nullptr;
}

LayoutNodeData* LayoutNodeData::bind(Node* node) {
    if (!node)
        return nullptr;
    if (LayoutNodeData* existing = of(node))
        return existing;
    auto* data = new LayoutNodeData();
    // Named before it is added, because of() finds it by name.
    data->setName(COMPONENT_NAME);
    bool added = node->addComponent(data);
    data->release(); // the node holds it now, or it is gone
    return added ? data : nullptr;
}

std::string LayoutNodeData::userDataOf(const Node* node) {
    LayoutNodeData* data = of(node);
    return data ? data->getUserData() : std::string();
}

} // namespace engine
