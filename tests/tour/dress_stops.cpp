// Tour stops of the dress-up rooms and the airport: each room entered through the scene switcher, the
// girl's dress grid and a top that takes the dress off again, the destination picker, too few coins for
// the beach, the photo set after paying for it and the photo of the couple.
#include "Component/controller/SceneEnter.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/airport/ChooseLayer.h"
#include "scenes/dressup/DressUpScene.h"
#include "tests/tour/tour.h"

#include <cmath>
#include <cstdio>

namespace tour {

namespace {
/// The switch through the loading layer, and the room's entrance after it.
constexpr float SWITCH_SECONDS = 3.5f;

// Starts the switch and lets SWITCH_SECONDS of play pass before looking for `mark`, a node name
// expected in the new room. Finding it is the only proof of arrival, so a switch that takes longer
// than that wait counts as a failed stop.
bool enterScene(Session& session, SceneEnter::SceneType type, const char* mark) {
    SceneEnter::getInstance()->enterScene(type, SceneEnter::kAdsDefault);
    session.advance(SWITCH_SECONDS);
    return session.find(mark) != nullptr;
}
} // namespace

// Looks only at the direct children of the running scene and returns the first that is a T or
// derives from it; a layer nested deeper is not found. A scene must already be running.
template <class T> T* layerOnScene() {
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* layer = dynamic_cast<T*>(child))
            return layer;
    return nullptr;
}

