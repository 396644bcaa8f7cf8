/*
 * Drives a screen on which tools from a tray paint or dress a skeleton model. Both ways of
 * initialising end in runHooks, which lets the subclass build model, kept bones and grid in turn;
 * onEnter then routes the tool manager's events to the virtual handlers. A touched tool that has a
 * grid key becomes m_gridTool, and most of the grid code reads its key from there, so it is set
 * before the grid is filled or slid in. A tap in the grid ends in itemClick, which passes the
 * index to a painting logic or swaps pictures on numbered bones. The last part turns the paint on
 * the bones into sprites and lights up single bones.
 */
#include "depends/module/makeup/MakeUpLayer.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_core/ToolTableLoader.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"
#include "Component/smearnode/SmearBone.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/KestroLibrary/utils/FileUtility.h"
#include "depends/component/data/TBXManager.h"
#include "depends/module/makeup/ModelBoneSkin.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skin.h"

#include <cstdio>

namespace {
constexpr unsigned GL_LINEAR_FILTER = 0x2601;
constexpr unsigned GL_LINEAR_MIPMAP_LINEAR_FILTER = 0x2703;
constexpr unsigned GL_CLAMP_EDGE = 0x812F;
// The name under which showBoneTips adds its node and hideBoneTips finds it again.
constexpr const char* TIPS_NAME = "ClippingNode";
// Alpha out of 255, so the screen is covered with about 47 % black.
constexpr uint8_t TIPS_DARKNESS = 120;
constexpr float GRID_MARGIN = 20;  // the grid is this much lower than its panel
constexpr int GRID_Z = 50;         // under the panel's frame
constexpr float GRID_SPACING = 10; // between the rows of items
// In seconds. Swapping the items of an open grid takes two slides of 0.15, out and back.
constexpr float GRID_SLIDE = 0.15f, GRID_HIDE_SLIDE = 0.35f;

// Callers pass the same four arguments in this order, and a pattern may use just the first few,
// since printf ignores surplus ones; getIconPath reads two strings and gives 0, 0 for the rest. A
// result longer than 511 characters is cut.
std::string format(const char* pattern, const std::string& a, const std::string& b, long n, int part) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, a.c_str(), b.c_str(), n, part);
    return buffer;
}

// n & (n - 1) clears the lowest set bit, so nothing remains of a power of two: 512 & 511 is 0, but
// 600 & 599 is 592. Zero would pass that test too, hence n > 0.
bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}
} // namespace

MakeUpLayer::~MakeUpLayer() = default;

// Goes through the virtual initWithCSBFile, so a subclass's override of that runs here as well.
bool MakeUpLayer::initWithNoFile() {
    return initWithCSBFile("");
}

bool MakeUpLayer::initWithCSBFile(const std::string& file) {
    // The hooks run only after the base has succeeded; on failure the model, grid and adapter stay
    // null.
    return StudioLayer::initWithCSBFile(file) && runHooks();
}

bool MakeUpLayer::initWithFile(const std::string& file) {
    return StudioLayer::initWithFile(file) && runHooks();
}

// Called from the init functions and not from a constructor, where the pure virtual hooks could
// not reach the subclass. The result is true whatever the hooks do, so a hook that fails has to
// leave its member null, which most users of m_model and m_adapter check.
bool MakeUpLayer::runHooks() {
    initModel();
    replaceModel();
    initSaveBoneNames(m_saveBoneNames);
    initGridAndAdapter();
    return true;
}

void MakeUpLayer::onEnter() {
    StudioLayer::onEnter();
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback([this](Tool* t) { toolBegin(t); });
    manager->setToolMoveCallback([this](Tool* t) { toolMove(t); });
    manager->setToolEndCallback([this](Tool* t) { toolEnd(t); });
    manager->setToolClickCallback([this](Tool* t) { toolClick(t); });
    manager->setTouchToolCallback([this](Tool* t) { return touchTool(t); });
    manager->setToolNotUseCallback([this](Tool* t) { toolCanNotUse(t); });
}

void MakeUpLayer::onExit() {
    StudioLayer::onExit();
}

