// Tour stops of the home screen, the town map and its side screens, in the order a new player meets them:
// home, the map's gender and age questions, the phone call (ringing, talking, Lisa's aside), the map with
// its tapping hand, then the messages, the settings and the rate-us prompt opened from the map.
#include "tests/tour/tour.h"

#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/home/HomeScene.h"
#include "scenes/map/ChooseAgeLayer.h"
#include "scenes/map/MapScene.h"
#include "scenes/map/RatingGuideLayer.h"

namespace tour {

namespace {

void replaceBy(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
}

MapScene* runningMap(Session&) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* map = dynamic_cast<MapScene*>(child))
            return map;
    return nullptr;
}

} // namespace

bool homeScreen(Session& session) {
    session.advance(2.5f); // a switch that an earlier stop started has ended
    replaceBy(HomeScene::createScene());
    session.advance(1.5f);
    return session.find("btn_play") != nullptr;
}

bool mapGenderQuestion(Session& session) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    for (const char* key : {"count_sex_finish", "count_age_finish", "finishDialog"})
        store.setBoolForKey(key, false);
    store.setBoolForKey("clickMapSpaPrompt", true);
    store.flush();
    if (!session.tapNode("btn_play"))
        return false;
    session.advance(3.5f); // the loading layer, then the question comes in
    return session.find("btn_sex") != nullptr;
}

bool mapGenderChosen(Session& session) {
    if (!session.tapNode("girl_17"))
        return false;
    session.advance(0.3f);
    engine::Node* next = session.find("btn_sex");
    return next && next->isVisible();
}

bool mapAgeQuestion(Session& session) {
    if (!session.tapNode("btn_sex"))
        return false;
    session.advance(2.6f); // the wheel takes drags from 2 s on
    MapScene* map = runningMap(session);
    engine::Node* panel = session.find("k");
    if (!map || !panel)
        return false;
    const engine::Size size = panel->getContentSize();
    const engine::Vec2 centre = panel->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    session.driver().drag(centre, centre + engine::Vec2(-120, 0), 12);
    session.advance(0.5f);
    engine::Node* ok = session.find("btn_age");
    return ok && ok->isVisible();
}

bool phoneCallRinging(Session& session) {
    if (!session.tapNode("btn_age"))
        return false;
    session.advance(1.6f);
    return session.find("btn_answer") != nullptr;
}

bool phoneCallTalking(Session& session) {
    if (!session.tapNode("btn_answer"))
        return false;
    session.advance(2.2f);
    return session.find("dialog_box") && session.find("dialog_box")->isVisible();
}

bool phoneCallAside(Session& session) {
    for (int line = 2; line <= 6; ++line) {
        session.advance(2.1f);
        if (!session.tapNode("Panel_1"))
            return false;
    }
    session.advance(2.1f);
    if (!session.tapNode("btn_answer"))
        return false;
    session.advance(1.0f);
    return session.find("btn_done") != nullptr;
}

bool townMap(Session& session) {
    if (!session.tapNode("btn_done"))
        return false;
    session.advance(1.0f);
    MapScene* map = runningMap(session);
    return map && map->getClickPrompt() != nullptr;
}

bool mapMessages(Session& session) {
    if (!session.tapNode("btn_call"))
        return false;
    session.advance(0.8f);
    return session.find("btn_play_1") != nullptr;
}

bool mapSettings(Session& session) {
    if (!session.tapNode("btn_back"))
        return false;
    session.advance(1.0f);
    if (!session.tapNode("btn_setting"))
        return false;
    session.advance(0.8f);
    return session.find("btn_buy") != nullptr;
}

bool rateUsPrompt(Session& session) {
    if (!session.tapNode("btn_close"))
        return false;
    session.advance(1.0f);
    MapScene* map = runningMap(session);
    if (!map || !map->getButtonLayer())
        return false;
    // The platform side decides whether a rating entry may show; the tour shows the prompt itself.
    RatingGuideLayer* prompt = RatingGuideLayer::create(map->getButtonLayer(), 0);
    if (!prompt)
        return false;
    map->getButtonLayer()->addChild(prompt, 100);
    prompt->showRatingGuideLayer();
    session.advance(0.8f);
    return session.find("btn_reputation") != nullptr;
}

} // namespace tour