// Takes the middle in the node's own space and converts it, so the position and scale of the node
// and its parents are accounted for. A null node gives false, which lets callers pass a lookup's
// result straight in. True means the tap was sent, not that anything reacted.
bool tapCentre(Session& session, engine::Node* node) {
    if (!node)
        return false;
    const engine::Size s = node->getContentSize();
    session.driver().tap(node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    return true;
}

bool dressUpRoom(Session& session) {
    return enterScene(session, SceneEnter::kDressUpScene, "dress_ScrollView");
}

// Needs the room that dressUpRoom entered, and leaves the dress on for dressUpTopAgain.
bool dressUpDressGrid(Session& session) {
    if (!session.tapNode("dress"))
        return false;
    session.advance(1.5f);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    DressUpScene* room = nullptr;
    for (engine::Node* child : scene->getChildren())
        if ((room = dynamic_cast<DressUpScene*>(child)))
            break;
    // The current type shows whether the tap on the tab took effect; without this check, item 0
    // could belong to another category's grid.
    if (!room || room->getCurrentType() != "dress" || !room->getAdapter())
        return false;
    engine::Node* cell = room->getAdapter()->getItem(0);
    if (!cell || !room->getSpineModel())
        return false;
    const engine::Size s = cell->getContentSize();
    session.driver().tap(cell->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    session.advance(1.5f);
    // The first dress goes on in place of the top and the bottoms.
    engine::Slot* dress = room->getSpineModel()->findSlot("dress_1");
    engine::Slot* top = room->getSpineModel()->findSlot("top_1");
    // Both ends of the change must be complete: a dress still at alpha 0.5, or a top still at 0.5,
    // fails the stop.
    if (!dress || !top || dress->getAlpha() < 1.0f || top->getAlpha() > 0.0f) {
        std::fprintf(stderr, "game_tour: the first dress did not go on\n");
        return false;
    }
    return true;
}

// Runs after dressUpDressGrid: only with the dress on does this show that a top removes it.
bool dressUpTopAgain(Session& session) {
    DressUpScene* room = layerOnScene<DressUpScene>();
    if (!room || !room->getSpineModel() || !session.tapNode("top"))
        return false;
    session.advance(1.5f);
    // Items count from 0, so this taps the second top. The type is compared first, so no cell of
    // another category is tapped.
    if (room->getCurrentType() != "top" || !tapCentre(session, room->getAdapter()->getItem(1)))
        return false;
    session.advance(1.5f);
    // A top takes the dress off and brings the bottoms back.
    engine::SkeletonAnimation* girl = room->getSpineModel();
    if (girl->findSlot("dress_1")->getAlpha() > 0.0f || girl->findSlot("top_1")->getAlpha() < 1.0f ||
        girl->findSlot("bottoms_1")->getAlpha() < 1.0f) {
        std::fprintf(stderr, "game_tour: the top did not replace the dress\n");
        return false;
    }
    return true;
}

bool dressManRoom(Session& session) {
    return enterScene(session, SceneEnter::kDressManScene, "dress_ScrollView");
}

bool airportPicker(Session& session) {
    if (!enterScene(session, SceneEnter::kAirPortScene, "scene_tip"))
        return false;
    return true;
}

// Needs the airport scene running. The picker hangs under the airport's UI layer, not directly
// under the scene, so it takes two lookups.
bool airportTooFewCoins(Session& session) {
    ChooseLayer* picker = nullptr;
    if (AirPortScene* airport = layerOnScene<AirPortScene>())
        for (engine::Node* child : airport->getUILayer()->getChildren())
            if ((picker = dynamic_cast<ChooseLayer*>(child)))
                break;
    if (!picker)
        return false;
    session.advance(1.0f); // the intro spin's input lock ends
    // The question panel may or may not be up; when it is, it takes the first tap, so it is
    // answered before the card is tried.
    if (session.find("tip_panel")) {
        session.tapNode("tip_panel");
        session.advance(0.6f);
    }
    TBXManager* table = TBXManager::getInstance();
    // Brings the balance to exactly 9 whatever it was: from 25 it adds -16, from 0 it adds 9.
    table->addCoin(9 - table->getTotalCoin());
    if (!tapCentre(session, picker->getCard(3)->getChildByTag(3)))
        return false;
    session.advance(0.5f); // the hint rises over the button
    // Here success means that nothing opened: the photo set must still be absent after the tap.
    return layerOnScene<AirPortScene>()->getPhotographLayout() == nullptr;
}

bool airportPhotoSet(Session& session) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    AirPortScene* airport = nullptr;
    for (engine::Node* child : scene->getChildren())
        if ((airport = dynamic_cast<AirPortScene*>(child)))
            break;
    if (!airport)
        return false;
    ChooseLayer* picker = nullptr;
    for (engine::Node* child : airport->getUILayer()->getChildren())
        if ((picker = dynamic_cast<ChooseLayer*>(child)))
            break;
    if (!picker)
        return false;
    engine::SettingsStore::getInstance().setBoolForKey(AirPortScene::FIRST_BUBBLE_KEY, false);
    // Straight after airportTooFewCoins, with nothing spent, this makes 19 coins.
    TBXManager::getInstance()->addCoin(10);
    // Once the picker's intro has unlocked the screen, the first tap answers the question panel.
    session.advance(1.0f);
    if (session.find("tip_panel")) {
        session.tapNode("tip_panel");
        session.advance(0.6f);
    }
    engine::Node* go = picker->getCard(3)->getChildByTag(3);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float middle = origin.x + visible.width / 2;
    // Measured anew at each call, because the drags below move the card and its button.
    auto centre = [go] {
        const engine::Size s = go->getContentSize();
        return go->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    };
    // Drags until the button is within a quarter of the visible width of the middle, at most six
    // times so that a picker that doesn't move can't hang the tour. With a width of 960 from
    // origin 0, the middle is 480 and the limit 240: a button at x 800 is 320 away and gets a drag
    // to the left, one at 700 is left alone.
    for (int i = 0; i < 6 && std::fabs(centre().x - middle) > visible.width / 4; ++i) {
        const float dx = centre().x > middle ? -200.0f : 200.0f;
        session.driver().drag(engine::Vec2(middle, origin.y + 300), engine::Vec2(middle + dx, origin.y + 300),
                              12);
        // The picker needs time to come to rest before the button's place is measured again.
        session.advance(1.5f);
    }
    session.driver().tap(centre());
    session.advance(3.0f);
    // Also catches a button that the drags never brought into reach, since the tap is sent either
    // way.
    return airport->getPhotographLayout() != nullptr;
}

// Continues from the photo set that airportPhotoSet left open, and fails at once without it.
bool airportPhoto(Session& session) {
    AirPortScene* airport = layerOnScene<AirPortScene>();
    if (!airport || !airport->getPhotographLayout())
        return false;
    session.advance(1.0f);
    if (!tapCentre(session, airport->getPhotographLayout()->findByName("btn_photos")))
        return false;
    session.advance(1.0f);
    return session.find("btn_save") != nullptr;
}

} // namespace tour
