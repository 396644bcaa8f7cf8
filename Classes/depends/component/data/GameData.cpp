/*
 * Keeps the run's shared state and turns clothing choices into pictures on a model. A choice table
 * fills the current and the default choices per model; the current ones change as items are picked
 * and can be put back from the defaults. Dressing walks a category's numbered bones or slots,
 * looks for a picture file for each and swaps it in or hides the piece. Lookups without a model
 * argument use the current mode id as the model number, so it has to be set before them.
 */
#include "depends/component/data/GameData.h"

#include "depends/component/data/CSVParse.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/io/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr float SHARE_REWARD_PAUSE_SECONDS = 30.0f;
constexpr const char* SHARE_RESET_KEY = "delayResetShareStatus";
constexpr const char* MODEL_ID_COLUMN = "modelId";
constexpr const char* NO_MODEL_MESSAGE = "没有初始化dress界面的模特...";

std::string pieceName(const std::string& category, int piece) {
    // Category "hat" and piece 2 give "hat_2", the name that the bone or slot must bear in the
    // model.
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d", category.c_str(), piece);
    return name;
}

std::string piecePicture(const std::string& dir, const std::string& category, long index, int piece) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s/%ld_%d.png", dir.c_str(), category.c_str(), index, piece);
    return path;
}

std::string wholePicture(const std::string& dir, const std::string& category, long index) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s/%ld.png", dir.c_str(), category.c_str(), index);
    return path;
}

bool pictureExists(const std::string& path) {
    return engine::FileUtils::getInstance().isFileExist(path);
}

/// The picture for piece i: its own file, or for the first piece the one-piece file; "" when neither.
std::string findPiecePicture(const std::string& dir, const std::string& category, long index, int piece) {
    // The numbered file wins over the one-piece file. For "hat" and index 5, piece 1 tries
    // hat/5_1.png and then hat/5.png, while piece 2 tries hat/5_2.png only.
    std::string path = piecePicture(dir, category, index, piece);
    if (pictureExists(path))
        return path;
    if (piece == 1) {
        path = wholePicture(dir, category, index);
        if (pictureExists(path))
            return path;
    }
    return "";
}

