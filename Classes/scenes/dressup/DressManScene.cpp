/*
 * Supplies the boy's part of the flow that DressRoom runs: a config record, an armature as the
 * model, and hooks that the base calls. DressRoom decides whether a tapped item may be worn and
 * then calls putOnItem, which pays, speaks, sparkles and dresses. The pop-up hooks slide the
 * armature between a side and a centre position, so he makes room for the grid. When the room
 * closes, storeModel hands the armature to GameData from the base's onExit.
 */
#include "scenes/dressup/DressManScene.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"
#include "scenes/dressup/DressedBoy.h"

#include <cstdlib>

using engine::Vec2;

namespace {
constexpr float SIDE_TIME = 0.5f;
constexpr float DONE_TIME = 1.0f;

// The burst becomes a child of the armature, so the position is in the boy's own space: (0, 380)
// for the hair lies above his origin, (0, -340) for the shoes below it.
struct Sparkle {
    const char* category;
    const char* file;
    Vec2 at;
};
const Sparkle SPARKLES[] = {
    {"boy_coat", "particle/dressup_star_3.plist", {0, 200}},
    {"boy_tie", "particle/dressup_star_3.plist", {0, 200}},
    {"boy_top", "particle/dressup_star_3.plist", {0, 200}},
    {"boy_hair", "particle/choose_bling.plist", {0, 380}},
    {"boy_bottoms", "particle/dressup_star_2.plist", {0, 0}},
    {"boy_shoes", "particle/choose_bling.plist", {0, -340}},
};

// The values are positional, so their order has to follow RoomConfig's fields. The first category
// is the one the room opens with, and its tab gets no "new" mark.
DressRoom::RoomConfig boyRoom() {
    return {"res/dress_man.csb",
            "bg/bg_dress2.jpg",
            "sounds/voice/male_leadline.mp3",
            "DressManID",
            {"boy_hair", "boy_top", "boy_coat", "boy_bottoms", "boy_tie", "boy_shoes"},
            {"sounds/voice/man_great.mp3", "sounds/voice/man_perfect.mp3", "sounds/voice/man_cool_1.mp3",
             "sounds/voice/man_cool_2.mp3"},
            9,
            false,
            false,
            true};
}
} // namespace

engine::Scene* DressManScene::createScene() {
    return engine::Scene::createWith(create());
}

DressManScene* DressManScene::create() {
    auto* layer = new DressManScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

DressManScene::DressManScene() : DressRoom(boyRoom()) {}

Vec2 DressManScene::sidePosition() const {
    const engine::Size s = gameFramework::SCREEN_SIZE;
    return gameFramework::CFVec2(Vec2(s.width / 2 - 120, s.height / 2 - 50), false, false);
}

Vec2 DressManScene::centrePosition() const {
    const engine::Size s = gameFramework::SCREEN_SIZE;
    return gameFramework::CFVec2(Vec2(s.width / 2, s.height / 2 - 50), false, false);
}

void DressManScene::initModel() {
    armatureModel = DressedBoy::placeOn(*this, sidePosition(), "DressManScene::initModel");
}

void DressManScene::replaceModel() {
    if (!armatureModel)
        return;
    // Display index -1 leaves a bone with nothing to show, so coat and tie are off; a bone the
    // armature lacks is skipped.
    for (const char* bone : {"boy_coat_1", "boy_tie_1"})
        if (engine::Bone* shown = armatureModel->findBone(bone))
            shown->changeDisplayWithIndex(-1, true);
}

void DressManScene::moveBoy(Vec2 position, float seconds) {
    if (armatureModel)
        armatureModel->runAction(engine::MoveTo::create(seconds, position));
}

void DressManScene::onPopupOpenedByTab() {
    moveBoy(sidePosition(), SIDE_TIME);
}

void DressManScene::onTabDeselected() {
    moveBoy(centrePosition(), SIDE_TIME);
}

void DressManScene::onDoneWithPopupOut() {
    moveBoy(centrePosition(), DONE_TIME);
}

void DressManScene::onPreReopened() {
    moveBoy(sidePosition(), DONE_TIME);
}

void DressManScene::putOnItem(GridView* grid, long index, const std::string& category) {
    payFirstTry(category, index);
    // Gives 0 to 3, one for each of the four voices in boyRoom.
    speakCompliment(int(lrand48() % 4));
    for (const Sparkle& sparkle : SPARKLES)
        if (category == sparkle.category)
            addSparkle(armatureModel, sparkle.file, sparkle.at);
    // The base is named on purpose: a plain itemClick would enter DressRoom::itemClick, which
    // calls putOnItem again.
    DressLayer::itemClick(grid, index);
    ZQAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3", false);
}

void DressManScene::afterVideoUnlock(const std::string& category, long index) {
    // The answer may come after the child switched tabs: only an item still on show is put on.
    if (!adapter || adapter->getType() != category || !adapter->getItem(index - 1))
        return;
    // Replays the tap, so the item passes the badge check again; this relies on the purchase and
    // grid refresh done just before in onRewardAdsPlayed.
    itemClick(gridView, index);
}

void DressManScene::storeModel() {
    GameData::getInstance()->setDressManModel(armatureModel);
}

void DressManScene::beforeLeaving() {
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(ARMATURE_FILE);
}
