// Set-up, item panel, remover shelf, pages, buttons and life cycle of the chocolate decorating screen.
#include "scenes/chocolate/ChocolateDiyScene.h"

#include "Component/controller/SceneEnter.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolBean.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/layout/timeline.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/GotCSBLayer.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
constexpr float TRAY_HEIGHT = 250, TRAY_MARGIN = 10, TRAY_Y = 120;
// The panel hangs below the bar's corner buttons, which sit under the coin counter.
constexpr float PANEL_TOP = 150 + 120;
constexpr float SHELF_Y = 300;
constexpr float PREVIEW_DROP = 350;
constexpr float SLIDE = 0.15f;
constexpr float HIDE_SLIDE = 0.35f;
constexpr int BOX_SLIDE_TAG = 0x424f58; // the box's slide beside the panel and back
constexpr const char* ANALYTICS = "ChocolateDiy";
constexpr const char* BTN_NEXT_PICTURE = "res/assets_ld/public/button/btn_next.png";
constexpr const char* BTN_DONE_PICTURE = "res/assets_ld/public/button/btn_done.png";
} // namespace

engine::Scene* ChocolateDiyScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (ChocolateDiyScene* layer = create())
        scene->addChild(layer);
    return scene;
}

ChocolateDiyScene* ChocolateDiyScene::create() {
    auto* layer = new ChocolateDiyScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ChocolateDiyScene::ChocolateDiyScene() = default;

ChocolateDiyScene::~ChocolateDiyScene() {
    stopListeningToVideos();
}

bool ChocolateDiyScene::init() {
    if (!initWithNoFile())
        return false;
    ZQRewardManager::getInstance()->addDelegate(this);
    m_listeningToVideos = true;
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), 49);
    manager->setShouldSavedTool(true);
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
                if (m_gridView && m_gridTool)
                    showGridNoAction();
                if (m_toolTable)
                    m_toolTable->runAction(engine::MoveBy::create(0.25f, Vec2(0, PREVIEW_DROP)));
            }
        });
        renameBarButton("btn_done", "btn_next", BTN_NEXT_PICTURE);
    }
    m_currencyLayer = VirtualCurrencyLayer::create();
    if (m_currencyLayer)
        addToUILayer(m_currencyLayer, 100);
}

void ChocolateDiyScene::renameBarButton(const std::string& from, const std::string& to, const char* picture) {
    if (!m_buttonLayer)
        return;
    auto* button = findViewByName<engine::ui::Button>(m_buttonLayer->getRootNode(), from);
    if (!button)
        return;
    button->loadTextures(picture, "", "", engine::ui::TextureResType::LOCAL);
    button->setName(to);
}

void ChocolateDiyScene::showBtnDone(bool done) {
    if (done && m_toolPages && m_toolPages->getCurPageIndex() == DONE_PAGE)
        renameBarButton("btn_next", "btn_done", BTN_DONE_PICTURE);
    else
        renameBarButton("btn_done", "btn_next", BTN_NEXT_PICTURE);
}

// ---- the tray ----------------------------------------------------------------------------------------

void ChocolateDiyScene::initToolPages() {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    engine::Sprite* table = engine::Sprite::create("content/public/table.png");
    if (!table) {
        engine::log("ChocolateDiyScene::initToolPages: no table picture");
        table = engine::Sprite::create();
    }
    table->setAnchorPoint(Vec2(0.5f, 0));
    table->setPosition(gameFramework::CFVec2(screen.width * 0.5f, 0, false, false));
    table->setName("tool_table");
    addToContentLayer(table, 50);
    m_toolTable = table;
    m_toolPages = loadTools(TOOL_TABLE, TRAY_HEIGHT, TRAY_MARGIN);
    if (!m_toolPages)
        return;
    m_toolPages->setAnchorPoint(Vec2(0.5f, 0));
    m_toolPages->setIgnoreAnchorPointForPosition(false);
    m_toolPages->setPosition(Vec2(table->getContentSize().width * 0.5f, TRAY_Y));
    table->addChild(m_toolPages, 50);
    m_toolPages->setPage(1);
    m_toolPages->setIndicate("content/public/pages_d.png", "content/public/pages_s.png");
}

// ---- the item panel ----------------------------------------------------------------------------------

