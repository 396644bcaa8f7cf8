/*
 * Builds the screen furniture the tray games share and hands back borrowed pointers, with the
 * layer's node tree as owner. The tray goes on the table from addTrayTable, and the remover goes
 * on the shelf from addRemoverShelf. No state is kept here between calls: whether the shelf is out
 * is read from its visibility, and whether the bar offers next or done from the button's name. A
 * missing panel or shelf picture is logged and gives null, while a missing table is replaced by an
 * empty sprite so that the tray still has a parent.
 */
#include "scenes/common/TraySetup.h"

#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolBean.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/CFLayer.h"
#include "GameFramework/GameResolution.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/ui/button.h"
#include "scenes/common/UIButtonLayer.h"

#include <algorithm>

using engine::Vec2;

namespace tray_setup {

namespace {
// The two orders count among different siblings, the table in the content layer and the tray
// inside the table, so changing one does not reorder the other.
constexpr int TABLE_Z = 50, TRAY_Z = 50;
constexpr float TRAY_Y = 120;          // the tray's bottom above the table's bottom
constexpr float PANEL_TOP = 150 + 120; // below the bar's corner buttons, which sit under the coin counter
constexpr int FRAME_Z = 100;           // the panel's frame covers the grid
constexpr const char* NEXT_PICTURE = "res/assets_ld/public/button/btn_next.png";
constexpr const char* DONE_PICTURE = "res/assets_ld/public/button/btn_done.png";
constexpr float SHELF_SLIDE = 0.15f;
constexpr float MODEL_SLIDE = 500; // how far left of its place the model starts
constexpr float MODEL_SLIDE_TIME = 0.5f;
constexpr float TABLE_RIM = 340; // the top of the table's drawn desk above the bottom edge (screen points)
constexpr float MODEL_TUCK = 24; // how far the model's lowest edge reaches behind the desk's rim
} // namespace

// ---- the model ---------------------------------------------------------------------------------------

Vec2 standBehindTable(engine::Armature* model, Vec2 wanted, float scale) {
    // The reach is divided by the vertical scale, so a scale of zero or below gives no usable
    // measure and the wanted place is returned as it is.
    if (!model || model->getScaleY() <= 0)
        return wanted;
    // How far the lowest picture edge lies below the origin, per unit of scale.
    const float reach = (model->getPositionY() - model->getBoundingBox().getMinY()) / model->getScaleY();
    // With the origin at y 100, the lowest edge at -200 and scale 1, the reach is 300. At scale
    // 0.5 the highest place is 340 - 24 + 150 = 466: a wanted y of 500 becomes 466, which puts the
    // lowest edge at 316, 24 below the rim, and a wanted y of 400 stays.
    const float highest = TABLE_RIM - MODEL_TUCK + reach * scale;
    return Vec2(wanted.x, std::min(wanted.y, highest));
}

engine::Armature* loadModel(const char* file, const char* name, const char* caller) {
    engine::ArmatureDataManager& store = engine::ArmatureDataManager::getInstance();
    store.removeArmatureFileInfo(file);
    store.addArmatureFileInfo(file);
    engine::Armature* model = engine::Armature::create(name);
    // A failure is logged and the null handed on; callers must test it before slideModelIn, which
    // uses the model untested.
    if (!model)
        engine::log("%s: no armature \"%s\" in %s", caller, name, file);
    return model;
}

void slideModelIn(engine::Armature* model, Vec2 start) {
    model->setPosition(start);
    model->setVisible(false);
    // The jump to the left happens while the model is hidden, so nobody sees it leave its place.
    // For a start of (400, 300) it moves unseen to (-100, 300), appears there and slides back to
    // (400, 300) in half a second.
    model->runAction(engine::Sequence::create(engine::MoveBy::create(0.01f, Vec2(-MODEL_SLIDE, 0)),
                                              engine::Show::create(),
                                              engine::MoveTo::create(MODEL_SLIDE_TIME, start)));
}

void addModel(CFLayer* layer, engine::Armature* model, int zOrder) {
    layer->addToContentLayer(model, zOrder);
    GameHelper::getInstance()->setBonesBlendFuncAlpha(model);
}

// ---- the tray ----------------------------------------------------------------------------------------

engine::Sprite* addTrayTable(CFLayer* layer, const char* caller) {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    engine::Sprite* table = engine::Sprite::create("content/public/table.png");
    if (!table) {
        engine::log("%s: no table picture", caller);
        table = engine::Sprite::create();
    }
    table->setAnchorPoint(Vec2(0.5f, 0));
    table->setPosition(gameFramework::CFVec2(screen.width * 0.5f, 0, false, false));
    table->setName("tool_table");
    layer->addToContentLayer(table, TABLE_Z);
    return table;
}

void mountTray(engine::Node* table, ToolPageControl* tray) {
    tray->setAnchorPoint(Vec2(0.5f, 0));
    // With the flag on, the anchor set above would not count in the position, and the tray's
    // corner instead of its bottom middle would land on the table's centre line.
    tray->setIgnoreAnchorPointForPosition(false);
    tray->setPosition(Vec2(table->getContentSize().width * 0.5f, TRAY_Y));
    table->addChild(tray, TRAY_Z);
    tray->setPage(1);
    tray->setIndicate("content/public/pages_d.png", "content/public/pages_s.png");
}

void showNextOrDone(UIButtonLayer* bar, bool done) {
    // The button is looked up by the name it has before the change, so a repeated call with the
    // same `done` finds nothing and leaves the button alone. The name also steers
    // UIButtonLayer::onButtonClick, so picture and name must change together.
    const char* from = done ? "btn_next" : "btn_done";
    engine::Node* root = bar ? bar->getRootNode() : nullptr;
    auto* button = root ? dynamic_cast<engine::ui::Button*>(root->findByName(from)) : nullptr;
    if (!button)
        return;
    button->loadTextures(done ? DONE_PICTURE : NEXT_PICTURE, "", "", engine::ui::TextureResType::LOCAL);
    button->setName(done ? "btn_done" : "btn_next");
}

// ---- the item panel ----------------------------------------------------------------------------------

engine::Sprite* addItemPanel(CFLayer* layer, const char* caller, Vec2& shown, Vec2& hidden, Vec2& gridShown,
                             Vec2& gridHidden) {
    engine::Sprite* panel = engine::Sprite::create("content/public/make_nail_popup_bg2.png");
    if (!panel) {
        engine::log("%s: no item panel picture", caller);
        return nullptr;
    }
    // The four places are written only from here on; when the panel picture is missing, the
    // caller's variables keep what they held.
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    const engine::Size size = panel->getContentSize();
    panel->setAnchorPoint(Vec2(0, 1));
    // The panel hangs from its top left corner, so x is its left edge. On a screen 1000 wide a
    // panel of 300 waits at x 1000 and is shown at x 700, both 270 below the top.
    hidden = gameFramework::CFVec2(screen.width, screen.height - PANEL_TOP, false, false);
    shown = gameFramework::CFVec2(screen.width - size.width, screen.height - PANEL_TOP, false, false);
    panel->setPosition(hidden);
    layer->addToUILayer(panel, 0);
    // The grid, as wide as the panel and anchored at its middle right, ends at the panel's right edge,
    // which the shown panel lays against the screen's: further out, its cells would run off the screen.
    gridShown = Vec2(size.width, size.height / 2);
    // For a panel 300 wide the grid's right edge moves from x 600 to x 300 in panel coordinates.
    // Hidden, its left edge lies at 300, just past the panel's right edge.
    gridHidden = Vec2(2 * size.width, size.height / 2);
    if (engine::Sprite* frame = engine::Sprite::create("content/public/make_nail_popup_bg1.png")) {
        frame->setPosition(Vec2(size.width / 2, size.height / 2));
        panel->addChild(frame, FRAME_Z);
    }
    return panel;
}

// ---- the remover shelf -------------------------------------------------------------------------------

engine::Sprite* addRemoverShelf(CFLayer* layer, int zOrder, const char* caller) {
    engine::Sprite* shelf = engine::Sprite::create("content/public/table_sub.png");
    if (!shelf) {
        engine::log("%s: no shelf picture", caller);
        return nullptr;
    }
    shelf->setAnchorPoint(Vec2(1, 0.5f));
    // Anchored at its right edge, the shelf at x 0 lies wholly left of the screen. slideShelfIn
    // moves it to x = its own width, so a shelf 200 wide then covers 0 to 200.
    shelf->setPosition(gameFramework::CFVec2(0, SHELF_Y, false, false));
    shelf->setVisible(false);
    layer->addToContentLayer(shelf, zOrder);
    return shelf;
}

void slideShelfIn(engine::Sprite* shelf) {
    // A null shelf is accepted, so the result of addRemoverShelf can be passed on untested.
    // Visibility stays on until the Hide that ends slideShelfOut.
    if (!shelf || shelf->isVisible())
        return;
    shelf->setVisible(true);
    shelf->stopAllActions();
    shelf->runAction(engine::MoveTo::create(
        SHELF_SLIDE, gameFramework::CFVec2(shelf->getContentSize().width, SHELF_Y, false, false)));
}

void slideShelfOut(engine::Sprite* shelf, Vec2 to) {
    if (!shelf || !shelf->isVisible())
        return;
    // A slide in that is still running would pull against the new move, so it is stopped first.
    // Hide comes last in the sequence so that the shelf stays in sight while it moves.
    shelf->stopAllActions();
    shelf->runAction(
        engine::Sequence::create(engine::MoveTo::create(SHELF_SLIDE, to), engine::Hide::create()));
}

Tool* addRemover(engine::Sprite* shelf, engine::Armature* model, const RemoverLook& look,
                 const char* caller) {
    Tool* remover = Tool::create(look.normal, look.select, look.use);
    if (!remover || !shelf) {
        engine::log("%s: the remover cannot be made", caller);
        return nullptr;
    }
    ToolManager* manager = ToolManager::getInstance();
    remover->setDefaultState(manager->addDefaultEffect("DefaultShadow_2"));
    remover->setBeforeState(manager->addBeforeEffect("none"));
    remover->setUsingState(manager->addUsingEffect("UsingShadow_3"));
    remover->setAfterState(manager->addAfterEffect("AfterShadow_4"));
    remover->setClickState(manager->addClickEffect("ClickShadow_2"));
    remover->setLogicCode(manager->addLogic("Logic_11_Remover"));
    remover->setResponsePoint(Vec2(0.64f, 0.36f));
    remover->setDragPoint(Vec2(0.64f, 0.36f));
    // The tag must point to a string, as its first character is read; an empty one leaves the tool
    // untagged.
    if (*look.tag)
        remover->setToolTag(look.tag);
    // Only the normal picture is shifted inside the tool; the select and use pictures stay where
    // the tool put them.
    if (engine::Sprite* normal = remover->getNormalSprite())
        normal->setPosition(look.normalAt);
    ToolBean bean;
    bean.model = model;
    bean.brushPath = "content/brush/solid_brush_48.png";
    bean.soundLoop = "sounds/tool/cotton_use.mp3";
    bean.soundClick = "sounds/tool/select1.mp3";
    // The bean is handed over once it is filled, before the tool goes on the shelf and is
    // registered with the manager.
    remover->setLogicData(bean);
    remover->setPosition(look.at);
    shelf->addChild(remover);
    manager->registerTool(remover);
    return remover;
}

} // namespace tray_setup
