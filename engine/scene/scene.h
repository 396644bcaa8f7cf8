#pragma once
/// The root of a node tree that the director runs. Its content size is the design size.
#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    /// A scene holding `content` as its child: a screen's layer; an empty scene when content is null.
    static Scene* createWith(Node* content);
    bool init() override;
    std::string getDescription() const override;
};

} // namespace engine
