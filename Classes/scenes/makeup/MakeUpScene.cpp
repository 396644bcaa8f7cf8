// Set-up, pages, buttons and life cycle of the make-up table.
#include "scenes/makeup/MakeUpScene.h"

#include "Component/controller/SceneEnter.h"
#include "Component/effect/MyLogic/RemoverLogic.h"
#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolBean.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"
#include "Component/smearnode/SmearBone.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/io/settings_store.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"
#include "engine/ui/button.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/GotCSBLayer.h"

#include <cmath>

using engine::Vec2;

namespace {
constexpr float MODEL_SCALE = 1.15f;
constexpr float MODEL_SCALE_SMALL = 0.72f;
constexpr float MODEL_DROP = 700;       // the model's start point lies this far below the top
constexpr float MODEL_DROP_SMALL = 620; // ... while the accessories pages show it small
constexpr float MODEL_DROP_BACK = 750;  // ... when it grows again
constexpr float SLIDE_IN = 500;
constexpr float TRAY_HEIGHT = 250, TRAY_MARGIN = 10, TRAY_Y = 120;
constexpr float PANEL_TOP = 150 + 120; // below the bar's corner buttons, which sit under the coin counter
constexpr float SHELF_Y = 300;
constexpr float PREVIEW_DROP = 350;
constexpr int ZOOM_PAGE = 11;
constexpr int BROW_PAGE = 3;
constexpr const char* BTN_NEXT_PICTURE = "res/assets_ld/public/button/btn_next.png";
constexpr const char* BTN_DONE_PICTURE = "res/assets_ld/public/button/btn_done.png";
constexpr const char* LEAD_IN = "sounds/voice/make_leadinline.mp3";
constexpr const char* MUSIC = "sounds/bgm/LATIN SUMMER.mp3";
constexpr const char* PROMPT_NAME = "prompt";

bool inList(long page, std::initializer_list<long> pages) {
    for (long p : pages)
        if (p == page)
            return true;
    return false;
}
} // namespace

engine::Scene* MakeUpScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MakeUpScene* layer = create())
        scene->addChild(layer);
    return scene;
}

MakeUpScene* MakeUpScene::create() {
    auto* layer = new MakeUpScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MakeUpScene::MakeUpScene() = default;

MakeUpScene::~MakeUpScene() {
    stopListeningToVideos();
    removeLogicListener();
    removeAllChildren();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool MakeUpScene::init() {
    if (!initWithNoFile())
        return false;
    ZQAudioUtil::getInstance()->preloadEffect(LEAD_IN);
    ZQRewardManager::getInstance()->addDelegate(this);
    m_listeningToVideos = true;
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), 49);
    manager->setShouldSavedTool(true);
    setBackground("bg/bg_make.jpg");
    initUi();
    initLeftTable();
    initRemover();
    initToolPages();
    m_logicDoneListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ToolEvents::LOGIC_DONE, [this](engine::EventCustom* event) { logicDone(event); });
    return true;
}

// ---- hooks of the base layer -------------------------------------------------------------------------

void MakeUpScene::initModel() {
    auto& store = engine::ArmatureDataManager::getInstance();
    store.removeArmatureFileInfo(MODEL_FILE);
    store.addArmatureFileInfo(MODEL_FILE);
    m_model = engine::Armature::create("make up");
    if (!m_model) {
        engine::log("MakeUpScene::initModel: no armature \"make up\" in %s", MODEL_FILE);
        return;
    }
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    m_modelStart = gameFramework::CFVec2(screen.width / 2, screen.height - MODEL_DROP, false, false);
    m_model->setScale(MODEL_SCALE);
    m_model->setPosition(m_modelStart);
    m_model->setVisible(false);
    m_model->runAction(engine::Sequence::create(engine::MoveBy::create(0.01f, Vec2(-SLIDE_IN, 0)),
                                                engine::Show::create(),
                                                engine::MoveTo::create(0.5f, m_modelStart)));
    addToContentLayer(m_model, 0);
    GameHelper::getInstance()->setBonesBlendFuncAlpha(m_model);
}

void MakeUpScene::replaceModel() {
    changeBoneSkin("h_model", "content/makeup/model/1.png");
    changeBoneSkin("eye_1", "content/makeup/h_eye.png");
    changeBoneSkin("h_white_eye", "content/makeup/h_white_eye.png");
    changeBoneSkin("hair_1", "content/makeup/0_1.png");
    changeBoneSkin("hair_2", "content/makeup/0_2.png");
    changeBoneSkin("brow_1", "content/makeup/h_brow.png");
}

