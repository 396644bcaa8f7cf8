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
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/io/settings_store.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/TrayGameFlow.h"
#include "scenes/common/TraySetup.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cmath>

using engine::Vec2;

namespace {
// Besides sizing the model, these two values tell zoomModelForPage which size it has now. A model
// resting at some third scale would match neither and would no longer zoom.
constexpr float MODEL_SCALE = 1.15f;
constexpr float MODEL_SCALE_SMALL = 0.72f;
constexpr float MODEL_DROP = 700;       // the model's start point lies this far below the top
constexpr float MODEL_DROP_SMALL = 620; // ... while the accessories pages show it small
constexpr float MODEL_DROP_BACK = 750;  // ... when it grows again
constexpr float TRAY_HEIGHT = 250, TRAY_MARGIN = 10;
constexpr int SHELF_Z = 50;
// Used for the table's way down and its way back. Both moves are relative, so the two must stay
// equal or the table drifts with each preview.
constexpr float PREVIEW_DROP = 350;
// First page that shows the model small; with twelve pages that means pages 11 and 12.
constexpr int ZOOM_PAGE = 11;
constexpr int BROW_PAGE = 3;
constexpr const char* LEAD_IN = "sounds/voice/make_leadinline.mp3";
constexpr const char* MUSIC = "sounds/bgm/LATIN SUMMER.mp3";
constexpr const char* PROMPT_NAME = "prompt";

// Page numbers count from 1 in these lists; a page that is not listed gives false.
bool inList(long page, std::initializer_list<long> pages) {
    for (long p : pages)
        if (p == page)
            return true;
    return false;
}
} // namespace

engine::Scene* MakeUpScene::createScene() {
    return engine::Scene::createWith(create());
}

MakeUpScene* MakeUpScene::create() {
    return engine::initAutoreleased(new MakeUpScene());
}

MakeUpScene::MakeUpScene() = default;

// The outside registrations go first, so that neither videos nor events call into a scene being
// taken apart. The children go before the texture sweep, because a picture they still hold counts
// as used.
MakeUpScene::~MakeUpScene() {
    m_videoListening.stop();
    removeLogicListener();
    removeAllChildren();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// The base set-up comes first because the steps below use the model and the content layer. The
// shelf must be there before the remover is placed on it, and the button bar before a page change
// updates its next or done button.
bool MakeUpScene::init() {
    if (!initWithNoFile())
        return false;
    // With her own pictures on, the model can stand where the table hides her lower edge.
    const engine::Vec2 start = tray_setup::standBehindTable(m_model, m_modelStart, MODEL_SCALE);
    if (m_model && !(start == m_modelStart)) {
        m_modelStart = start;
        // initModel has already started a slide to the earlier point; it is stopped so that two
        // moves do not pull the model to different places.
        m_model->stopAllActions();
        tray_setup::slideModelIn(m_model, m_modelStart);
    }
    ZQAudioUtil::getInstance()->preloadEffect(LEAD_IN);
    preloadVoices();
    m_videoListening.start(this);
    tray_flow::prepareToolManager(getContentLayer());
    setBackground("bg/bg_make.jpg");
    initUi();
    initLeftTable();
    initRemover();
    initToolPages();
    // The listener is kept so that removeLogicListener can hand it back to the dispatcher. The
    // handler holds this without keeping the scene alive, so it has to be removed before the scene
    // is gone.
    m_logicDoneListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ToolEvents::LOGIC_DONE, [this](engine::EventCustom* event) { logicDone(event); });
    return true;
}

// ---- hooks of the base layer -------------------------------------------------------------------------

void MakeUpScene::initModel() {
    // A model that does not load leaves m_model null; init and zoomModelForPage test for that.
    m_model = tray_setup::loadModel(MODEL_FILE, "make up", "MakeUpScene::initModel");
    if (!m_model)
        return;
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    // The height is measured down from the top: on a frame 960 high, 960 - 700 gives y = 260 as
    // the value passed to CFVec2.
    m_modelStart = gameFramework::CFVec2(screen.width / 2, screen.height - MODEL_DROP, false, false);
    m_model->setScale(MODEL_SCALE);
    tray_setup::slideModelIn(m_model, m_modelStart);
    tray_setup::addModel(this, m_model, 0);
}

