/*
 * Dresses a model, either an armature or a spine skeleton, with pictures found by naming rule, and
 * fills a grid with the icons to choose from. A category's parts are the bones or slots named
 * category_1, category_2 and so on, and the first missing number ends the category. A tap reaches
 * itemClick, which asks TBXManager for the lock kind, changes the clothes and then moves the
 * grid's mark. Icons are cached by category on first use and lent to the adapter as plain
 * pointers. Where both models are set, the armature is used.
 */
#include "depends/module/dressup/DressLayer.h"

#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/KestroLibrary/spine/SpineUtils.h"
#include "GameFramework/KestroLibrary/utils/FileUtility.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"

#include <cstdio>

namespace {
constexpr const char* NO_MODEL = "没有初始化dress界面的模特...";
constexpr const char* NO_MODEL_LOG = "dress model 未初始化...";
constexpr const char* NO_ADAPTER = "数据适配器Apdapter未初始化";
constexpr const char* DRESS_ROOT = "content/dress";

// The pattern has to take two strings and then a long, in that order; a pattern may leave out the
// long only at its end. Text beyond 511 bytes is cut off.
std::string format(const char* pattern, const std::string& a, const std::string& b, long index) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, a.c_str(), b.c_str(), index);
    return buffer;
}
} // namespace

DressLayer::DressLayer() {
    iconCache.max_load_factor(1.0f);
}

DressLayer::~DressLayer() = default;

bool DressLayer::afterBaseInit(bool baseResult) {
    // The hooks run only on a layer whose base came up, and in this order, so the model is set up
    // and replaced before the grid and its adapter exist.
    if (baseResult) {
        initModel();
        replaceModel();
        initGridAndAdapter();
    }
    return baseResult;
}

bool DressLayer::initWithFile(const std::string& file) {
    return afterBaseInit(StudioLayer::initWithFile(file));
}

bool DressLayer::initWithCSBFile(const std::string& file) {
    return afterBaseInit(StudioLayer::initWithCSBFile(file));
}

bool DressLayer::initWithNoFile() {
    return afterBaseInit(CFLayer::init());
}

// The naming rule that ties model and pictures together: category "hat" and part 2 give "hat_2",
// the bone or slot to look for.
std::string DressLayer::partName(const std::string& category, int part) {
    return category + "_" + std::to_string(part);
}

// For "hat", index 3 and part 1 this tries content/dress/hat/3_1.png and then
// content/dress/hat/3.png. Part 2 has only the numbered form, so a garment made of one picture
// needs no part number. An empty result means that the part has no picture, which callers use to
// hide it.
std::string DressLayer::partPicture(const std::string& root, const std::string& category, long index,
                                    int part) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string numbered = format("%s/%s/%ld", root, category, index) + "_" + std::to_string(part) + ".png";
    if (files.isFileExist(numbered))
        return numbered;
    if (part == 1) {
        std::string single = format("%s/%s/%ld.png", root, category, index);
        if (files.isFileExist(single))
            return single;
    }
    return "";
}

void DressLayer::itemClick(GridView* /*grid*/, long index) {
    // The adapter knows which category the grid shows; currentType serves only when there is no
    // adapter.
    const std::string category = adapter ? adapter->getType() : currentType;
    const int kind = TBXManager::getInstance()->isFree(category, int(index));
    // Items locked behind a video or coins end here, before the clothes or the grid's mark change.
    if (kind != TBXManager::kTypeFree && kind != TBXManager::kTypeGift)
        return;
    if (armatureModel)
        changeClothes(category, index, true);
    else if (spineModel)
        changeClothesWithSpine(category, index, true);
    // Without any model the mark still moves, so the grid works on its own.
    if (adapter)
        adapter->setChoose(index, "");
}

void DressLayer::changeGridData(const std::string& category) {
    // Fetched before the adapter test, so the category's icons enter the cache even when there is
    // no adapter.
    std::vector<engine::Node*> icons = getIconData(category);
    ENGINE_ASSERT(adapter, NO_ADAPTER);
    if (!adapter)
        return;
    // The data goes in first, since the default choice refers to an item of the new category.
    adapter->setData(icons, category, 1);
    adapter->defaultChoose(1, "");
}

std::string DressLayer::getIconPath(const std::string& category) {
    return getDressRootPath(category) + "/" + category + "/icon";
}

std::string DressLayer::getDressRootPath() {
    return DRESS_ROOT;
}

std::string DressLayer::getDressRootPath(const std::string& /*category*/) {
    return getDressRootPath();
}

