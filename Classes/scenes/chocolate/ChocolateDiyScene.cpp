// Set-up, item panel, remover shelf, pages, buttons and life cycle of the chocolate decorating screen.
#include "scenes/chocolate/ChocolateDiyScene.h"

#include "Component/controller/SceneEnter.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/layout/timeline.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/skeleton_animation.h"
#include "scenes/common/TrayGameFlow.h"
#include "scenes/common/TraySetup.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
constexpr float TRAY_HEIGHT = 250, TRAY_MARGIN = 10;
constexpr int SHELF_Z = 49;
// The tray moves by this distance with relative moves, down when the preview opens and up when it
// closes, so both directions must use the same value or the tray would not return to its place.
constexpr float PREVIEW_DROP = 350;
constexpr float SLIDE = 0.15f;
constexpr float HIDE_SLIDE = 0.35f;
constexpr int BOX_SLIDE_TAG = 0x424f58; // the box's slide beside the panel and back
constexpr const char* ANALYTICS = "ChocolateDiy";
} // namespace

engine::Scene* ChocolateDiyScene::createScene() {
    return engine::Scene::createWith(create());
}

ChocolateDiyScene* ChocolateDiyScene::create() {
    return engine::initAutoreleased(new ChocolateDiyScene());
}

ChocolateDiyScene::ChocolateDiyScene() = default;

// The listening starts in init, not in onEnter, so a scene that is destroyed without ever being
// shown gets no onExit to stop it. This call covers that case.
ChocolateDiyScene::~ChocolateDiyScene() {
    m_videoListening.stop();
}

bool ChocolateDiyScene::init() {
    if (!initWithNoFile())
        return false;
    m_videoListening.start(this);
    // The order of the steps below matters. initRemover hangs its tool on the shelf that
    // initLeftTable makes, and getFillTool returns null until initToolPages has set m_toolPages.
    tray_flow::prepareToolManager(getContentLayer());
    setBackground("bg/bg_chocolate.jpg");
    initUi();
    initToolPages();
    initLeftTable();
    initRemover();
    initDecoChocolateLayer();
    primeFill();
    return true;
}

Vec2 ChocolateDiyScene::placeOf(const Tool* tool) const {
    return m_toolPages && tool ? m_toolPages->getPageIndexByTool(tool) : Vec2(0, 0);
}

// The test for a null tool comes first because an empty place also yields null, and two nulls
// would otherwise count as a match.
bool ChocolateDiyScene::isTool(const Tool* tool, int page, int place) const {
    return tool && m_toolPages && m_toolPages->getTool(page, place) == tool;
}

Tool* ChocolateDiyScene::getFillTool() const {
    return m_toolPages ? m_toolPages->getTool(FILL_PAGE, 1) : nullptr;
}

// ---- the button bar and the counter ------------------------------------------------------------------

void ChocolateDiyScene::initUi() {
    m_buttonLayer = UIButtonLayer::create("res/btn_ui.csb", true);
    if (m_buttonLayer) {
        // Only the background and the content layer are handed over for capture. The button bar
        // and the coin counter live on the UI layer and are not among them.
        m_buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        m_buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        m_buttonLayer->setLogo(engine::Sprite::create("assets_ld/public/photos/photos_logo.png"));
        m_buttonLayer->playUIAction("default", false);
        addToUILayer(m_buttonLayer, 0);
        m_buttonLayer->setPreviewActionCallBack([this](bool opening) {
            if (opening) {
                if (m_gridView)
                    hideGrid();
                if (m_toolTable)
                    m_toolTable->runAction(engine::MoveBy::create(0.25f, Vec2(0, -PREVIEW_DROP)));
            } else {
                // The panel comes back only if a grid tool is still set; a grid view alone is not
                // enough.
                if (m_gridView && m_gridTool)
                    showGridNoAction();
                if (m_toolTable)
                    m_toolTable->runAction(engine::MoveBy::create(0.25f, Vec2(0, PREVIEW_DROP)));
            }
        });
        tray_setup::showNextOrDone(m_buttonLayer, false);
    }
    m_currencyLayer = VirtualCurrencyLayer::create();
    if (m_currencyLayer)
        addToUILayer(m_currencyLayer, 100);
}

// A request for "done" is granted only on page 6, so callers may pass true from any page.
// pageChange relies on this: on page 3 the same call shows "next".
void ChocolateDiyScene::showBtnDone(bool done) {
    tray_setup::showNextOrDone(m_buttonLayer,
                               done && m_toolPages && m_toolPages->getCurPageIndex() == DONE_PAGE);
}

