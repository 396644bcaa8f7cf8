// Tour stops of the chocolate kitchen, in the order the child works: cooking (the first ingredient
// waiting, a pour in full flow, the stirring with its bar, the ladle waiting for taps, the finished
// moulds), then decorating (entered from the finished kitchen with the shape panel open, the colour
// smeared on, pattern and stickers, the chocolate in its wrapped box, the ribbon with the tapping hand,
// the box closed, the photo preview and the reward).
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bone.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/chocolate/ChocolateMakeScene.h"
#include "scenes/chocolate/DragSprite.h"
#include "scenes/common/UIButtonLayer.h"
#include "tests/support/node_query.h"
#include "tests/tour/tour.h"

namespace tour {

namespace {

ChocolateMakeScene* runningKitchen() {
    return testing_support::runningLayerOf<ChocolateMakeScene>();
}

// The bone's coordinates are in the skeleton's own space, so the skeleton node converts them. A
// missing skeleton or bone gives a default Vec2 instead of an error.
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
    // At most 400 waits of 1/60 s, about 6.7 s, so a tool that never arrives fails the stop
    // instead of hanging the tour.
    for (int i = 0; i < 400; ++i) {
        auto* tool = dynamic_cast<DragSprite*>(session.find("chocolate_tool"));
        // A tool with actions still running is sliding in, and its position would be out of date
        // by the time a finger reached it.
        if (tool && tool->getNumberOfRunningActions() == 0)
            return tool;
        session.advance(1.0f / 60);
    }
    return nullptr;
}

// True means the drag was made, not that the kitchen accepted the ingredient; callers check the
// outcome through later state.
bool dropOnStove(Session& session, ChocolateMakeScene* layer) {
    DragSprite* tool = waitForTool(session);
    if (!tool)
        return false;
    session.driver().drag(centre(tool), boneAt(layer, "LD/ranqizao"), 10);
    return true;
}

} // namespace

// Starts the chain: the stops after it neither reset nor rebuild the scene but carry on from what
// the previous one left, so their order matters. The ingredient found here is left waiting for
// kitchenPour to drop.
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
    // Long enough for the second pour to be under way, with the layer then expected at step 3.
    session.advance(1.5f);
    return layer->getStep() == 3;
}

bool kitchenStir(Session& session) {
    ChocolateMakeScene* layer = runningKitchen();
    if (!layer)
        return false;
    // Together with the two dropped by kitchenPour this makes five ingredients; the tool that
    // slides in next is taken to be the whisk.
    for (int i = 0; i < 3; ++i)
        if (!dropOnStove(session, layer))
            return false;
    DragSprite* whisk = waitForTool(session);
    if (!whisk)
        return false;
    testing_support::EngineDriver& driver = session.driver();
    const engine::Vec2 stove = boneAt(layer, "LD/ranqizao");
    // Finger 0 is still down when this stop returns. kitchenSpoon goes on stirring with it and
    // lifts it, so nothing in between may use that finger.
    driver.touchDown(0, centre(whisk));
    driver.touchMove(0, stove);
    // Swings between 6 left and 6 right of the stove, 12 units a move after the first. No frame is
    // stepped inside the loop, so all 200 moves reach the layer before the next update.
    for (int move = 0; move < 200; ++move)
        driver.touchMove(0, stove + engine::Vec2(move % 2 ? 6.0f : -6.0f, 0));
    driver.step(2);
    // Any progress will do; finishing the stir is left to kitchenSpoon.
    return layer->getStirProgress() > 0;
}

bool kitchenSpoon(Session& session) {
    ChocolateMakeScene* layer = runningKitchen();
    if (!layer)
        return false;
    testing_support::EngineDriver& driver = session.driver();
    const engine::Vec2 stove = boneAt(layer, "LD/ranqizao");
    // kitchenStir ended 6 to the right and this starts 6 to the left, so the first move also spans
    // a full 12 units: 401 moves add 4812 units of stirring.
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
        // The bone is looked up again for every tap, so the tap follows the ladle if it has moved.
        session.driver().tap(boneAt(layer, "LD/spoon1"));
        session.advance(2.0f);
    }
    // The button must be visible as well as present. It is left untapped, since diyShapes uses it
    // to enter decorating.
    engine::Node* next = session.find("btn_next");
    return next && next->isVisible();
}

// ---- decorating ---------------------------------------------------------------------------------------

namespace {

ChocolateDiyScene* runningDecorating() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<ChocolateDiyScene*>(child))
            return layer;
    return nullptr;
}

// Searches under this layer's own button bar, not the whole scene. True means the button was found
// and tapped; whether the page changed is for the caller to check.
bool tapBarButton(Session& session, ChocolateDiyScene* layer, const char* name) {
    engine::Node* button = layer->getButtonLayer()->getRootNode()->findByName(name);
    if (!button)
        return false;
    session.driver().tap(centre(button));
    session.advance(0.8f);
    return true;
}

