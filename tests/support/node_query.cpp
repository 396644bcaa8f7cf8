/*
 * Walks a subtree depth first into a caller's list, looks a name up from the director's running
 * scene, and maps the middle of a node's content to world space.
 */
#include "node_query.h"

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace testing_support {

void collectNodes(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node)
        return;
    out.push_back(node);
    for (engine::Node* child : node->getChildren())
        collectNodes(child, out);
}

engine::Node* findInRunningScene(const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no scene running, this same return hands back null.
    if (!scene || name.empty())
        return scene;
    return scene->findByName(name);
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

} // namespace testing_support