// ---- the tray ----------------------------------------------------------------------------------------

void ChocolateDiyScene::initToolPages() {
    m_toolTable = tray_setup::addTrayTable(this, "ChocolateDiyScene::initToolPages");
    m_toolPages = loadTools(TOOL_TABLE, TRAY_HEIGHT, TRAY_MARGIN);
    if (m_toolPages)
        tray_setup::mountTray(m_toolTable, m_toolPages);
}

// ---- the item panel ----------------------------------------------------------------------------------

void ChocolateDiyScene::initRightTable() {
    // The panel is built once. addItemPanel also fills in the four shown and hidden places, which
    // gridPlaces and besidePanel read afterwards.
    if (m_rightTable)
        return;
    m_rightTable = tray_setup::addItemPanel(this, "ChocolateDiyScene::initRightTable", m_tableShownPos,
                                            m_tableHiddenPos, m_gridShownPos, m_gridHiddenPos);
}

MakeUpLayer::GridPlaces ChocolateDiyScene::gridPlaces() const {
    return {m_tableShownPos, m_tableHiddenPos, m_gridShownPos, m_gridHiddenPos};
}

void ChocolateDiyScene::initGridAndAdapter() {
    initRightTable();
    buildItemGrid(m_rightTable);
}

void ChocolateDiyScene::showGrid() {
    // Differs from showGridNoAction only in the flag given to slideGridIn. Both pass the same two
    // callbacks: one fills the grid for a category, the other moves the box aside.
    if (m_gridView && m_rightTable)
        slideGridIn(
            m_rightTable, gridPlaces(), true, [this](const std::string& key) { changeGridDataSuitble(key); },
            [this] { moveBoxForPanel(true, SLIDE); });
}

void ChocolateDiyScene::showGridNoAction() {
    if (m_gridView && m_rightTable)
        slideGridIn(
            m_rightTable, gridPlaces(), false, [this](const std::string& key) { changeGridDataSuitble(key); },
            [this] { moveBoxForPanel(true, SLIDE); });
}

void ChocolateDiyScene::hideGrid() {
    // The box goes home only when slideGridOut returns true. The fill tool calls hideGrid on every
    // move, so an unconditional slide would be restarted again and again during a stroke.
    if (slideGridOut(m_rightTable, gridPlaces()))
        moveBoxForPanel(false, HIDE_SLIDE);
}

// On a frame of the design's width the open panel would cover the right of the chocolate and of the open
// box: the chocolate stands far enough left for good, and the box steps aside while the panel is open.
float ChocolateDiyScene::besidePanel(float x, float reach) const {
    // Example: with the panel at x 500 and a reach of 200, a node meant for 320 is put at 300,
    // while one at 250 stays. Before the panel exists, x is returned unchanged.
    return m_rightTable ? std::min(x, m_tableShownPos.x - reach) : x;
}

void ChocolateDiyScene::moveBoxForPanel(bool panelOpen, float seconds) {
    if (!m_box)
        return;
    // Both targets are worked out from the fixed home place, not from where the box is now, so an
    // interrupted slide cannot make it drift.
    const Vec2 to = panelOpen ? Vec2(besidePanel(m_boxHomePos.x, m_boxReach), m_boxHomePos.y) : m_boxHomePos;
    // A slide still running is stopped first; otherwise two moves with different targets would
    // pull at the box together.
    m_box->stopActionByTag(BOX_SLIDE_TAG);
    engine::Action* slide = engine::MoveTo::create(seconds, to);
    slide->setTag(BOX_SLIDE_TAG);
    m_box->runAction(slide);
}

// ---- the remover shelf -------------------------------------------------------------------------------

void ChocolateDiyScene::initLeftTable() {
    m_removerTable = tray_setup::addRemoverShelf(this, SHELF_Z, "ChocolateDiyScene::initLeftTable");
}

void ChocolateDiyScene::initRemover() {
    const tray_setup::RemoverLook look{"content/chocolate/lip_b.png", "content/chocolate/cotton_d.png",
                                       "content/chocolate/cotton_s.png", Vec2(90, 65), Vec2(65.02f, 140.91f)};
    m_remover = tray_setup::addRemover(m_removerTable, m_model, look, "ChocolateDiyScene::initRemover");
}

void ChocolateDiyScene::showRemoverTable() {
    tray_setup::slideShelfIn(m_removerTable);
}

void ChocolateDiyScene::hideRemoverTable() {
    tray_setup::slideShelfOut(m_removerTable, gameFramework::CFVec2(0, tray_setup::SHELF_Y, false, false));
}

// ---- pages -------------------------------------------------------------------------------------------