ToolPageControl* MakeUpLayer::loadTools(const std::string& file, float trayHeight, float marginBottom) {
    ToolTableLoader::Hooks hooks;
    // The model pointer is copied as it is now, so initModel must have set it before the tools are
    // loaded.
    hooks.model = m_model;
    hooks.pageChanged = [this](long page) { pageChange(page); };
    hooks.toolAdded = [this](Tool* tool) {
        loadPicturesAhead(tool);
        toolAdded(tool);
    };
    return ToolTableLoader::loadTools(file, trayHeight, marginBottom, hooks, &m_curPage);
}

void MakeUpLayer::loadPicturesAhead(Tool* tool) {
    const ToolBean* bean = tool ? tool->getToolBean() : nullptr;
    if (!bean)
        return;
    // The target path plays two parts: it may name a picture file, or be the key of an item grid.
    // Both readings are tried, and the icons are left out once m_iconCache already holds them.
    std::vector<std::string> paths = {bean->brushPath, bean->targetPath};
    const std::string key = gridKeyOf(tool);
    if (!key.empty() && !isIconLoaded(key)) {
        const std::string folder = getIconPath(key);
        const int count = FileUtility::getImgFileCount(folder);
        for (int n = 1; n <= count; ++n)
            paths.push_back(iconPicture(folder, n));
    }
    m_picturesAhead.load(paths);
}

std::vector<std::string> MakeUpLayer::itemPictures(Tool* gridTool, const std::string& key, long index) {
    // The same choice as itemClick's: a painting logic takes the colour, anything else dresses bones.
    if (auto* painting = gridTool ? dynamic_cast<Logic_MakeUp*>(gridTool->getLogic()) : nullptr)
        return painting->picturesFor(index);
    const std::string root = getMakeUpRootPath();
    // The one-piece picture is listed although changeClothes falls back on it just for part 1.
    // With bones hair_1 and hair_2, item 3 gives content/makeup/hair/3.png, 3_1.png and 3_2.png
    // under the default root.
    std::vector<std::string> paths = {wholePicture(root, key, index)};
    for (int part = 1; m_model && m_model->getBone(partBone(key, part)); ++part)
        paths.push_back(partPicture(root, key, index, part));
    return paths;
}

// A null tool gives an empty key, but a tool that is passed must have its bean; loadPicturesAhead
// checks that before it calls here.
std::string MakeUpLayer::gridKeyOf(Tool* tool) {
    return tool ? tool->getToolBean()->targetPath : std::string();
}

// ---- the item grid's panel ---------------------------------------------------------------------------

void MakeUpLayer::buildItemGrid(engine::Node* panel) {
    if (!panel)
        return;
    const engine::Size size = panel->getContentSize();
    if (!m_gridView) {
        m_gridView = GridView::create(engine::Size(size.width, size.height - GRID_MARGIN));
        if (!m_gridView)
            return;
        // The anchor is the middle of the right edge, so the grid places handed to slideGridIn are
        // positions of that point. In a panel of 200 x 620 the grid is 200 x 600, anchored at
        // (200, 310), which leaves 10 free above and below.
        m_gridView->setAnchorPoint(engine::Vec2(1, 0.5f));
        m_gridView->setPosition(engine::Vec2(size.width, size.height / 2));
        panel->addChild(m_gridView, GRID_Z);
        m_gridView->setDirection(GridView::VERTICAL, 1);
        m_gridView->setVSpace(GRID_SPACING);
        m_gridView->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    }
    // Tested apart from the grid, so that a later call can still make the adapter if creating it
    // failed the first time.
    if (!m_adapter) {
        m_adapter = TBXAdapter::createWithFiles(
            m_gridView, "content/public/lock.png", "content/public/lock_getfree.png",
            "res/assets_ld/public/currency/gold.png", "content/public/icon_select.png", "", "");
        if (m_adapter)
            m_adapter->setSelectedZorder(-1); // the selection frame lies under the icon
    }
    // Visibility doubles as the open flag: slideGridIn and slideGridOut decide by it.
    m_gridView->setVisible(false);
}