void MakeUpScene::initSaveBoneNames(std::vector<std::string>& names) {
    for (const char* name :
         {"eyeliner_1", "eye_shadow_1", "eyelash_1", "bling_eyelash_1", "blusher_1", "bling_lip_1", "brow_1"})
        names.emplace_back(name);
    setMakeUpSizeAndScale(engine::Size(512, 512), 0.185f);
}

void MakeUpScene::initGridAndAdapter() {
    initRightTable();
    if (!m_gridPanel)
        return;
    const engine::Size panel = m_gridPanel->getContentSize();
    if (!m_gridView) {
        m_gridView = GridView::create(engine::Size(panel.width, panel.height - 20));
        if (!m_gridView)
            return;
        m_gridView->setAnchorPoint(Vec2(1, 0.5f));
        m_gridView->setPosition(Vec2(panel.width, panel.height / 2));
        m_gridPanel->addChild(m_gridView, 50);
        m_gridView->setDirection(GridView::VERTICAL, 1);
        m_gridView->setVSpace(10);
        m_gridView->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    }
    if (!m_adapter) {
        m_adapter = TBXAdapter::createWithFiles(
            m_gridView, "content/public/lock.png", "content/public/lock_getfree.png",
            "res/assets_ld/public/currency/gold.png", "content/public/icon_select.png", "", "");
        if (m_adapter)
            m_adapter->setSelectedZorder(-1);
    }
    m_gridView->setVisible(false);
}

void MakeUpScene::initRightTable() {
    if (m_gridPanel)
        return;
    m_gridPanel = engine::Sprite::create("content/public/make_nail_popup_bg2.png");
    if (!m_gridPanel) {
        engine::log("MakeUpScene::initRightTable: no item panel picture");
        return;
    }
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    const engine::Size panel = m_gridPanel->getContentSize();
    m_gridPanel->setAnchorPoint(Vec2(0, 1));
    m_panelHiddenPos = gameFramework::CFVec2(screen.width, screen.height - PANEL_TOP, false, false);
    m_panelShownPos =
        gameFramework::CFVec2(screen.width - panel.width, screen.height - PANEL_TOP, false, false);
    m_gridPanel->setPosition(m_panelHiddenPos);
    addToUILayer(m_gridPanel, 0);
    m_gridShownPos = Vec2(panel.width + 30, panel.height / 2);
    m_gridHiddenPos = Vec2(2 * panel.width, panel.height / 2);
    if (engine::Sprite* frame = engine::Sprite::create("content/public/make_nail_popup_bg1.png")) {
        frame->setPosition(Vec2(panel.width / 2, panel.height / 2));
        m_gridPanel->addChild(frame, 100);
    }
}

void MakeUpScene::showGrid() {
    if (!m_toolPages || !m_gridView || !m_gridPanel || !m_gridTool)
        return;
    if (inList(m_toolPages->getCurPageIndex(), {1, 6, 7, 9, 10}))
        return;
    const std::string key = gridKeyOf(m_gridTool);
    m_gridView->stopAllActions();
    if (m_gridView->isVisible()) {
        // The delayed swap may run after a page turn has taken the grid from its tool: skip it then.
        m_gridView->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.15f, m_gridHiddenPos), engine::CallFunc::create([this, key] {
                if (m_gridTool && gridKeyOf(m_gridTool) == key)
                    changeGridDataSuitble(key);
            }),
            engine::MoveTo::create(0.15f, m_gridShownPos),
            engine::CallFunc::create([this] { m_gridView->scrollToLeftAndTop(0.1f, true); })));
    } else {
        changeGridDataSuitble(key);
        m_gridPanel->stopAllActions();
        m_gridPanel->setVisible(true);
        m_gridPanel->runAction(engine::MoveTo::create(0.15f, m_panelShownPos));
        m_gridView->runAction(engine::MoveTo::create(0.15f, m_gridShownPos));
        m_gridView->setVisible(true);
        m_gridView->scrollToRightAndBottom(0, false);
        m_gridView->scrollToLeftAndTop(0.5f, true);
    }
    m_gridView->setVisible(true);
    m_gridView->refresh();
}

void MakeUpScene::hideGrid() {
    if (!m_gridView || !m_gridPanel || !m_gridView->isVisible())
        return;
    m_gridPanel->stopAllActions();
    m_gridPanel->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.35f, m_panelHiddenPos), engine::Hide::create()));
    m_gridView->setVisible(false);
}

// ---- the shelf, the remover and the tray -------------------------------------------------------------