// Lends the icons without passing on ownership; the pointers are good as long as the cached list
// holds the icons.
std::vector<engine::Node*> DressLayer::borrowed(const IconList& list) {
    std::vector<engine::Node*> nodes;
    nodes.reserve(list.size());
    for (const auto& icon : list)
        nodes.push_back(icon.get());
    return nodes;
}

std::vector<engine::Node*> DressLayer::getIconData(const std::string& category) {
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

// The category has to be in the cache already, because at() throws for a missing key; getIconData
// makes that test first.
std::vector<engine::Node*> DressLayer::getIconDataInMap(const std::string& category) {
    return borrowed(iconCache.at(category));
}

bool DressLayer::isIconLoaded(const std::string& category) {
    return iconCache.count(category) != 0;
}

std::vector<engine::Node*> DressLayer::loadIconData(const std::string& category) {
    const std::string folder = getIconPath(category);
    const int count = FileUtility::getImgFileCount(folder);
    engine::log("icon count = %d", count);
    IconList icons;
    // The count serves as the highest number to try, so icons have to be numbered from 1 without
    // gaps. With files 1, 2 and 4 and a count of 3, number 4 is never tried; a skipped number also
    // moves later icons off the list position that equals their number.
    for (int i = 1; i <= count; ++i) {
        const std::string file = iconFile(folder, i);
        if (!engine::FileUtils::getInstance().isFileExist(file))
            continue;
        if (engine::Sprite* icon = engine::Sprite::create(file))
            icons.emplace_back(icon);
    }
    // Does not replace a list already cached for the category. The pointers are therefore taken
    // from the entry in the map, not from the list just built.
    auto inserted = iconCache.emplace(category, std::move(icons));
    return borrowed(inserted.first->second);
}

// Gathers the paths of icons and part pictures and hands them over in one call. Three icons and
// two parts give at most nine paths: three icons and six parts. The model should be set before,
// because hasPart finds nothing without one and then only icons are gathered.
void DressLayer::loadPicturesAhead(const std::vector<std::string>& categories) {
    std::vector<std::string> paths;
    for (const std::string& category : categories) {
        const std::string folder = getIconPath(category);
        const std::string root = getDressRootPath(category);
        const int count = FileUtility::getImgFileCount(folder);
        for (int index = 1; index <= count; ++index) {
            // Added without testing that the file exists, unlike the part pictures, which
            // partPicture has already looked up.
            paths.push_back(iconFile(folder, index));
            for (int part = 1; hasPart(category, part); ++part)
                if (std::string picture = partPicture(root, category, index, part); !picture.empty())
                    paths.push_back(std::move(picture));
        }
    }
    picturesAhead.load(paths);
}

std::string DressLayer::iconFile(const std::string& folder, int n) {
    return folder + "/" + std::to_string(n) + ".png";
}

// Uses the same names and the same preference for the armature as the methods that change clothes,
// so loading ahead covers the parts they will ask for.
bool DressLayer::hasPart(const std::string& category, int part) const {
    const std::string name = partName(category, part);
    if (armatureModel)
        return armatureModel->findBone(name) != nullptr;
    return spineModel && spineModel->getSkeleton() && spineModel->getSkeleton()->findSlot(name);
}

void DressLayer::changeMakeUps(const std::map<std::string, engine::Sprite*>& parts, float scale) {
    // Tested here as well as in changeSkinWithScale, so a missing model is logged once and not for
    // each part.
    if (!armatureModel) {
        engine::log("%s", NO_MODEL_LOG);
        return;
    }
    for (const auto& [bone, sprite] : parts)
        changeSkinWithScale(bone, sprite, scale);
}

// Walks the parts until a bone is missing: with hat_1, hat_2 and hat_4 only the first two are
// changed. A part without a picture is hidden when hideMissing is set; otherwise it keeps what it
// shows, which lets a garment cover only some of its parts.
void DressLayer::changeClothes(const std::string& category, long index, bool hideMissing) {
    ENGINE_ASSERT(armatureModel, NO_MODEL);
    if (!armatureModel)
        return;
    const std::string root = getDressRootPath(category);
    for (int part = 1;; ++part) {
        engine::Bone* bone = armatureModel->findBone(partName(category, part));
        if (!bone)
            break;
        const std::string picture = partPicture(root, category, index, part);
        engine::Sprite* sprite = picture.empty() ? nullptr : engine::Sprite::create(picture);
        if (sprite) {
            // Display 0 has to be selected before its node is fetched, since the part may have
            // been hidden with index -1 by an earlier change. Only the frame is swapped, so the
            // node keeps its place on the bone.
            bone->changeDisplayWithIndex(0, true);
            if (auto* shown = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode()))
                shown->setSpriteFrame(sprite->getSpriteFrame());
        } else if (hideMissing) {
            bone->changeDisplayWithIndex(-1, true);
        }
    }
    // Runs once after all parts, when the pictures just replaced may no longer be in use.
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// The spine counterpart of changeClothes, with the same part walk and hideMissing rule; it hides a
// slot through its alpha instead of a display index.
void DressLayer::changeClothesWithSpine(const std::string& category, long index, bool hideMissing) {
    ENGINE_ASSERT(spineModel, NO_MODEL);
    if (!spineModel)
        return;
    const std::string root = getDressRootPath(category);
    for (int part = 1;; ++part) {
        const std::string slotName = partName(category, part);
        engine::Slot* slot = spineModel->getSkeleton()->findSlot(slotName);
        if (!slot)
            break;
        const std::string picture = partPicture(root, category, index, part);
        engine::Texture2D* texture =
            picture.empty() ? nullptr : engine::TextureCache::getInstance().addImage(picture);
        if (texture) {
            // An earlier garment may have hidden this slot with alpha 0, and the new picture would
            // then stay invisible.
            slot->setAlpha(1.0f);
            SpineUtils::changeDisplay(spineModel, slotName, texture);
        } else if (hideMissing) {
            slot->setAlpha(0.0f);
        }
    }
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Gives "dress/hat/icon/3.png" for "hat" and 3. The icon loaders above build their paths from
// getIconPath instead, under content/dress.
std::string DressLayer::getIconName(const std::string& category, int i) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "dress/%s/icon/%d.png", category.c_str(), i);
    return buffer;
}

