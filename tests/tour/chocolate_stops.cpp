// Tour stops of the chocolate kitchen, in the order the child cooks: the first ingredient waiting, a pour
// in full flow, the stirring with its bar, the ladle waiting for taps and the finished moulds.
#include "tests/tour/tour.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bone.h"
#include "scenes/chocolate/ChocolateMakeScene.h"
#include "scenes/chocolate/DragSprite.h"

namespace tour {

namespace {

ChocolateMakeScene* runningKitchen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* kitchen = dynamic_cast<ChocolateMakeScene*>(child))
            return kitchen;
    return nullptr;
}

engine::Vec2 boneAt(ChocolateMakeScene* layer, const char* name) {
    engine::SkeletonAnimation* kitchen = layer->getKitchen();
    engine::SkeletonBone* bone = kitchen ? kitchen->findBone(name) : nullptr;
    return bone ? kitchen->convertToWorldSpace(engine::Vec2(bone->getWorldX(), bone->getWorldY()))
                : engine::Vec2();
}

engine::Vec2 centre(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

/// Waits until the next ingredient has slid in; null when none comes.
DragSprite* waitForTool(Session& session) {
    for (int i = 0; i < 400; ++i) {
        auto* tool = dynamic_cast<DragSprite*>(session.find("chocolate_tool"));
        if (tool && tool->getNumberOfRunningActions() == 0)
            return tool;
        session.advance(1.0f / 60);
    }
    return nullptr;
}

bool dropOnStove(Session& session, ChocolateMakeScene* layer) {
    DragSprite* tool = waitForTool(session);
    if (!tool)
        return false;
    session.driver().drag(centre(tool), boneAt(layer, "LD/ranqizao"), 10);
    return true;
}

} // namespace

bool kitchenIngredient(Session& session) {
    session.advance(2.5f);
    engine::Director::getInstance()->replaceScene(ChocolateMakeScene::createScene());
    session.advance(0.1f);
    return runningKitchen() && waitForTool(session);
}

bool kitchenPour(Session& session) {
    ChocolateMakeScene* layer = runningKitchen();
    if (!layer || !dropOnStove(session, layer) || !dropOnStove(session, layer))
        return false;
    session.advance(1.5f);
    return layer->getStep() == 3;
}

bool kitchenStir(Session& session) {
    ChocolateMakeScene* layer = runningKitchen();
    if (!layer)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!dropOnStove(session, layer))
            return false;
    DragSprite* whisk = waitForTool(session);
    if (!whisk)
        return false;
    testing_support::EngineDriver& driver = session.driver();
    const engine::Vec2 stove = boneAt(layer, "LD/ranqizao");
    driver.touchDown(0, centre(whisk));
    driver.touchMove(0, stove);
    for (int move = 0; move < 200; ++move)
        driver.touchMove(0, stove + engine::Vec2(move % 2 ? 6.0f : -6.0f, 0));
    driver.step(2);
    return layer->getStirProgress() > 0;
}

bool kitchenSpoon(Session& session) {
    ChocolateMakeScene* layer = runningKitchen();
    if (!layer)
        return false;
    testing_support::EngineDriver& driver = session.driver();
    const engine::Vec2 stove = boneAt(layer, "LD/ranqizao");
    for (int move = 0; move < 401; ++move)
        driver.touchMove(0, stove + engine::Vec2(move % 2 ? 6.0f : -6.0f, 0));
    driver.touchUp(0, stove);
    session.advance(4.0f);
    return layer->getSpoonTipNode() && layer->getSpoonTipNode()->isVisible();
}

bool kitchenDone(Session& session) {
    ChocolateMakeScene* layer = runningKitchen();
    if (!layer)
        return false;
    for (int tap = 0; tap < 4; ++tap) {
        session.driver().tap(boneAt(layer, "LD/spoon1"));
        session.advance(2.0f);
    }
    engine::Node* next = session.find("btn_next");
    return next && next->isVisible();
}

} // namespace tour