void ChocolateDiyScene::initRightTable() {
    if (m_rightTable)
        return;
    m_rightTable = engine::Sprite::create("content/public/make_nail_popup_bg2.png");
    if (!m_rightTable) {
        engine::log("ChocolateDiyScene::initRightTable: no item panel picture");
        return;
    }
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    const engine::Size panel = m_rightTable->getContentSize();
    m_rightTable->setAnchorPoint(Vec2(0, 1));
    m_tableHiddenPos = gameFramework::CFVec2(screen.width, screen.height - PANEL_TOP, false, false);
    m_tableShownPos =
        gameFramework::CFVec2(screen.width - panel.width, screen.height - PANEL_TOP, false, false);
    m_rightTable->setPosition(m_tableHiddenPos);
    addToUILayer(m_rightTable, 0);
    if (engine::Sprite* frame = engine::Sprite::create("content/public/make_nail_popup_bg1.png")) {
        frame->setPosition(Vec2(panel.width / 2, panel.height / 2));
        m_rightTable->addChild(frame, 100);
    }
    m_gridHiddenPos = Vec2(2 * panel.width, panel.height / 2);
    m_gridShownPos = Vec2(panel.width + 30, panel.height / 2);
}

void ChocolateDiyScene::initGridAndAdapter() {
    initRightTable();
    if (!m_gridView && m_rightTable) {
        const engine::Size panel = m_rightTable->getContentSize();
        m_gridView = GridView::create(engine::Size(panel.width, panel.height - 20));
        if (m_gridView) {
            m_gridView->setAnchorPoint(Vec2(1, 0.5f));
            m_gridView->setPosition(Vec2(panel.width, panel.height * 0.5f));
            m_rightTable->addChild(m_gridView, 50);
            m_gridView->setDirection(GridView::VERTICAL, 1);
            m_gridView->setVSpace(10);
            m_gridView->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
        }
    }
    if (!m_adapter && m_gridView) {
        m_adapter = TBXAdapter::createWithFiles(
            m_gridView, "content/public/lock.png", "content/public/lock_getfree.png",
            "res/assets_ld/public/currency/gold.png", "content/public/icon_select.png", "", "");
        if (m_adapter)
            m_adapter->setSelectedZorder(-1);
    }
    if (m_gridView)
        m_gridView->setVisible(false);
}

void ChocolateDiyScene::showGrid() {
    if (!m_gridView || !m_rightTable)
        return;
    const std::string key = gridKeyOf(m_gridTool);
    m_gridView->stopAllActions();
    if (m_gridView->isVisible()) {
        // The delayed swap may run after a page turn has taken the grid from its tool: skip it then.
        m_gridView->runAction(engine::Sequence::create(
            engine::MoveTo::create(SLIDE, m_gridHiddenPos), engine::CallFunc::create([this, key] {
                if (m_gridTool && gridKeyOf(m_gridTool) == key)
                    changeGridDataSuitble(key);
            }),
            engine::MoveTo::create(SLIDE, m_gridShownPos),
            engine::CallFunc::create([this] { m_gridView->scrollToLeftAndTop(0.1f, true); })));
    } else {
        if (m_gridTool)
            changeGridDataSuitble(key);
        m_rightTable->stopAllActions();
        m_rightTable->setVisible(true);
        m_rightTable->runAction(engine::MoveTo::create(SLIDE, m_tableShownPos));
        moveBoxForPanel(true, SLIDE);
        m_gridView->runAction(engine::MoveTo::create(SLIDE, m_gridShownPos));
        m_gridView->setVisible(true);
        m_gridView->scrollToRightAndBottom(0, false);
        m_gridView->scrollToLeftAndTop(0.5f, true);
    }
    m_gridView->setVisible(true);
    m_gridView->refresh();
}