// Gives six bones their starting pictures. brow_1 is also among the bones named in
// initSaveBoneNames, so the brows have a picture before any brow tool is used.
void MakeUpScene::replaceModel() {
    changeBoneSkin("h_model", "content/makeup/model/1.png");
    changeBoneSkin("eye_1", "content/makeup/h_eye.png");
    changeBoneSkin("h_white_eye", "content/makeup/h_white_eye.png");
    changeBoneSkin("hair_1", "content/makeup/0_1.png");
    changeBoneSkin("hair_2", "content/makeup/0_2.png");
    changeBoneSkin("brow_1", "content/makeup/h_brow.png");
}

// Adds to the list without clearing it, so names already there stay. The names must match the
// model's bones exactly.
void MakeUpScene::initSaveBoneNames(std::vector<std::string>& names) {
    for (const char* name :
         {"eyeliner_1", "eye_shadow_1", "eyelash_1", "bling_eyelash_1", "blusher_1", "bling_lip_1", "brow_1"})
        names.emplace_back(name);
    setMakeUpSizeAndScale(engine::Size(512, 512), 0.185f);
}

// initRightTable fills m_gridPanel and the four places, so it has to run before the grid is built
// on that panel.
void MakeUpScene::initGridAndAdapter() {
    initRightTable();
    buildItemGrid(m_gridPanel);
}

// A second call returns at once, so the panel is not added twice and its stored places are not
// overwritten.
void MakeUpScene::initRightTable() {
    if (m_gridPanel)
        return;
    m_gridPanel = tray_setup::addItemPanel(this, "MakeUpScene::initRightTable", m_panelShownPos,
                                           m_panelHiddenPos, m_gridShownPos, m_gridHiddenPos);
}

// Opens the panel only when a tool has been chosen for the grid and the page uses one. On pages 1,
// 6, 7, 9 and 10 the call is ignored, so callers need not check the page themselves.
void MakeUpScene::showGrid() {
    if (!m_toolPages || !m_gridView || !m_gridPanel || !m_gridTool)
        return;
    if (inList(m_toolPages->getCurPageIndex(), {1, 6, 7, 9, 10}))
        return;
    // The grid is filled through the virtual changeGridDataSuitble, so a derived scene can change
    // the filling without touching the slide.
    slideGridIn(m_gridPanel, gridPlaces(), true,
                [this](const std::string& key) { changeGridDataSuitble(key); });
}

// Has no page test, unlike showGrid, so the preview can call it on whichever page is open.
void MakeUpScene::hideGrid() {
    slideGridOut(m_gridPanel, gridPlaces());
}

MakeUpLayer::GridPlaces MakeUpScene::gridPlaces() const {
    return {m_panelShownPos, m_panelHiddenPos, m_gridShownPos, m_gridHiddenPos};
}

// ---- the shelf, the remover and the tray -------------------------------------------------------------

void MakeUpScene::initLeftTable() {
    m_removerTable = tray_setup::addRemoverShelf(this, SHELF_Z, "MakeUpScene::initLeftTable");
}

// The remover is mounted on the shelf and works on the model, so both are passed in. Its bones are
// not named here; setupRemoverForPage fills them in at each page change.
void MakeUpScene::initRemover() {
    tray_setup::RemoverLook look{
        "content/makeup/makeup_remover_d.png", "content/makeup/makeup_remover_cotton_d.png",
        "content/makeup/makeup_remover_cotton_s.png", Vec2(89, 90), Vec2(50.02f, 185.91f)};
    look.tag = "remover";
    m_removerTool = tray_setup::addRemover(m_removerTable, m_model, look, "MakeUpScene::initRemover");
}

// If the tool table gives no pages, m_toolPages stays null and neither the tray nor the hand
// prompt is set up; the methods that turn or read pages test for this.
void MakeUpScene::initToolPages() {
    engine::Sprite* table = tray_setup::addTrayTable(this, "MakeUpScene::initToolPages");
    m_toolPages = loadTools(TOOL_TABLE, TRAY_HEIGHT, TRAY_MARGIN);
    if (!m_toolPages)
        return;
    tray_setup::mountTray(table, m_toolPages);
    // Lowers the resting pictures of tools 1 to 5 on page 6 and turns their selected pictures
    // upside down. The offset starts from the default origin, not the current position: an origin
    // of (60, 80) gives (60, 30), however often it is applied.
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
    // Prepares the canvases of the first brow tool and the first tool of page 1 before either is
    // used. The target is set after clearing and before drawing, so that drawSelf works with it. A
    // missing tool, one with another kind of logic or one without a canvas is passed over.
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
    tray_setup::slideShelfIn(m_removerTable);
}