long wholeNumber(const char* text) {
    // Text that does not start with a number gives 0, so an empty table cell becomes choice 0.
    return std::strtol(text, nullptr, 10);
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares the node
// types that its RefPtr fields hold.
GameData::GameData() = default;
GameData::~GameData() = default;

void GameData::setDressModel(engine::SkeletonAnimation* model) {
    // Handing in the node already held leaves the reference untouched.
    if (_dressModel.get() != model)
        _dressModel.reset(model);
}

void GameData::setDressManModel(engine::Armature* model) {
    if (_dressManModel.get() != model)
        _dressManModel.reset(model);
}

void GameData::setMakeUpSprite(engine::Sprite* sprite) {
    if (_makeUpSprite.get() != sprite)
        _makeUpSprite.reset(sprite);
}

void GameData::clearMakeUpSprite() {
    _makeUpSprite.reset();
}

void GameData::insertIndexData(int model, const std::string& category, long index) {
    // Creates the model's entry when it is new and replaces an earlier choice for the category.
    _currentChoices[model][category] = index;
}

void GameData::insertIndexData(const std::string& category, long index) {
    insertIndexData(_modeId, category, index);
}

void GameData::insertDefaultIndexData(int model, const std::string& category, long index) {
    _defaultChoices[model][category] = index;
}

long GameData::getIndexByType(const std::string& category) const {
    // Uses find, so that asking for an unknown model or category adds no entry. A stored choice of
    // 0 looks the same as no choice.
    auto model = _currentChoices.find(_modeId);
    if (model == _currentChoices.end())
        return 0;
    auto choice = model->second.find(category);
    return choice == model->second.end() ? 0 : choice->second;
}

GameData::IndexMap GameData::getCurModelIndexMap() const {
    auto model = _currentChoices.find(_modeId);
    return model == _currentChoices.end() ? IndexMap{} : model->second;
}

void GameData::clearIndexData() {
    _currentChoices.clear();
}

void GameData::resetModelIndex(int model) {
    auto current = _currentChoices.find(model);
    // A model without current choices stays without them even if it has defaults, so after
    // clearIndexData this does nothing. A model with current choices but no defaults ends up with
    // an empty map.
    if (current == _currentChoices.end())
        return;
    current->second.clear();
    auto defaults = _defaultChoices.find(model);
    if (defaults != _defaultChoices.end())
        current->second = defaults->second;
}

void GameData::initConfig(const std::string& path) {
    // Cleared before the load: if the file cannot be read, the category names are gone but the
    // choices stay as they were.
    _typeNames.clear();
    CSVParse* parser = CSVParse::create(path, false);
    if (!parser) {
        engine::log("csv file has some problems.");
        return;
    }
    csvParse(parser);
}

void GameData::csvParse(CSVParse* parser) {
    // The current choices go even when parser is null. The category names are not cleared here but
    // in initConfig, and defaults of models absent from the new table remain.
    _currentChoices.clear();
    if (!parser)
        return;
    // Column 0 holds the model id, so categories start at 1 and end at the first empty header
    // cell.
    for (unsigned col = 1;; ++col) {
        std::string name = parser->getData(0, col);
        if (name.empty())
            break;
        _typeNames.push_back(name);
    }
    for (unsigned row = 1; row < parser->getRows(); ++row) {
        const int model = int(wholeNumber(parser->getDatas(row, MODEL_ID_COLUMN)));
        for (const std::string& category : _typeNames) {
            const long value = wholeNumber(parser->getDatas(row, category));
            // Stored twice so that resetModelIndex can undo later picks. When two rows bear the
            // same model id, the later one wins.
            insertIndexData(model, category, value);
            insertDefaultIndexData(model, category, value);
        }
    }
}

void GameData::changeClothes(engine::Armature* armature, const std::string& category, long index,
                             const ClothesDir& dir, bool hideMissing) {
    if (!armature) {
        engine::log("%s", NO_MODEL_MESSAGE);
        return;
    }
    // Calling an empty std::function would throw, hence the test.
    const std::string folder = dir ? dir(category) : std::string();
    for (int piece = 1;; ++piece) {
        engine::Bone* bone = armature->getBone(pieceName(category, piece));
        // The first missing number ends the walk: with hat_1, hat_2 and hat_4 on the armature,
        // hat_4 is never touched.
        if (!bone)
            break;
        const std::string path = findPiecePicture(folder, category, index, piece);
        engine::Sprite* picture = path.empty() ? nullptr : engine::Sprite::create(path);
        if (picture) {
            // An earlier call may have hidden the bone with index -1, so its display is switched
            // back on before the render node is fetched.
            bone->changeDisplayWithIndex(0, true);
            if (auto* shown = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode()))
                shown->setSpriteFrame(picture->getSpriteFrame());
        } else if (hideMissing) {
            bone->changeDisplayWithIndex(-1, true);
        }
    }
    // Done once after all pieces are swapped, so that textures the old pieces no longer use can be
    // dropped too.
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void GameData::changeClothesWithSpine(engine::SkeletonAnimation* skeleton, const std::string& category,
                                      long index, const ClothesDir& dir, bool hideMissing) {
    if (!skeleton) {
        engine::log("%s", NO_MODEL_MESSAGE);
        return;
    }
    const std::string folder = dir ? dir(category) : std::string();
    for (int piece = 1;; ++piece) {
        const std::string slotName = pieceName(category, piece);
        engine::Slot* slot = skeleton->findSlot(slotName);
        if (!slot)
            break;
        const std::string path = findPiecePicture(folder, category, index, piece);
        // A missing file and an image that fails to load both end as null and are treated alike
        // below.
        engine::Texture2D* texture =
            path.empty() ? nullptr : engine::TextureCache::getInstance().addImage(path);
        if (texture) {
            // Undoes the transparency an earlier call may have left on the slot; without it the
            // new texture would stay invisible.
            slot->setAlpha(1.0f);
            skeleton->setSlotTexture(slotName, texture);
        } else if (hideMissing) {
            slot->setAlpha(0.0f);
        }
    }
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void GameData::changedByIndexData(engine::Armature* armature, const ClothesDir& dir) {
    // Loops over a copy of the choices, so a dir callback that changes them does not disturb the
    // loop.
    for (const auto& [category, index] : getCurModelIndexMap()) {
        engine::log("已经存在的位置信息：%s   -   %ld", category.c_str(), index);
        changeClothes(armature, category, index, dir, true);
    }
}

void GameData::changedByIndexData(engine::SkeletonAnimation* skeleton, const ClothesDir& dir) {
    for (const auto& [category, index] : getCurModelIndexMap()) {
        engine::log("已经存在的位置信息：%s   -   %ld", category.c_str(), index);
        engine::log("=================>:TYPE:%s - IDX:%ld", category.c_str(), index);
        changeClothesWithSpine(skeleton, category, index, dir, true);
    }
}

void GameData::setSlotsVisiable(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                                bool visible) {
    if (!skeleton)
        return;
    // An unknown slot name is ignored.
    if (engine::Slot* slot = skeleton->findSlot(slotName))
        slot->setAlpha(visible ? 1.0f : 0.0f);
}

void GameData::delayResetShareStatus() {
    engine::Director* director = engine::Director::getInstance();
    // Interval 0 and repeat 0 with a delay of 30 make this fire once. It only sets the flag to
    // true; switching it off when a share is paid is up to the caller. The timer starts paused if
    // the director is paused at this moment.
    director->getScheduler()->schedule([this](float) { canGetCoinByShare = true; }, this, 0.0f, 0,
                                       SHARE_REWARD_PAUSE_SECONDS, director->isPaused(), SHARE_RESET_KEY);
}

int GameData::getMFinishedStar(MType mode) const {
    // A mode with no stars stored answers 0, without adding an entry.
    auto stars = _finishedStars.find(mode);
    return stars == _finishedStars.end() ? 0 : stars->second;
}