void ChocolateDiyScene::showGridNoAction() {
    if (!m_gridView || !m_rightTable)
        return;
    const std::string key = gridKeyOf(m_gridTool);
    m_gridView->stopAllActions();
    if (m_gridView->isVisible()) {
        m_gridView->runAction(engine::Sequence::create(engine::MoveTo::create(SLIDE, m_gridHiddenPos),
                                                       engine::CallFunc::create([this, key] {
                                                           if (m_gridTool && gridKeyOf(m_gridTool) == key)
                                                               changeGridDataSuitble(key);
                                                       }),
                                                       engine::MoveTo::create(SLIDE, m_gridShownPos)));
    } else {
        if (m_gridTool)
            changeGridDataSuitble(key);
        m_rightTable->stopAllActions();
        m_rightTable->setVisible(true);
        m_rightTable->runAction(engine::MoveTo::create(SLIDE, m_tableShownPos));
        moveBoxForPanel(true, SLIDE);
        m_gridView->runAction(engine::MoveTo::create(SLIDE, m_gridShownPos));
    }
    m_gridView->setVisible(true);
    m_gridView->refresh();
}

void ChocolateDiyScene::hideGrid() {
    if (!m_gridView || !m_rightTable || !m_gridView->isVisible())
        return;
    m_rightTable->stopAllActions();
    m_rightTable->runAction(engine::Sequence::create(engine::MoveTo::create(HIDE_SLIDE, m_tableHiddenPos),
                                                     engine::Hide::create()));
    moveBoxForPanel(false, HIDE_SLIDE);
    m_gridView->setVisible(false);
}

// On a frame of the design's width the open panel would cover the right of the chocolate and of the open
// box: the chocolate stands far enough left for good, and the box steps aside while the panel is open.
float ChocolateDiyScene::besidePanel(float x, float reach) const {
    return m_rightTable ? std::min(x, m_tableShownPos.x - reach) : x;
}

void ChocolateDiyScene::moveBoxForPanel(bool panelOpen, float seconds) {
    if (!m_box)
        return;
    const Vec2 to = panelOpen ? Vec2(besidePanel(m_boxHomePos.x, m_boxReach), m_boxHomePos.y) : m_boxHomePos;
    m_box->stopActionByTag(BOX_SLIDE_TAG);
    engine::Action* slide = engine::MoveTo::create(seconds, to);
    slide->setTag(BOX_SLIDE_TAG);
    m_box->runAction(slide);
}

// ---- the remover shelf -------------------------------------------------------------------------------

void ChocolateDiyScene::initLeftTable() {
    m_removerTable = engine::Sprite::create("content/public/table_sub.png");
    if (!m_removerTable) {
        engine::log("ChocolateDiyScene::initLeftTable: no shelf picture");
        return;
    }
    m_removerTable->setAnchorPoint(Vec2(1, 0.5f));
    m_removerTable->setPosition(gameFramework::CFVec2(0, SHELF_Y, false, false));
    m_removerTable->setVisible(false);
    addToContentLayer(m_removerTable, 49);
}

void ChocolateDiyScene::initRemover() {
    m_remover = Tool::create("content/chocolate/lip_b.png", "content/chocolate/cotton_d.png",
                             "content/chocolate/cotton_s.png");
    if (!m_remover || !m_removerTable) {
        engine::log("ChocolateDiyScene::initRemover: the remover cannot be made");
        m_remover = nullptr;
        return;
    }
    ToolManager* manager = ToolManager::getInstance();
    m_remover->setDefaultState(manager->addDefaultEffect("DefaultShadow_2"));
    m_remover->setBeforeState(manager->addBeforeEffect("none"));
    m_remover->setUsingState(manager->addUsingEffect("UsingShadow_3"));
    m_remover->setAfterState(manager->addAfterEffect("AfterShadow_4"));
    m_remover->setClickState(manager->addClickEffect("ClickShadow_2"));
    m_remover->setLogicCode(manager->addLogic("Logic_11_Remover"));
    m_remover->setResponsePoint(Vec2(0.64f, 0.36f));
    m_remover->setDragPoint(Vec2(0.64f, 0.36f));
    if (engine::Sprite* normal = m_remover->getNormalSprite())
        normal->setPosition(Vec2(90, 65));
    ToolBean bean;
    bean.model = m_model;
    bean.brushPath = "content/brush/solid_brush_48.png";
    bean.soundLoop = "sounds/tool/cotton_use.mp3";
    bean.soundClick = "sounds/tool/select1.mp3";
    m_remover->setLogicData(bean);
    m_remover->setPosition(Vec2(65.02f, 140.91f));
    m_removerTable->addChild(m_remover);
    manager->registerTool(m_remover);
}