void MakeUpLayer::slideGridIn(engine::Node* panel, const GridPlaces& places, bool scroll,
                              const std::function<void(const std::string&)>& fill,
                              const std::function<void()>& whilePanelOpens) {
    // Kept by value for the delayed swap below, which compares it with the key of whichever tool
    // owns the grid by then. The grid and the panel must exist when this is called.
    const std::string key = gridKeyOf(m_gridTool);
    // Ends a slide still under way, which would pull the grid towards another place. A swap still
    // waiting in it is dropped too; the code below arranges a new one.
    m_gridView->stopAllActions();
    if (m_gridView->isVisible()) {
        // The delayed swap may run after a page turn has taken the grid from its tool: skip it then.
        m_gridView->runAction(engine::Sequence::create(
            engine::MoveTo::create(GRID_SLIDE, places.gridHidden),
            engine::CallFunc::create([this, key, fill] {
                if (m_gridTool && gridKeyOf(m_gridTool) == key)
                    fill(key);
            }),
            engine::MoveTo::create(GRID_SLIDE, places.gridShown),
            scroll ? engine::CallFunc::create([this] { m_gridView->scrollToLeftAndTop(0.1f, true); })
                   : nullptr));
    } else {
        // Without a grid tool the panel still opens, with whatever the grid held before.
        if (m_gridTool)
            fill(key);
        // A panel still sliding out has a Hide at the end of its sequence, which would otherwise
        // make it vanish after it has been reopened.
        panel->stopAllActions();
        panel->setVisible(true);
        panel->runAction(engine::MoveTo::create(GRID_SLIDE, places.panelShown));
        if (whilePanelOpens)
            whilePanelOpens();
        m_gridView->runAction(engine::MoveTo::create(GRID_SLIDE, places.gridShown));
        if (scroll) {
            m_gridView->setVisible(true);
            m_gridView->scrollToRightAndBottom(0, false);
            m_gridView->scrollToLeftAndTop(0.5f, true);
        }
    }
    m_gridView->setVisible(true);
    m_gridView->refresh();
}

bool MakeUpLayer::slideGridOut(engine::Node* panel, const GridPlaces& places) {
    if (!m_gridView || !panel || !m_gridView->isVisible())
        return false;
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(GRID_HIDE_SLIDE, places.panelHidden),
                                              engine::Hide::create()));
    // Cleared at once and not after the slide: a second call within the 0.35 seconds then returns
    // false, and a slideGridIn in that time takes its branch for a closed panel.
    m_gridView->setVisible(false);
    return true;
}

// ---- the grid of the touched tool --------------------------------------------------------------------

void MakeUpLayer::toolBegin(Tool* tool) {
    // Asked before the null check, so an override of touchTool has to accept null.
    if (!touchTool(tool)) {
        ToolManager::getInstance()->toolExitUse();
        return;
    }
    if (!tool)
        return;
    const std::string key = gridKeyOf(tool);
    if (key.empty()) {
        hideGrid();
    } else if (tool != m_gridTool) {
        // Set before the next two calls: changeGridData hands it to itemPictures to choose the
        // pictures, and slideGridIn takes its key from it. Touching the tool that already owns the
        // grid changes nothing here.
        m_gridTool = tool;
        changeGridData(key);
        showGrid();
    }
}

void MakeUpLayer::toolClick(Tool* tool) {
    if (!tool)
        return;
    const std::string key = gridKeyOf(tool);
    if (key.empty()) {
        hideGrid();
    } else if (tool == m_gridTool) {
        // A click on the grid's own tool works as a toggle, unlike a touch in toolBegin. Clearing
        // m_gridTool afterwards lets the next click open the grid again.
        hideGrid();
        m_gridTool = nullptr;
    } else {
        m_gridTool = tool;
        changeGridData(key);
        showGrid();
    }
}

std::string MakeUpLayer::partBone(const std::string& key, int part) {
    return key + "_" + std::to_string(part);
}

std::string MakeUpLayer::partPicture(const std::string& root, const std::string& key, long index, int part) {
    return format("%s/%s/%ld_%d.png", root, key, index, part);
}

// The final 0 just fills the argument for the part, which this pattern does not read.
std::string MakeUpLayer::wholePicture(const std::string& root, const std::string& key, long index) {
    return format("%s/%s/%ld.png", root, key, index, 0);
}

std::string MakeUpLayer::iconPicture(const std::string& folder, int n) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/%d.png", folder.c_str(), n);
    return path;
}