namespace {
/// The picture at the scale in a canvas of its scaled size; null when the picture does not load.
engine::RenderTexture* renderScaled(const std::string& picture, float scale) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    ENGINE_ASSERT(sprite, "DressLayer::getScaleSprite: picture does not load");
    if (!sprite)
        return nullptr;
    // The canvas is just as large as the scaled picture, so the picture's lower left corner has to
    // lie on the canvas origin; an anchor in the middle would push most of it outside.
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(0, 0);
    const engine::Size size = sprite->getContentSize();
    sprite->setScale(scale);
    // A picture of 200 by 100 at scale 0.5 gets a canvas of 100 by 50. Fractions are cut off, so a
    // very small scale can give a side of 0.
    engine::RenderTexture* canvas =
        engine::RenderTexture::create(int(size.width * scale), int(size.height * scale));
    if (!canvas) {
        engine::log("DressLayer::getScaleSprite: no canvas for %s", picture.c_str());
        return nullptr;
    }
    canvas->begin();
    canvas->renderNode(sprite);
    canvas->end();
    canvas->getTexture()->setAntiAliasTexParameters();
    return canvas;
}
} // namespace

// Null when the picture or the canvas fails, so callers have to test the result.
engine::Sprite* DressLayer::getScaleSprite(const std::string& picture, float scale) {
    engine::RenderTexture* canvas = renderScaled(picture, scale);
    return canvas ? engine::Sprite::createWithSpriteFrame(canvas->getSprite()->getSpriteFrame()) : nullptr;
}

engine::Sprite* DressLayer::getScaleSkin(const std::string& picture, float scale) {
    engine::RenderTexture* canvas = renderScaled(picture, scale);
    if (!canvas)
        return nullptr;
    engine::Sprite* skin = engine::Sprite::createWithSpriteFrame(canvas->getSprite()->getSpriteFrame());
    // The new sprite takes only the frame, so its flip is set here, opposite to that of the
    // canvas's own sprite. getScaleSprite leaves the flip untouched.
    if (skin)
        skin->setFlippedY(!canvas->getSprite()->isFlippedY());
    return skin;
}

void DressLayer::changeSkinWithScale(const std::string& boneName, engine::Node* display, float scale) {
    if (!armatureModel) {
        engine::log("%s", NO_MODEL_LOG);
        return;
    }
    engine::Bone* bone = armatureModel->getBone(boneName);
    if (!bone || !display) {
        engine::log("DressLayer::changeSkinWithScale: no bone %s or no display", boneName.c_str());
        return;
    }
    const engine::BonePose& setup = bone->getBoneData()->setup;
    // Shifts the display by the part of the bone's setup position that the scale takes away: x 40
    // at scale 0.5 gives 20, and scale 1 gives no shift.
    display->setPosition(setup.x * (1 - scale), setup.y * (1 - scale));
    display->setScale(scale);
    // Placed in slot 0 first and selected afterwards, so that the bone switches to the new
    // display.
    bone->addDisplay(display, 0);
    bone->changeDisplayWithIndex(0, true);
}
