/*
 * Keeps the slots of the girl's skeleton in step with the choices stored in GameData. initModel
 * has to come first, since it puts the stored or a newly loaded skeleton into spineModel;
 * replaceModel then rebuilds the outfit from the stored indices and the latest type. A tapped item
 * runs through putOnItem, which starts a reaction, stores the choice through changeClothes and
 * ends in DressLayer::itemClick. The hooks of the base room move and scale the girl to suit the
 * open category, and storeModel gives the skeleton back to GameData.
 */
#include "scenes/dressup/DressUpScene.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/spine/SpineUtils.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"

#include <cstdio>
#include <cstdlib>

using engine::Vec2;

namespace {
constexpr float ZOOM_SCALE = 1.8f;
constexpr float ZOOM_TIME = 0.5f;
constexpr float CENTRE_TIME = 1.0f;
constexpr float REACTION_MIX = 0.3f;
// The skeleton's reactions are named "animation1" to "animation5"; a larger number here needs
// further animations of that pattern in the skeleton.
constexpr int REACTIONS = 5;

const char* const MAKEUP_ROOT = "content/makeup";
const char* const DRESS_ROOT = "content/dress";

struct Sparkle {
    const char* category;
    const char* file;
    Vec2 at;
};
/// The sparkles of each category, in the skeleton's own coordinates; two rows for shoes and earrings.
const Sparkle SPARKLES[] = {
    {"dress", "particle/dressup_star_2.plist", {30, 500}},
    {"top", "particle/dressup_star_3.plist", {35, 630}},
    {"coat", "particle/dressup_star_3.plist", {35, 630}},
    {"bottoms", "particle/dressup_star_3.plist", {35, 450}},
    {"headwear", "particle/dressup_star_3.plist", {35, 840}},
    {"necklace", "particle/choose_bling.plist", {32, 720}},
    {"handbag", "particle/choose_bling.plist", {-30, 490}},
    {"shoes", "particle/choose_bling.plist", {-100, 100}},
    {"shoes", "particle/choose_bling.plist", {100, 100}},
    {"bracelet", "particle/choose_bling.plist", {-30, 550}},
    {"earrings", "particle/choose_bling.plist", {0, 750}},
    {"earrings", "particle/choose_bling.plist", {60, 750}},
};

// The values are matched to RoomConfig by position alone, so a field moved there must be moved
// here too. The closing 6, true, true, false are nextScene, photoLogo, scrollTabs and
// loadWhileSwitch. The list of compliments has ten entries, the number from which putOnItem draws.
DressRoom::RoomConfig girlRoom() {
    return {"res/dress.csb",
            "bg/bg_dress1.jpg",
            "sounds/voice/dressup_leadline.mp3",
            "DressWomanID",
            {"top", "bottoms", "dress", "coat", "socks", "shoes", "bracelet", "handbag", "headwear",
             "earrings", "necklace", "hair"},
            {"sounds/voice/it_looks_perfect_on_me.mp3", "sounds/voice/this_is_made_for_me.mp3",
             "sounds/voice/classy.mp3", "sounds/voice/charming.mp3", "sounds/voice/elegant.mp3",
             "sounds/voice/perfect.mp3", "sounds/voice/love_it_so_much.mp3.mp3", "sounds/voice/stunning.mp3",
             "sounds/voice/you_always_choose_best_for_me.mp3", "sounds/voice/it_fits_me_perfectly.mp3"},
            6,
            true,
            true,
            false};
}
} // namespace

const std::vector<std::string>& DressUpScene::startHiddenSlots() {
    static const std::vector<std::string> slots = {
        "earrings_1", "headwear_1", "bracelet_1", "bracelet_2", "shoes_1", "shoes_2", "coat_1",
        "coat_2",     "coat_3",     "coat_4",     "coat_5",     "coat_6",  "coat_7",  "bottoms_2",
        "bottoms_3",  "dress_1",    "dress_2",    "dress_3",    "dress_4"};
    return slots;
}