void MakeUpScene::initLeftTable() {
    m_removerTable = engine::Sprite::create("content/public/table_sub.png");
    if (!m_removerTable) {
        engine::log("MakeUpScene::initLeftTable: no shelf picture");
        return;
    }
    m_removerTable->setAnchorPoint(Vec2(1, 0.5f));
    m_removerTable->setPosition(gameFramework::CFVec2(0, SHELF_Y, false, false));
    m_removerTable->setVisible(false);
    addToContentLayer(m_removerTable, 50);
}

void MakeUpScene::initRemover() {
    m_removerTool =
        Tool::create("content/makeup/makeup_remover_d.png", "content/makeup/makeup_remover_cotton_d.png",
                     "content/makeup/makeup_remover_cotton_s.png");
    if (!m_removerTool || !m_removerTable) {
        engine::log("MakeUpScene::initRemover: the remover cannot be made");
        m_removerTool = nullptr;
        return;
    }
    ToolManager* manager = ToolManager::getInstance();
    m_removerTool->setDefaultState(manager->addDefaultEffect("DefaultShadow_2"));
    m_removerTool->setBeforeState(manager->addBeforeEffect("none"));
    m_removerTool->setUsingState(manager->addUsingEffect("UsingShadow_3"));
    m_removerTool->setAfterState(manager->addAfterEffect("AfterShadow_4"));
    m_removerTool->setClickState(manager->addClickEffect("ClickShadow_2"));
    m_removerTool->setLogicCode(manager->addLogic("Logic_11_Remover"));
    m_removerTool->setResponsePoint(Vec2(0.64f, 0.36f));
    m_removerTool->setDragPoint(Vec2(0.64f, 0.36f));
    m_removerTool->setToolTag("remover");
    if (engine::Sprite* normal = m_removerTool->getNormalSprite())
        normal->setPosition(Vec2(89, 90));
    ToolBean bean;
    bean.model = m_model;
    bean.brushPath = "content/brush/solid_brush_48.png";
    bean.soundLoop = "sounds/tool/cotton_use.mp3";
    bean.soundClick = "sounds/tool/select1.mp3";
    m_removerTool->setLogicData(bean);
    m_removerTool->setPosition(Vec2(50.02f, 185.91f));
    m_removerTable->addChild(m_removerTool);
    manager->registerTool(m_removerTool);
}

void MakeUpScene::initToolPages() {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    engine::Sprite* table = engine::Sprite::create("content/public/table.png");
    if (!table) {
        engine::log("MakeUpScene::initToolPages: no table picture");
        table = engine::Sprite::create();
    }
    table->setAnchorPoint(Vec2(0.5f, 0));
    table->setPosition(gameFramework::CFVec2(screen.width * 0.5f, 0, false, false));
    table->setName("tool_table");
    addToContentLayer(table, 50);
    m_toolPages = loadTools(TOOL_TABLE, TRAY_HEIGHT, TRAY_MARGIN);
    if (!m_toolPages)
        return;
    m_toolPages->setAnchorPoint(Vec2(0.5f, 0));
    m_toolPages->setIgnoreAnchorPointForPosition(false);
    m_toolPages->setPosition(Vec2(table->getContentSize().width * 0.5f, TRAY_Y));
    table->addChild(m_toolPages, 50);
    m_toolPages->setPage(1);
    m_toolPages->setIndicate("content/public/pages_d.png", "content/public/pages_s.png");
    for (int i = 1; i <= 5; ++i) {
        if (Tool* lash = m_toolPages->getTool(6, i)) {
            if (engine::Sprite* normal = lash->getNormalSprite())
                normal->setPosition(lash->getOriginDefault() + Vec2(0, -50));
            if (engine::Sprite* select = lash->getSelectSprite())
                select->setFlippedY(true);
        }
    }
    if (Tool* first = m_toolPages->getTool(2, 1))
        if (engine::Sprite* normal = first->getNormalSprite())
            normal->setPosition(first->getOriginDefault() + Vec2(0, -12));
    for (Tool* painted : {m_toolPages->getTool(BROW_PAGE, 1), m_toolPages->getTool(1, 1)}) {
        auto* logic = painted ? dynamic_cast<Logic_10*>(painted->getLogic()) : nullptr;
        if (!logic || !logic->m_pSmearBone)
            continue;
        SmearBone* canvas = logic->m_pSmearBone;
        canvas->clearSelf();
        canvas->setTarget(logic->m_sDaubTargetPath);
        canvas->drawSelf();
        canvas->setPaint(painted->getToolBean()->brushPath, SmearNode::PAINT);
        if (painted == m_toolPages->getTool(BROW_PAGE, 1))
            engine::log("l->m_sDaubTargetPath====>%s", logic->m_sDaubTargetPath.c_str());
    }
    showPrompt();
}