void MakeUpScene::hideRemoverTable() {
    // The shelf slides out to a point taken as it stands, not converted for the frame.
    tray_setup::slideShelfOut(m_removerTable, Vec2(0, tray_setup::SHELF_Y));
}

// The setting defaults to true, so the hand appears until removePrompt has stored false.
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
    // The tool's picture and the hand have different parents, so the middle goes through world
    // space. A picture of 80 by 120 starts from its local point (40, 60).
    const Vec2 world = normal->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    hand->setName(PROMPT_NAME);
    hand->setPosition(getUILayer()->convertToNodeSpace(world));
    addToUILayer(hand);
}

// The setting is written only when a hand is really on screen, so later page changes return early
// and cost no write.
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
        // Only the background and content layers are handed over for the capture; the bar is added
        // to the UI layer and is not among them.
        m_buttonBar->setCaptureLayers({getBgLayer(), getContentLayer()});
        m_buttonBar->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        m_buttonBar->setLogo(engine::Sprite::create("assets_ld/public/photos/photos_logo.png"));
        m_buttonBar->playUIAction("default", false);
        addToUILayer(m_buttonBar, 100, 100);
        // Opening the preview clears the shelf, the panel and the table out of the way; closing it
        // brings the table back up by the same distance. The item panel is not reopened here.
        m_buttonBar->setPreviewActionCallBack([this](bool opening) {
            engine::Node* table = getContentLayer()->getChildByName("tool_table");
            if (opening) {
                hideRemoverTable();
                hideGrid();
                if (table)
                    table->runAction(engine::MoveBy::create(0.25f, Vec2(0, -PREVIEW_DROP)));
                // Only the first opening pays. Hearts are a tenth of the coins earned, rounded up:
                // 25 coins give 2.5 and so 3 hearts, and 0 coins give 0. Dividing by 10.0f keeps
                // the fraction that the rounding needs.
                if (m_firstPreview && m_currency) {
                    m_currency->popCoinWithAction(GameHelper::getInstance()->randomI(1, 2));
                    m_currency->popHeartWithAction(
                        int(std::ceil(GameData::getInstance()->getModuleTotalCoin() / 10.0f)));
                }
                // Falls on the first opening even when there is no currency layer to pay into.
                m_firstPreview = false;
            } else {
                if (m_toolPages && !inList(m_toolPages->getCurPageIndex(), {1, 2, 10, 11, 12}))
                    showRemoverTable();
                if (table)
                    table->runAction(engine::MoveBy::create(0.25f, Vec2(0, PREVIEW_DROP)));
            }
        });
        tray_setup::showNextOrDone(m_buttonBar, false);
    }
    m_currency = VirtualCurrencyLayer::create();
    if (m_currency) {
        addToUILayer(m_currency, 101);
    }
}

void MakeUpScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_next" && m_toolPages) {
        const long page = m_toolPages->getCurPageIndex();
        // Pages run from 1 to 12: from page 11 the button scrolls to 12, and on page 12 the same
        // button finishes the scene.
        if (page < PAGE_COUNT)
            m_toolPages->scrollToPage(page + 1, true);
        else
            finish();
    } else if (name == "btn_map") {
        // Listening ends before the scene change is asked for, so that a late video report does
        // not act on a scene that is leaving.
        m_videoListening.stop();
        tray_flow::leaveForMap(MODEL_FILE, "clickMakeMap");
    }
}

void MakeUpScene::finish() {
    tray_flow::finishFanfare(this);
    m_videoListening.stop();
    // The callback holds this reference, so the scene stays alive until the reward step has
    // finished with it, even if it leaves the screen first.
    engine::RefPtr<MakeUpScene> self(this);
    tray_flow::rewardThenLeave(this, [self] {
        // The face is rendered while the model and its paint are still there; only then is the
        // armature's file data dropped and the next scene requested.
        GameData::getInstance()->setMakeUpSprite(self->saveMakeUpSprite(0, 0));
        engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
        SceneEnter::getInstance()->enterScene(SceneEnter::kDressUpScene, SceneEnter::kAdsDefault);
    });
}

// ---- pages -------------------------------------------------------------------------------------------