// The category is compared by its text, and a name outside the list falls to the dress folder:
// "hair" gives content/makeup, "shoes" gives content/dress. replaceModel also hands this function
// to GameData, so both find pictures by the same rule.
std::string DressUpScene::rootFor(const std::string& category) {
    for (const char* shared : {"eye", "headwear", "necklace", "earrings", "hair"})
        if (category == shared)
            return MAKEUP_ROOT;
    return DRESS_ROOT;
}

// Not the same list as in rootFor: "bracelet" and "handbag" are zoomed although their pictures lie
// under the dress folder, and "eye" is not zoomed.
bool DressUpScene::isZoomCategory(const std::string& category) {
    for (const char* zoom : {"bracelet", "handbag", "headwear", "earrings", "necklace", "hair"})
        if (category == zoom)
            return true;
    return false;
}

engine::Scene* DressUpScene::createScene() {
    return engine::Scene::createWith(create());
}

DressUpScene* DressUpScene::create() {
    return engine::initAutoreleased(new DressUpScene());
}

DressUpScene::DressUpScene() : DressRoom(girlRoom()) {}

Vec2 DressUpScene::homePosition() const {
    const engine::Size s = gameFramework::SCREEN_SIZE;
    return Vec2(s.width / 2 - 110, s.height / 2 - 490);
}

Vec2 DressUpScene::centrePosition() const {
    const engine::Size s = gameFramework::SCREEN_SIZE;
    return Vec2(s.width / 2, s.height / 2 - 490);
}

// Scaling works from the skeleton's origin, so the origin must sink as the girl grows. A point 840
// above it, where the headwear sparkle sits, lies 840 - 490 = 350 above the middle at home and 840
// * 1.8 - 1200 = 312 above it when zoomed, so the head stays in view.
Vec2 DressUpScene::zoomPosition() const {
    const engine::Size s = gameFramework::SCREEN_SIZE;
    return Vec2(s.width / 2 - 120, s.height / 2 - 1200);
}

std::string DressUpScene::getDressRootPath() {
    return rootFor(currentType);
}

std::string DressUpScene::getDressRootPath(const std::string& category) {
    return rootFor(category);
}

// Without a stored girl a new one is loaded. If that fails too, the method logs and returns before
// spineModel is set, which is why the other methods test it for null.
void DressUpScene::initModel() {
    GameData* data = GameData::getInstance();
    const int model = data->getModeId();
    engine::SkeletonAnimation* girl = data->getDressModel();
    if (!girl)
        girl = engine::SkeletonAnimation::createWithJsonFile(SKELETON_JSON, SKELETON_ATLAS, 1.0f);
    if (!girl) {
        engine::log("DressUpScene::initModel: no skeleton %s", SKELETON_JSON);
        return;
    }
    spineModel = girl;
    // A stored girl may come back still enlarged from a zoomed category, so scale and position are
    // set anew.
    girl->setScale(1.0f);
    // The skin is named by the bare number: model 2 wears skin "2".
    girl->setSkin(std::to_string(model));
    girl->setPosition(gameFramework::CFVec2(homePosition(), false, false));
    girl->setBlendFunc(engine::BlendFunc::premultiplied());
    // Keep the skeleton alive while it moves from the run state's last parent to this room.
    engine::RefPtr<engine::SkeletonAnimation> keep(girl);
    girl->removeFromParent();
    addToContentLayer(girl, 50);
    girl->addAnimation(0, "animation", true);
}