void MakeUpScene::showRemoverTable() {
    if (!m_removerTable || m_removerTable->isVisible())
        return;
    m_removerTable->setVisible(true);
    m_removerTable->stopAllActions();
    m_removerTable->runAction(engine::MoveTo::create(
        0.15f, gameFramework::CFVec2(m_removerTable->getContentSize().width, SHELF_Y, false, false)));
}

void MakeUpScene::hideRemoverTable() {
    if (!m_removerTable || !m_removerTable->isVisible())
        return;
    m_removerTable->stopAllActions();
    m_removerTable->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.15f, Vec2(0, SHELF_Y)), engine::Hide::create()));
}

void MakeUpScene::showPrompt() {
    if (!engine::SettingsStore::getInstance().getBoolForKey("showPrompt", true) || !m_toolPages)
        return;
    Tool* first = m_toolPages->getTool(1, 1);
    if (!first || !first->getNormalSprite())
        return;
    engine::Node* hand =
        GameHelper::getInstance()->loadRunCSBAction("res/hand.csb", "dragsmear", true, nullptr);
    if (!hand)
        return;
    engine::Sprite* normal = first->getNormalSprite();
    const engine::Size size = normal->getContentSize();
    const Vec2 world = normal->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    hand->setName(PROMPT_NAME);
    hand->setPosition(getUILayer()->convertToNodeSpace(world));
    addToUILayer(hand);
}

void MakeUpScene::removePrompt() {
    engine::Node* prompt = getUILayer() ? getUILayer()->getChildByName(PROMPT_NAME) : nullptr;
    if (!prompt)
        return;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey("showPrompt", false);
    store.flush();
    prompt->removeFromParent();
}

// ---- the button bar ----------------------------------------------------------------------------------

void MakeUpScene::initUi() {
    m_buttonBar = UIButtonLayer::create("res/btn_ui.csb", true);
    if (m_buttonBar) {
        m_buttonBar->setCaptureLayers({getBgLayer(), getContentLayer()});
        m_buttonBar->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        m_buttonBar->setLogo(engine::Sprite::create("assets_ld/public/photos/photos_logo.png"));
        m_buttonBar->playUIAction("default", false);
        addToUILayer(m_buttonBar, 100, 100);
        m_buttonBar->setPreviewActionCallBack([this](bool opening) {
            engine::Node* table = getContentLayer()->getChildByName("tool_table");
            if (opening) {
                hideRemoverTable();
                hideGrid();
                if (table)
                    table->runAction(engine::MoveBy::create(0.25f, Vec2(0, -PREVIEW_DROP)));
                if (m_firstPreview && m_currency) {
                    m_currency->popCoinWithAction(GameHelper::getInstance()->randomI(1, 2));
                    m_currency->popHeartWithAction(
                        int(std::ceil(GameData::getInstance()->getModuleTotalCoin() / 10.0f)));
                }
                m_firstPreview = false;
            } else {
                if (m_toolPages && !inList(m_toolPages->getCurPageIndex(), {1, 2, 10, 11, 12}))
                    showRemoverTable();
                if (table)
                    table->runAction(engine::MoveBy::create(0.25f, Vec2(0, PREVIEW_DROP)));
            }
        });
        renameBarButton("btn_done", "btn_next", BTN_NEXT_PICTURE);
    }
    m_currency = VirtualCurrencyLayer::create();
    if (m_currency) {
        addToUILayer(m_currency, 101);
    }
}

void MakeUpScene::renameBarButton(const std::string& from, const std::string& to, const char* picture) {
    if (!m_buttonBar)
        return;
    auto* button = findViewByName<engine::ui::Button>(m_buttonBar->getRootNode(), from);
    if (!button)
        return;
    button->loadTextures(picture, "", "", engine::ui::TextureResType::LOCAL);
    button->setName(to);
}

void MakeUpScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_next" && m_toolPages) {
        const long page = m_toolPages->getCurPageIndex();
        if (page < PAGE_COUNT)
            m_toolPages->scrollToPage(page + 1, true);
        else
            finish();
    } else if (name == "btn_map") {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setBoolForKey("clickMakeMap", true);
        store.flush();
        engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
        stopListeningToVideos();
        SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    }
}