void MakeUpLayer::pageChange(long) {
    // From here until another tool is chosen, itemClick ignores taps, as it needs a grid tool.
    m_gridTool = nullptr;
    hideGrid();
}

std::string MakeUpLayer::getIconPath(const std::string& key) {
    return format("%s/%s/icon", getMakeUpRootPath(), key, 0, 0);
}

std::vector<engine::Node*> MakeUpLayer::getIconData(const std::string& key) {
    return isIconLoaded(key) ? getIconDataInMap(key) : loadIconData(key);
}

// The pointers are borrowed from the cache and stay good until loadIconData runs again for the
// same key, which clears the list. An unknown key gives an empty list.
std::vector<engine::Node*> MakeUpLayer::getIconDataInMap(const std::string& key) {
    std::vector<engine::Node*> nodes;
    auto it = m_iconCache.find(key);
    if (it == m_iconCache.end())
        return nodes;
    for (const auto& node : it->second)
        nodes.push_back(node.get());
    return nodes;
}

std::vector<engine::Node*> MakeUpLayer::loadIconData(const std::string& key) {
    const std::string folder = getIconPath(key);
    const int count = FileUtility::getImgFileCount(folder);
    engine::log("icon count = %d", count);
    // Creates the entry even when the folder has no icons, so isIconLoaded is true from now on and
    // getIconData does not count the folder again.
    auto& cached = m_iconCache[key];
    cached.clear();
    // The files must be numbered from 1 without a gap. With 1.png, 2.png and 4.png the count is 3,
    // so the numbers 1 to 3 are tried and 4.png is not loaded.
    for (int n = 1; n <= count; ++n)
        if (engine::Sprite* icon = engine::Sprite::create(iconPicture(folder, n)))
            cached.emplace_back(icon);
    return getIconDataInMap(key);
}

void MakeUpLayer::changeGridData(const std::string& key) {
    if (!m_adapter) {
        engine::log("MakeUpLayer::changeGridData: 数据适配器Apdapter未初始化");
        return;
    }
    m_adapter->setData(getIconData(key), key, 1);
    m_adapter->defaultChoose(1, "");
    // While the grid slides in, before a child can tap an item.
    std::vector<std::string> items;
    // The count is that of the key just set, so setData has to come first. Twelve items on a model
    // with two bones for the key give 36 paths, three for each item, when the tool does not paint.
    for (long n = 1; n <= m_adapter->getCount(); ++n)
        for (std::string& picture : itemPictures(m_gridTool, key, n))
            items.push_back(std::move(picture));
    m_itemPicturesAhead.load(items);
}

void MakeUpLayer::itemClick(GridView*, long index) {
    if (!m_gridTool || !m_adapter)
        return;
    const std::string key = gridKeyOf(m_gridTool);
    // An item still to be unlocked by a video or by coins changes nothing here: neither the model
    // nor the mark in the grid.
    const int kind = TBXManager::getInstance()->isFree(key, int(index));
    if (kind == TBXManager::kTypeRewardedVideo || kind == TBXManager::kTypeCoins)
        return;
    if (auto* painting = dynamic_cast<Logic_MakeUp*>(m_gridTool->getLogic())) {
        // The logic learns the new index before the effect runs. While the tool's action is locked
        // the index is still stored, but no effect is started.
        painting->updateIndex(index);
        if (!m_gridTool->isActionLock()) {
            ToolManager* manager = ToolManager::getInstance();
            manager->executeEffect(m_gridTool, m_gridTool->getClickState(), manager->getClickNames(), true);
        }
    } else {
        changeClothes(key, index);
    }
    m_adapter->setChoose(index, "");
}

// ---- pictures on the model ---------------------------------------------------------------------------