void ChocolateDiyScene::pageChange(long page) {
    MakeUpLayer::pageChange(page);
    ToolManager* manager = ToolManager::getInstance();
    // The saved tool belongs to the page just left and must not be driven by touches on the new
    // one.
    manager->clearSavedTool();
    showBtnDone(true);
    // This has to come before removeChocolateBox, which hides the box and would make this test
    // skip the removal. It also keeps a repeated visit to the closing page from adding a second
    // handler.
    if (m_box && m_box->isVisible())
        GameHelper::getInstance()->removeNodeEvent(m_box);
    // On the fill page a touch beside the tools goes on driving the last tool, so painting can go on.
    manager->setShouldSavedTool(page == FILL_PAGE);
    // Going back to page 3 takes the chocolate out of the box again and resets the closing steps
    // to 1.
    if (page == 3 && m_boxShown)
        removeChocolateBox();
    if (page == CLOSE_PAGE) {
        // The player can reach this page without having tapped the box tool on page 4, so the box
        // may still have to be brought in.
        if (!m_boxShown)
            addChocolateBox();
        if (m_box)
            GameHelper::getInstance()->addNodeEvent(
                m_box, [this](GameHelper::_EventParams params) { closeBoxAnimation(params); }, true);
        showClickPrompt();
    } else {
        removeClickPrompt();
    }
    // Plays the closing steps the player left out. An untouched box (step 1) plays "3" to "6", and
    // one tapped twice (step 3) plays "5" and "6". Starting the chain raises the step to at least
    // 4, so coming back to this page does not start it again.
    if (page == DONE_PAGE && m_closeStep < 4)
        automoticCloseBoxAnimation();
}

// ---- buttons -----------------------------------------------------------------------------------------

void ChocolateDiyScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_map") {
        m_videoListening.stop();
        tray_flow::leaveForMap(MODEL_FILE, nullptr);
    } else if (name == "btn_next") {
        // Without a tray the page counts as the last one, so the branch that uses m_toolPages is
        // never entered with a null pointer and "next" goes straight to finish.
        const long page = m_toolPages ? m_toolPages->getCurPageIndex() : PAGE_COUNT;
        if (page < PAGE_COUNT)
            m_toolPages->scrollToPage(page + 1, true);
        else
            finish();
    } else if (name == "btn_done" && m_firstDone) {
        // Cleared before paying, so "done" pays once in the life of this scene however often it is
        // pressed.
        m_firstDone = false;
        const int earned = GameData::getInstance()->getModuleTotalCoin();
        if (m_currencyLayer) {
            m_currencyLayer->popCoinWithAction(GameHelper::getInstance()->randomI(1, 2));
            // One heart for every ten coins begun: 0 coins give 0 hearts, 20 give 2 and 23 give 3.
            // Dividing by 10.0 keeps the fraction that is rounded up.
            m_currencyLayer->popHeartWithAction(int(std::ceil(earned / 10.0)));
        }
    }
}

void ChocolateDiyScene::finish() {
    m_videoListening.stop();
    ZQRewardManager::getInstance()->clearDelegates();
    // The callback holds this reference so that the scene is still alive when the reward is over
    // and dropModelData is called on it.
    engine::RefPtr<ChocolateDiyScene> self(this);
    tray_flow::rewardThenLeave(this, [self] {
        self->dropModelData();
        SceneEnter::getInstance()->enterScene(SceneEnter::kAirPortScene, SceneEnter::kAdsDefault);
    });
}

void ChocolateDiyScene::dropModelData() {
    // The armature data is held by a shared manager and not by the node tree, so it does not go
    // away with the scene's nodes.
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
}

// ---- life cycle --------------------------------------------------------------------------------------

void ChocolateDiyScene::onEnter() {
    MakeUpLayer::onEnter();
    // The total is set to zero here and again in onExit, so the hearts paid on "done" count only
    // coins earned during this visit.
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAnalysis::getInstance()->beginEvent(ANALYTICS);
}

void ChocolateDiyScene::onEnterTransitionDidFinish() {
    // The bar's entrance plays once, even if the scene is entered again later.
    if (m_firstEnter && m_buttonLayer) {
        m_buttonLayer->playEnterAction();
        m_firstEnter = false;
    }
}

void ChocolateDiyScene::onExit() {
    // This also covers the back key, whose handler does not stop the listening itself.
    m_videoListening.stop();
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAnalysis::getInstance()->endEvent(ANALYTICS);
    MakeUpLayer::onExit();
}

bool ChocolateDiyScene::onBackKeyDown() {
    tray_flow::backToMap(MODEL_FILE);
    return true;
}