void MakeUpScene::finish() {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->stopAllEffect();
    audio->playEffect("sounds/ui/bt_common.mp3", false);
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("particle/finish_2.plist")) {
        particles->setPosition(Vec2(screen.width - 50, screen.height - 50));
        addToUILayer(particles, 101);
    }
    stopListeningToVideos();
    engine::RefPtr<MakeUpScene> self(this);
    GotCSBLayer::showGotCSBLayer(
        getParent() ? getParent() : this, kGiftTypeCoin, "res/assets_ld/public/gift/gift_star.png",
        GameHelper::getInstance()->randomI(5, 10), true, [self] {
            self->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f), engine::CallFunc::create([self] {
                    GameData::getInstance()->setMakeUpSprite(self->saveMakeUpSprite(0, 0));
                    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
                    SceneEnter::getInstance()->enterScene(SceneEnter::kDressUpScene, SceneEnter::kAdsDefault);
                })));
        });
}

// ---- pages -------------------------------------------------------------------------------------------

void MakeUpScene::pageChange(long page) {
    MakeUpLayer::pageChange(page);
    ToolManager* manager = ToolManager::getInstance();
    manager->clearSavedTool();
    manager->setShouldSavedTool(!inList(page, {2, 6, 11, 12}));
    zoomModelForPage(page);
    if (page == PAGE_COUNT)
        renameBarButton("btn_next", "btn_done", BTN_DONE_PICTURE);
    else
        renameBarButton("btn_done", "btn_next", BTN_NEXT_PICTURE);
    setupRemoverForPage(page);
    if (inList(page, {1, 2, 6, 11, 12}))
        hideRemoverTable();
    else
        showRemoverTable();
    removePrompt();
}

void MakeUpScene::zoomModelForPage(long page) {
    if (!m_model)
        return;
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    const float scale = m_model->getScale();
    if (page >= ZOOM_PAGE && std::fabs(scale - MODEL_SCALE) < 0.001f) {
        m_model->runAction(engine::Spawn::create(
            engine::MoveTo::create(
                0.25f,
                gameFramework::CFVec2(screen.width / 2, screen.height - MODEL_DROP_SMALL, false, false)),
            engine::ScaleTo::create(0.25f, MODEL_SCALE_SMALL)));
    } else if (page < ZOOM_PAGE && std::fabs(scale - MODEL_SCALE_SMALL) < 0.001f) {
        m_model->runAction(engine::Spawn::create(
            engine::MoveTo::create(
                0.25f,
                gameFramework::CFVec2(screen.width / 2, screen.height - MODEL_DROP_BACK, false, false)),
            engine::ScaleTo::create(0.25f, MODEL_SCALE)));
    }
}

void MakeUpScene::setupRemoverForPage(long page) {
    auto* remover = m_removerTool ? dynamic_cast<Logic_11_Remover*>(m_removerTool->getLogic()) : nullptr;
    if (!remover || !m_toolPages || page < 1 || page > m_toolPages->getPageCount())
        return;
    remover->boneNames.clear();
    remover->canvases.clear();
    for (const auto& child : m_toolPages->getPages()[size_t(page - 1)]->getChildren()) {
        auto* tool = dynamic_cast<Tool*>(child);
        if (tool && !tool->getToolBean()->boneName.empty())
            remover->boneNames.push_back(tool->getToolBean()->boneName);
    }
    remover->setPaintType(page == BROW_PAGE ? SmearNode::PAINT : SmearNode::ERASE);
}

// ---- life cycle --------------------------------------------------------------------------------------

void MakeUpScene::onEnter() {
    MakeUpLayer::onEnter();
    ZQAnalysis::getInstance()->beginEvent("MakeID");
    GameData::getInstance()->setModuleTotalCoin(0);
}

void MakeUpScene::onEnterTransitionDidFinish() {
    if (m_firstEnter && m_buttonBar) {
        m_buttonBar->playEnterAction();
        m_firstEnter = false;
    }
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->playEffect(LEAD_IN, false);
    audio->playBackGroundMusic(MUSIC);
    addGuideMask();
}

void MakeUpScene::onExit() {
    stopListeningToVideos();
    removeLogicListener();
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAudioUtil::getInstance()->stopAllEffect();
    ZQAnalysis::getInstance()->endEvent("MakeID");
    MakeUpLayer::onExit();
}

bool MakeUpScene::onBackKeyDown() {
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    ZQAdsManager::getInstance()->showFullAds("main");
    return true;
}

void MakeUpScene::stopListeningToVideos() {
    if (!m_listeningToVideos)
        return;
    ZQRewardManager::getInstance()->removeDelegate(this);
    m_listeningToVideos = false;
}

void MakeUpScene::removeLogicListener() {
    if (!m_logicDoneListener)
        return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_logicDoneListener.get());
    m_logicDoneListener.reset();
}