void MakeUpScene::pageChange(long page) {
    // The base handles the new page first. The tool saved from the page just left is then cleared,
    // before it is decided whether the new page may save one.
    MakeUpLayer::pageChange(page);
    ToolManager* manager = ToolManager::getInstance();
    manager->clearSavedTool();
    manager->setShouldSavedTool(!inList(page, {2, 6, 11, 12}));
    zoomModelForPage(page);
    tray_setup::showNextOrDone(m_buttonBar, page == PAGE_COUNT);
    // The remover gets its bones before the shelf slides in, so it already matches the page when
    // the player can reach it.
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
        // The move and the scaling run side by side for the same time. standBehindTable is given
        // the scale that is coming, because the model still has its old one when the place is
        // worked out.
        m_model->runAction(engine::Spawn::create(
            engine::MoveTo::create(
                0.25f,
                tray_setup::standBehindTable(
                    m_model,
                    gameFramework::CFVec2(screen.width / 2, screen.height - MODEL_DROP_SMALL, false, false),
                    MODEL_SCALE_SMALL)),
            engine::ScaleTo::create(0.25f, MODEL_SCALE_SMALL)));
    } else if (page < ZOOM_PAGE && std::fabs(scale - MODEL_SCALE_SMALL) < 0.001f) {
        // The way back aims at a drop of 750, not the 700 of the first stand, so the point passed
        // on lies 50 lower than the one in initModel.
        m_model->runAction(engine::Spawn::create(
            engine::MoveTo::create(
                0.25f,
                tray_setup::standBehindTable(
                    m_model,
                    gameFramework::CFVec2(screen.width / 2, screen.height - MODEL_DROP_BACK, false, false),
                    MODEL_SCALE)),
            engine::ScaleTo::create(0.25f, MODEL_SCALE)));
    }
}

// Pages count from 1 but the list from 0, so page 3 reads entry 2. The range test comes first
// because page 0 would turn into a huge index.
void MakeUpScene::setupRemoverForPage(long page) {
    auto* remover = m_removerTool ? dynamic_cast<Logic_11_Remover*>(m_removerTool->getLogic()) : nullptr;
    if (!remover || !m_toolPages || page < 1 || page > m_toolPages->getPageCount())
        return;
    // Both lists start afresh, so that nothing gathered for the previous page is carried into this
    // one.
    remover->boneNames.clear();
    remover->canvases.clear();
    // Children that are not tools and tools without a bone are skipped; two tools on one bone
    // enter its name twice.
    for (const auto& child : m_toolPages->getPages()[size_t(page - 1)]->getChildren()) {
        auto* tool = dynamic_cast<Tool*>(child);
        if (tool && !tool->getToolBean()->boneName.empty())
            remover->boneNames.push_back(tool->getToolBean()->boneName);
    }
    // Set at every page change, so the PAINT mode of the brow page does not carry over to pages
    // that need ERASE.
    remover->setPaintType(page == BROW_PAGE ? SmearNode::PAINT : SmearNode::ERASE);
}

// ---- life cycle --------------------------------------------------------------------------------------

void MakeUpScene::onEnter() {
    MakeUpLayer::onEnter();
    ZQAnalysis::getInstance()->beginEvent("MakeID");
    // The count starts at zero for each visit, because the first preview turns it into hearts;
    // onExit clears it again for the next module.
    GameData::getInstance()->setModuleTotalCoin(0);
}

void MakeUpScene::onEnterTransitionDidFinish() {
    // The flag falls only after the bar has played its entrance, so a repeated entry does not play
    // it again.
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
    m_videoListening.stop();
    removeLogicListener();
    GameData::getInstance()->setModuleTotalCoin(0);
    // The lead-in or another voice line may still be running when the player leaves, and it would
    // otherwise talk over the next scene.
    ZQAudioUtil::getInstance()->stopAllEffect();
    // Closes the event that onEnter began; both calls must use the same name.
    ZQAnalysis::getInstance()->endEvent("MakeID");
    MakeUpLayer::onExit();
}

// Goes straight to the map without the finish or its reward, and reports the key as taken.
bool MakeUpScene::onBackKeyDown() {
    tray_flow::backToMap(MODEL_FILE);
    return true;
}

// Called from both onExit and the destructor; once the pointer is reset, the second call returns
// at the first test. The dispatcher is told before the reset, while the listener is still held.
void MakeUpScene::removeLogicListener() {
    if (!m_logicDoneListener)
        return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_logicDoneListener.get());
    m_logicDoneListener.reset();
}
