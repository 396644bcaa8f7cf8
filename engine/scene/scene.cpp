/*
 * Makes scenes, nodes whose content size is read once from the director, in init; createWith
 * attaches the content afterwards and returns null only if create did.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

Scene* Scene::createWith(Node* content) {
    Scene* scene = create();
    if (scene && content)
        scene->addChild(content);
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

std::string Scene::getDescription() const {
    return "<Scene>";
}

} // namespace engine