// Does nothing until a painted face is stored, so brow, face and eye then stay as the skeleton has
// them. It uses spineModel unchecked; replaceModel makes sure of it before the call.
void DressUpScene::wearMakeUp() {
    GameData* data = GameData::getInstance();
    engine::Sprite* makeUp = data->getMakeUpSprite();
    if (!makeUp)
        return;
    if (engine::Slot* brow = spineModel->getSkeleton()->findSlot("brow"))
        brow->setAlpha(0);
    if (engine::Slot* face = spineModel->getSkeleton()->findSlot("makeup"))
        face->setAlpha(1.0f);
    // A canvas keeps its rows bottom-up, while a slot lays a texture's first row at the top: draw the
    // picture turned over, so that the canvas's rows read top-down and the face shows upright.
    engine::RefPtr<engine::Sprite> turned(engine::Sprite::createWithSpriteFrame(makeUp->getSpriteFrame()));
    if (turned) {
        // The copy is turned relative to the stored sprite's own flag, so a picture that is
        // already flipped comes out unflipped. The stored sprite itself is not altered.
        turned->setFlippedY(!makeUp->isFlippedY());
        // The slot takes a bare texture, which carries no flip flag; the turned sprite therefore
        // goes through getScaleSprite, and the texture of the result is used.
        if (engine::Sprite* rendered = getScaleSprite(turned.get(), 1.0f))
            SpineUtils::changeDisplay(spineModel, "makeup", rendered->getTexture());
    }
    // Index 0 is replaced by 1 for the picture only: the girl then wears content/makeup/eye/1.png,
    // while the stored index stays 0.
    long eye = data->getIndexByType("eye");
    if (eye == 0)
        eye = 1;
    engine::log("saveEyeIndex =====>%ld", eye);
    SpineUtils::changeDisplay(spineModel, "f_eye", madeUpEyePicture(eye));
}

std::string DressUpScene::madeUpEyePicture(long eye) {
    char picture[128];
    std::snprintf(picture, sizeof picture, "content/makeup/eye/%ld.png", eye);
    return picture;
}

// The order matters: the stored indices are applied first, then the make-up, then the start slots
// are hidden, and only then does the branch for the latest type show the clothes. Hiding later
// would blank dress_1 to dress_4 or bottoms_2 again just after they were shown.
void DressUpScene::replaceModel() {
    if (!spineModel)
        return;
    GameData* data = GameData::getInstance();
    data->changedByIndexData(spineModel, &DressUpScene::rootFor);
    wearMakeUp();
    for (const std::string& name : startHiddenSlots())
        if (engine::Slot* slot = spineModel->getSkeleton()->findSlot(name))
            slot->setAlpha(0);
    // Tells which of the outfits that exclude each other to rebuild. Empty means that none was
    // chosen yet, so the default top and bottoms go on and are stored as index 0.
    const std::string latest = data->getLatestType();
    if (latest.empty()) {
        for (const auto& [slotName, picture] : {std::pair{"top_1", "content/dress/top/0.png"},
                                                std::pair{"bottoms_1", "content/dress/bottoms/0_1.png"}}) {
            if (engine::Slot* slot = spineModel->getSkeleton()->findSlot(slotName))
                slot->setAlpha(1.0f);
            SpineUtils::changeDisplay(spineModel, slotName, picture);
        }
        data->insertIndexData("top", 0);
        data->insertIndexData("bottoms", 0);
    } else if (latest == "dress") {
        hideSlotsAlpha("top");
        hideSlotsAlpha("bottoms");
        showSlotsAlpha("dress");
        changeClothesWithSpine("dress", data->getIndexByType("dress"), true);
    } else if (latest == "top" || latest == "bottoms") {
        hideSlotsAlpha("dress");
        showSlotsAlpha("top");
        showSlotsAlpha("bottoms");
        changeClothesWithSpine("top", data->getIndexByType("top"), true);
        changeClothesWithSpine("bottoms", data->getIndexByType("bottoms"), true);
    }
}

engine::Sprite* DressUpScene::getScaleSprite(engine::Sprite* sprite, float scale) {
    ENGINE_ASSERT(sprite, "DressUpScene::getScaleSprite: no sprite");
    return sprite ? GameHelper::getInstance()->getScaleSprite(sprite, scale) : nullptr;
}

// Walks the parts from 1 upwards and stops at the first name the skeleton lacks. Parts must
// therefore be numbered without a gap: with parts 1, 2 and 4, the fourth would keep its old alpha.
void DressUpScene::setSlotsAlpha(const std::string& prefix, float alpha) {
    if (!spineModel)
        return;
    for (int part = 1;; ++part) {
        engine::Slot* slot = spineModel->getSkeleton()->findSlot(partName(prefix, part));
        if (!slot)
            break;
        slot->setAlpha(alpha);
    }
}