bool MakeUpLayer::changeClothes(const std::string& key, long index) {
    // The result tells whether the first bone of the key exists, not whether a picture was loaded.
    if (!m_model) {
        engine::log("没有初始化MakeUp界面的模特...");
        return false;
    }
    const std::string root = getMakeUpRootPath();
    bool found = false;
    // Ends at the first missing number: with hair_1, hair_2 and hair_4 the last bone is not
    // reached.
    for (int part = 1;; ++part) {
        // A bone without a display yet (an accessory not worn so far) gets the picture as its first one.
        engine::Bone* bone = m_model->getBone(partBone(key, part));
        if (!bone)
            break;
        found = true;
        engine::RefPtr<engine::Sprite> picture(engine::Sprite::create(partPicture(root, key, index, part)));
        if (!picture && part == 1)
            picture = engine::Sprite::create(wholePicture(root, key, index));
        if (picture) {
            // Display 0 has to be showing before its node is asked for, since the bone may have
            // been hidden with -1 by an earlier item.
            bone->changeDisplayWithIndex(0, true);
            if (auto* skin = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode())) {
                skin->setSpriteFrame(picture->getSpriteFrame());
            } else {
                bone->addDisplay(picture.get(), 0);
                bone->changeDisplayWithIndex(0, true);
            }
        } else if (key == "hair" || part == 1) {
            // Index -1 shows nothing. A missing first part hides its bone for any key, but a
            // missing later part does so for hair alone: a style with just 5_1.png clears hair_2,
            // while under another key the second bone keeps the previous item's picture.
            bone->changeDisplayWithIndex(-1, true);
        }
    }
    // Comes after the loop, when the replaced pictures have been let go by the bones; before it
    // they would still count as used.
    engine::TextureCache::getInstance().removeUnusedTextures();
    return found;
}

void MakeUpLayer::changeBoneSkin(const std::string& boneName, const std::string& image) {
    // showPictureOnBone uses the model without a check, so it is made here.
    if (!m_model) {
        engine::log("模特未初始化...");
        return;
    }
    showPictureOnBone(m_model, boneName, image);
}

// ---- the kept paint ----------------------------------------------------------------------------------

void MakeUpLayer::setMakeUpSizeAndScale(engine::Size size, float scale) {
    // saveMakeUpSprite takes its canvas size from this, so it must be set first. Sides that are
    // powers of two, such as 512 x 1024, let the picture have mipmaps.
    m_makeUpSize = size;
    m_makeUpScale = scale;
}

void MakeUpLayer::smoothTexture(engine::Sprite* sprite) {
    engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture)
        return;
    // Without its levels (a size that is not a power of two) a mipmap filter would leave the texture
    // incomplete, which draws black: such a texture keeps plain linear filtering.
    const unsigned minFilter = texture->generateMipmap() ? GL_LINEAR_MIPMAP_LINEAR_FILTER : GL_LINEAR_FILTER;
    // These settings belong to the texture and not to the sprite, so they also change how a bone's
    // own canvas is drawn when saveMakeUpInMap smooths a sprite that shares its texture.
    texture->setTexParameters(minFilter, GL_LINEAR_FILTER, GL_CLAMP_EDGE, GL_CLAMP_EDGE);
}

engine::Sprite* MakeUpLayer::saveMakeUpSprite(float offsetX, float offsetY) {
    const int width = int(m_makeUpSize.width), height = int(m_makeUpSize.height);
    // Only logged: the picture is still made, and smoothTexture then settles for linear filtering.
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height))
        engine::log("MakeUpLayer::saveMakeUpSprite: Mipmap texture only works in POT textures");
    engine::RenderTexture* canvas = engine::RenderTexture::create(width, height);
    if (!canvas) {
        engine::log("MakeUpLayer::saveMakeUpSprite: no render texture of %d x %d", width, height);
        return engine::Sprite::create();
    }
    canvas->beginWithClear(0, 0, 0, 0);
    // Bones are drawn in the order of the list, so later names cover earlier ones; a name without
    // a bone or display is skipped.
    for (const std::string& name : m_saveBoneNames) {
        engine::Bone* bone = m_model ? m_model->getBone(name) : nullptr;
        engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
        if (!display)
            continue;
        const engine::Vec2 saved = display->getPosition();
        // Moves the origin to the middle of the canvas's lower edge, plus the offset: with a width
        // of 512 and an offset of (0, 100), a display at (0, 0) is drawn at (256, 100). This is
        // the live node of the model, so its position is put back right after drawing.
        display->setPosition(saved + engine::Vec2(width / 2.0f + offsetX, offsetY));
        canvas->renderNode(display);
        display->setPosition(saved);
    }
    canvas->end();
    canvas->saveToFile("make_render.png");
    engine::Sprite* picture = engine::Sprite::createWithTexture(canvas->getTexture());
    if (picture) {
        // A render texture holds its rows upside down compared with a loaded image, so the sprite
        // is flipped back.
        picture->setFlippedY(true);
        smoothTexture(picture);
        // Drawing into the transparent canvas has already multiplied the colours by alpha;
        // ordinary blending would do it again and darken soft edges.
        picture->setBlendFunc(engine::BlendFunc::premultiplied());
    }
    return picture;
}