/// Taps tool `place` of the current page, then cell `cell` of the panel it opens.
bool chooseItem(Session& session, ChocolateDiyScene* layer, int place, long cell) {
    // The page is read at the time of the call, so a bar button that turns the page must be tapped
    // before this.
    Tool* tool = layer->getToolPages()->getTool(int(layer->getToolPages()->getCurPageIndex()), place);
    if (!tool || !tool->getNormalSprite())
        return false;
    session.driver().tap(centre(tool->getNormalSprite()));
    session.advance(0.8f);
    // A cell of 0 or less taps the tool and leaves the panel without a choice.
    if (cell > 0) {
        session.driver().tap(layer->getAdapter()->getItemWorldPos(cell));
        session.advance(0.5f);
    }
    return true;
}

} // namespace

bool diyShapes(Session& session) {
    if (!session.tapNode("btn_next")) // the kitchen's
        return false;
    session.advance(0.5f);
    ChocolateDiyScene* layer = runningDecorating();
    return layer && chooseItem(session, layer, 1, 2);
}

bool diyFill(Session& session) {
    ChocolateDiyScene* layer = runningDecorating();
    // The order of these tests does the work: the bar button turns the page first, then the colour
    // is picked on it, and a failure skips the rest.
    if (!layer || !tapBarButton(session, layer, "btn_next") || !chooseItem(session, layer, 1, 3))
        return false;
    Tool* bag = layer->getToolPages()->getTool(ChocolateDiyScene::FILL_PAGE, 1);
    engine::Armature* model = layer->getModel();
    // The bone's position is in the armature's space, so the model converts it to the world space
    // that touches use.
    const engine::Vec2 middle =
        model->convertToWorldSpace(model->getBone("chocolate_shape_2")->getPositionInArmature());
    testing_support::EngineDriver& driver = session.driver();
    engine::Vec2 finger = centre(bag->getNormalSprite());
    driver.touchDown(0, finger);
    // Ten equal moves, one frame apart: at i = 5 the finger is halfway, at i = 10 exactly on the
    // middle.
    for (int i = 1; i <= 10; ++i) {
        driver.touchMove(0, finger + (middle - finger) * (i / 10.0f));
        driver.step();
    }
    finger = middle;
    session.advance(0.5f);
    // A patch of strokes across the middle, the response point led over it.
    for (int k = 0; k < 36; ++k) {
        // Six columns by six rows, 30 units apart: k = 0 aims at (-75, -90) from the middle, k =
        // 35 at (75, 60).
        const engine::Vec2 target = middle + engine::Vec2(float(k % 6) * 30 - 75, float(k / 6) * 30 - 90);
        // The bag's response point sits at some offset from the finger, so the finger goes to the
        // target less that offset. With the point 40 above the finger, the finger goes 40 below
        // the target. The offset is measured anew each time, which needs the frame stepped after
        // the previous move.
        finger = target - (bag->getReponsePos() - finger);
        driver.touchMove(0, finger);
        driver.step();
    }
    driver.touchUp(0, finger);
    session.advance(0.8f);
    return true;
}

bool diyDecorate(Session& session) {
    ChocolateDiyScene* layer = runningDecorating();
    // One choice from tool 1, then two from tool 2, cells 1 and 3; each call taps the tool again
    // before its cell.
    if (!layer || !tapBarButton(session, layer, "btn_next") || !chooseItem(session, layer, 1, 2) ||
        !chooseItem(session, layer, 2, 1) || !chooseItem(session, layer, 2, 3))
        return false;
    session.advance(2.0f);
    return true;
}

bool diyBox(Session& session) {
    ChocolateDiyScene* layer = runningDecorating();
    if (!layer || !tapBarButton(session, layer, "btn_next") || !chooseItem(session, layer, 1, 3))
        return false;
    session.advance(1.5f);
    return layer->isBoxShown();
}

bool diyRibbon(Session& session) {
    ChocolateDiyScene* layer = runningDecorating();
    if (!layer || !tapBarButton(session, layer, "btn_next") || !chooseItem(session, layer, 1, 2))
        return false;
    session.advance(0.5f);
    // The prompt's presence shows that the box is waiting for a tap, which diyClosed makes.
    return layer->getClickPrompt() != nullptr;
}

bool diyClosed(Session& session) {
    ChocolateDiyScene* layer = runningDecorating();
    if (!layer)
        return false;
    engine::SkeletonAnimation* box = layer->getBox();
    const engine::Rect bounds = box->getBoundingBox();
    // The bounding box is in the parent's space, so the parent, not the box, converts its
    // midpoint.
    session.driver().tap(
        box->getParent()->convertToWorldSpace(engine::Vec2(bounds.getMidX(), bounds.getMidY())));
    session.advance(1.2f);
    if (!tapBarButton(session, layer, "btn_next"))
        return false;
    session.advance(4.0f);
    // Finding btn_done in the bar marks the stop as reached; diyPreview taps it next.
    return layer->getButtonLayer()->getRootNode()->findByName("btn_done") != nullptr;
}

bool diyPreview(Session& session) {
    ChocolateDiyScene* layer = runningDecorating();
    if (!layer || !tapBarButton(session, layer, "btn_done"))
        return false;
    session.advance(1.0f);
    return true;
}

bool diyReward(Session& session) {
    ChocolateDiyScene* layer = runningDecorating();
    if (!layer || !tapBarButton(session, layer, "btn_next"))
        return false;
    session.advance(1.0f);
    return session.find("btn_get") != nullptr;
}

} // namespace tour