void DressUpScene::enlargeModel(bool zoom) {
    if (!spineModel)
        return;
    // Move and scale run side by side over the same half second. Both aim at fixed end values, so
    // asking twice for the same state does not enlarge her twice.
    spineModel->runAction(
        engine::Spawn::create(engine::MoveTo::create(ZOOM_TIME, zoom ? zoomPosition() : homePosition()),
                              engine::ScaleTo::create(ZOOM_TIME, zoom ? ZOOM_SCALE : 1.0f)));
}

void DressUpScene::changeClothes(const std::string& category, long index) {
    GameData* data = GameData::getInstance();
    if (category == "dress") {
        hideSlotsAlpha("top");
        hideSlotsAlpha("bottoms");
        showSlotsAlpha("dress");
    } else if (category == "top" || category == "bottoms") {
        hideSlotsAlpha("dress");
        showSlotsAlpha("top");
        showSlotsAlpha("bottoms");
        // Coming back from a dress, the bottoms need their picture again besides their alpha, so
        // the stored index is applied once more.
        const long bottoms = data->getIndexByType("bottoms");
        engine::log("pGameData->getIndexByType %ld", bottoms);
        changeClothesWithSpine("bottoms", bottoms, true);
    }
    // Stored last: when the category is "bottoms", the lines above still work with the previous
    // index. Categories outside the three outfit ones reach this line directly.
    data->insertIndexData(category, index);
}

void DressUpScene::addCategorySparkles(const std::string& category) {
    // The loop runs on after a match because a category may own several rows: "shoes" gives two
    // sparkles, at x -100 and 100. "socks" and "hair" have no row and give none.
    for (const Sparkle& sparkle : SPARKLES)
        if (category == sparkle.category)
            addSparkle(spineModel, sparkle.file, sparkle.at);
}

void DressUpScene::putOnItem(GridView* grid, long index, const std::string& category) {
    if (spineModel) {
        char reaction[32];
        // lrand48 is never negative, so the remainder lies in 0 to 4 and the number in 1 to 5: a
        // draw of 7 gives 7 % 5 + 1 = 3, "animation3".
        std::snprintf(reaction, sizeof reaction, "animation%ld", lrand48() % REACTIONS + 1);
        spineModel->setMix(reaction, "animation", REACTION_MIX);
        // The reaction replaces whatever plays on track 0 and runs once; the looping "animation"
        // queued behind it brings her back to rest, blended over 0.3 s by the mix set above.
        spineModel->setAnimation(0, reaction, false);
        spineModel->addAnimation(0, "animation", true);
    }
    // Only these three are noted, because replaceModel picks the outfit by the latest type. A
    // bracelet noted here would match none of its branches.
    if (category == "top" || category == "dress" || category == "bottoms")
        GameData::getInstance()->setLatestType(category);
    payFirstTry(category, index);
    changeClothes(category, index);
    addCategorySparkles(category);
    speakCompliment(int(lrand48() % 10));
    DressLayer::itemClick(grid, index);
}

void DressUpScene::afterVideoUnlock(const std::string& /*category*/, long /*index*/) {
    // The girl's room only unlocks: the child taps the item again to put it on.
}

void DressUpScene::afterShowGrid() {
    enlargeModel(isZoomCategory(currentType));
}

// Goes by the last tab's name, where afterShowGrid goes by currentType.
void DressUpScene::afterPre() {
    enlargeModel(isZoomCategory(lastTabName));
}

// Brings her to the middle at normal size, which also ends a zoom.
void DressUpScene::onDoneWithPopupOut() {
    if (!spineModel)
        return;
    spineModel->runAction(engine::Spawn::create(
        engine::MoveTo::create(CENTRE_TIME, gameFramework::CFVec2(centrePosition(), false, false)),
        engine::ScaleTo::create(CENTRE_TIME, 1.0f)));
}

void DressUpScene::storeModel() {
    GameData::getInstance()->setDressModel(spineModel);
}