void ChocolateDiyScene::showRemoverTable() {
    if (!m_removerTable || m_removerTable->isVisible())
        return;
    const Vec2 shown(m_removerTable->getContentSize().width, SHELF_Y);
    m_removerTable->setVisible(true);
    m_removerTable->stopAllActions();
    m_removerTable->runAction(engine::MoveTo::create(SLIDE, gameFramework::CFVec2(shown, false, false)));
}

void ChocolateDiyScene::hideRemoverTable() {
    if (!m_removerTable || !m_removerTable->isVisible())
        return;
    m_removerTable->stopAllActions();
    m_removerTable->runAction(engine::Sequence::create(
        engine::MoveTo::create(SLIDE, gameFramework::CFVec2(0, SHELF_Y, false, false)),
        engine::Hide::create()));
}

// ---- pages -------------------------------------------------------------------------------------------

void ChocolateDiyScene::pageChange(long page) {
    MakeUpLayer::pageChange(page);
    ToolManager* manager = ToolManager::getInstance();
    manager->clearSavedTool();
    showBtnDone(true);
    if (m_box && m_box->isVisible())
        GameHelper::getInstance()->removeNodeEvent(m_box);
    // On the fill page a touch beside the tools goes on driving the last tool, so painting can go on.
    manager->setShouldSavedTool(page == FILL_PAGE);
    if (page == 3 && m_boxShown)
        removeChocolateBox();
    if (page == CLOSE_PAGE) {
        if (!m_boxShown)
            addChocolateBox();
        if (m_box)
            GameHelper::getInstance()->addNodeEvent(
                m_box, [this](GameHelper::_EventParams params) { closeBoxAnimation(params); }, true);
        showClickPrompt();
    } else {
        removeClickPrompt();
    }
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
        dropModelData();
        stopListeningToVideos();
        SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    } else if (name == "btn_next") {
        const long page = m_toolPages ? m_toolPages->getCurPageIndex() : PAGE_COUNT;
        if (page < PAGE_COUNT)
            m_toolPages->scrollToPage(page + 1, true);
        else
            finish();
    } else if (name == "btn_done" && m_firstDone) {
        m_firstDone = false;
        const int earned = GameData::getInstance()->getModuleTotalCoin();
        if (m_currencyLayer) {
            m_currencyLayer->popCoinWithAction(GameHelper::getInstance()->randomI(1, 2));
            m_currencyLayer->popHeartWithAction(int(std::ceil(earned / 10.0)));
        }
    }
}

void ChocolateDiyScene::finish() {
    stopListeningToVideos();
    ZQRewardManager::getInstance()->clearDelegates();
    engine::RefPtr<ChocolateDiyScene> self(this);
    GotCSBLayer::showGotCSBLayer(
        getParent() ? getParent() : this, kGiftTypeCoin, "res/assets_ld/public/gift/gift_star.png",
        GameHelper::getInstance()->randomI(5, 10), true, [self] {
            self->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f), engine::CallFunc::create([self] {
                    self->dropModelData();
                    SceneEnter::getInstance()->enterScene(SceneEnter::kAirPortScene, SceneEnter::kAdsDefault);
                })));
        });
}

void ChocolateDiyScene::dropModelData() {
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
}

// ---- life cycle --------------------------------------------------------------------------------------

void ChocolateDiyScene::onEnter() {
    MakeUpLayer::onEnter();
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAnalysis::getInstance()->beginEvent(ANALYTICS);
}

void ChocolateDiyScene::onEnterTransitionDidFinish() {
    if (m_firstEnter && m_buttonLayer) {
        m_buttonLayer->playEnterAction();
        m_firstEnter = false;
    }
}

void ChocolateDiyScene::onExit() {
    stopListeningToVideos();
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAnalysis::getInstance()->endEvent(ANALYTICS);
    MakeUpLayer::onExit();
}

bool ChocolateDiyScene::onBackKeyDown() {
    dropModelData();
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    ZQAdsManager::getInstance()->showFullAds("main");
    return true;
}

void ChocolateDiyScene::stopListeningToVideos() {
    if (!m_listeningToVideos)
        return;
    ZQRewardManager::getInstance()->removeDelegate(this);
    m_listeningToVideos = false;
}