engine::Sprite* MakeUpLayer::getMakeUpSprite(const std::string& boneName) {
    if (!m_model) {
        engine::log("makeup model 未初始化...");
        // A missing model or canvas gives an empty sprite instead of null, so saveMakeUpInMap
        // stores an entry for each kept bone.
        return engine::Sprite::create();
    }
    engine::Bone* bone = m_model->getBone(boneName);
    auto* canvas = bone ? dynamic_cast<SmearBone*>(bone->getDisplayRenderNode()) : nullptr;
    if (!canvas || !canvas->getSprite())
        return engine::Sprite::create();
    // Shares the canvas's texture instead of copying its pixels, so paint added to that texture
    // later shows in this sprite too.
    engine::Sprite* paint = engine::Sprite::createWithTexture(canvas->getSprite()->getTexture());
    paint->setFlippedY(true);
    paint->setBlendFunc(engine::BlendFunc::premultiplied());
    return paint;
}

void MakeUpLayer::saveMakeUpInMap(SpriteMap& map, bool mipmap) {
    map.clear();
    for (const std::string& name : m_saveBoneNames) {
        engine::Sprite* paint = getMakeUpSprite(name);
        if (mipmap)
            smoothTexture(paint);
        map[name] = paint;
    }
}

// ---- bone tips ---------------------------------------------------------------------------------------

void MakeUpLayer::showBoneTips(const std::string& boneName) {
    engine::Bone* bone = m_model ? m_model->getBone(boneName) : nullptr;
    if (!bone)
        return;
    engine::Node* display = bone->getDisplayRenderNode();
    engine::RefPtr<engine::Sprite> copy;
    engine::Vec2 target;
    if (auto* canvas = dynamic_cast<SmearBone*>(display)) {
        copy = getMakeUpSprite(boneName);
        // The world position of the display's lower left corner, matching the (0, 0) anchor given
        // to the copy below.
        target = bone->getDisplayToWorldTransform().apply(engine::Vec2(0, 0));
    } else if (auto* skin = dynamic_cast<engine::Sprite*>(display)) {
        copy = engine::Sprite::createWithSpriteFrame(skin->getSpriteFrame());
        target = bone->getDisplayToWorldTransform().apply(engine::Vec2(0, 0));
        (void)canvas;
    }
    // A bone that shows neither a canvas nor a sprite gets no tip, and the screen is not darkened.
    if (!copy)
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre =
        director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    engine::ClippingNode* clipping = engine::ClippingNode::create();
    clipping->setName(TIPS_NAME);
    // Inverted, the dark layer is drawn everywhere but on the stencil, which leaves the bone's
    // picture bright.
    clipping->setInverted(true);
    clipping->setPosition(centre);
    copy->setAnchorPoint(engine::Vec2(0, 0));
    // The clipping node sits at the screen's centre, so world points are made relative to it. On a
    // 1000 x 600 screen with its origin at (0, 0), a target of (620, 250) becomes (120, -50), and
    // the dark layer starts at (-500, -300). This relies on the UI layer lying at the world's
    // origin.
    copy->setPosition(target - centre);
    clipping->setStencil(copy.get());
    engine::ColorLayer* dark =
        engine::ColorLayer::create(engine::Color4B(0, 0, 0, TIPS_DARKNESS), visible.width, visible.height);
    dark->setPosition(engine::Vec2(-visible.width / 2, -visible.height / 2));
    clipping->addChild(dark);
    addToUILayer(clipping);
}

void MakeUpLayer::hideBoneTips() {
    // Takes away one node per call, while showBoneTips adds one each time, so the calls should
    // come in pairs.
    if (engine::Node* tips = getUILayer() ? getUILayer()->getChildByName(TIPS_NAME) : nullptr)
        tips->removeFromParent();
}
