// Set-up, pages, buttons and life cycle of the spa.
#include "scenes/spa/SpaScene.h"

#include "Component/controller/SceneEnter.h"
#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "scenes/common/TrayGameFlow.h"
#include "scenes/common/TraySetup.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cstdio>

using engine::Vec2;

namespace {
constexpr float MODEL_DROP = 80; // the model stands this far below the middle of the screen
constexpr float TRAY_HEIGHT = 250, TRAY_MARGIN = 10;
// Pages and tray places count from 1 here, so the three plates are getTool(8, 1) to getTool(8, 3),
// and the same number is compared with the page being left in pageChange.
constexpr int EYE_MASK_PAGE = 8;
constexpr float MASK_ON_TOOL_SCALE = 0.5f, MASK_ON_TOOL_RISE = 20;
constexpr const char* TP = "content/spa/tp";
constexpr const char* LEAD_IN = "sounds/voice/spa_leadinline.mp3";
constexpr const char* MUSIC = "sounds/bgm/LATIN SUMMER.mp3";

// Joins the skin folder and a file name, so "body.png" becomes "content/spa/tp/body.png". snprintf
// cuts a path beyond 127 characters instead of overrunning the buffer.
std::string tp(const char* file) {
    char path[128];
    std::snprintf(path, sizeof path, "%s/%s", TP, file);
    return path;
}
} // namespace

engine::Scene* SpaScene::createScene() {
    return engine::Scene::createWith(create());
}

SpaScene* SpaScene::create() {
    return engine::initAutoreleased(new SpaScene());
}

SpaScene::SpaScene() = default;

// A scene that was built but not entered still listens from init, so listening is stopped here as
// well as in onExit. The children go before the texture purge because a texture that a sprite
// still holds does not count as unused.
SpaScene::~SpaScene() {
    m_videoListening.stop();
    removeAllChildren();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool SpaScene::init() {
    // Leaving here comes before listening starts, so a failed base set-up has nothing to undo.
    if (!initWithNoFile())
        return false;
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->preloadEffect("sounds/tool/hairdry_use_loop.mp3");
    audio->preloadEffect(LEAD_IN);
    preloadVoices();
    m_videoListening.start(this);
    tray_flow::prepareToolManager(getContentLayer());
    setBackground("bg/bg_spa.jpg");
    initUi();
    initToolPages();
    initAnimation();
    return true;
}

// ---- the model ---------------------------------------------------------------------------------------

void SpaScene::initModel() {
    m_model = tray_setup::loadModel(MODEL_FILE, "make up vanto", "SpaScene::initModel");
    // Without a model the spa still opens: m_model stays null, and the code that animates bones or
    // places effects by the model tests for that.
    if (!m_model)
        return;
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    m_model->setScale(1);
    // The resting place is half the screen's width across and 80 below half its height. It has to
    // be known before slideModelIn, which takes it as an argument.
    m_modelStart = tray_setup::standBehindTable(
        m_model, gameFramework::CFVec2(screen.width / 2, screen.height / 2 - MODEL_DROP, false, false), 1);
    tray_setup::slideModelIn(m_model, m_modelStart);
    tray_setup::addModel(this, m_model, -1);
}

void SpaScene::replaceModel() {
    // Pairs a bone with its picture file. Bones may share one file, as both brows and both eye
    // masks do.
    const std::pair<const char*, const char*> skins[] = {
        {"body", "body.png"},
        {"brow1", "brow.png"},
        {"brow2", "brow.png"},
        {"h_brow", "h_brow.png"},
        {"facial_dullness", "facial_dullness.png"},
        {"h_eye", "h_eye.png"},
        {"h_white_eye", "h_white_eye.png"},
        {"facial_mask_1", "facial_mask.png"},
        {"dark_circles", "dark_circles.png"},
        {"que ban", "que ban.png"},
        {"close_eye", "close_eye.png"},
        {"bubble_on_face", "bubble_on_face.png"},
        {"conditioner_on_hair", "conditioner_on_hair.png"},
        {"wet_hair_1", "wet_hair_1.png"},
        {"dry_hair_1", "dry_hair_1.png"},
        {"mess_hair_1", "mess_hair_1.png"},
        {"spahair_2", "hair_2.png"},
        {"spahair_1", "hair_1.png"},
        {"towel_on_hair", "towel_on_hair.png"},
        {"water1_1", "water1.png"},
        {"eye_mask1_1", "eye_mask1.png"},
        {"eye_mask1_2", "eye_mask1.png"},
    };
    for (const auto& [bone, picture] : skins)
        changeBoneSkin(bone, tp(picture));
    // Fills pimple1 to pimple5 and acnemask_marks1 to acnemask_marks5 from two shared pictures.
    // The longest name has 15 characters, well within the buffers.
    for (int n = 1; n <= 5; ++n) {
        char pimple[32], mark[32];
        std::snprintf(pimple, sizeof pimple, "pimple%d", n);
        std::snprintf(mark, sizeof mark, "acnemask_marks%d", n);
        changeBoneSkin(pimple, tp("pimple.png"));
        changeBoneSkin(mark, tp("pimple_marks.png"));
    }
}

void SpaScene::preHideModel() {
    // Hides what the tools reveal later. mess_hair_1 and spahair_2 are left out of the list, and
    // wet_hair_1 must start hidden because toolMove swaps in the wet hair just while it is not
    // showing.
    for (const char* bone :
         {"facial_mask_1", "eye_mask1_1", "eye_mask1_2", "close_eye", "towel_on_hair", "spahair_1",
          "wet_hair_1", "dry_hair_1", "bubble_on_face", "conditioner_on_hair", "water1_1"})
        hideBone(bone);
}

// ---- the tray and the button bar ---------------------------------------------------------------------

void SpaScene::initToolPages() {
    engine::Sprite* table = tray_setup::addTrayTable(this, "SpaScene::initToolPages");
    m_toolPages = loadTools(TOOL_TABLE, TRAY_HEIGHT, TRAY_MARGIN);
    if (!m_toolPages)
        return;
    tray_setup::mountTray(table, m_toolPages);
    // A plate may be missing from the tool table, and a plate may lack either mask child; both
    // cases are passed over.
    for (int i = 1; i <= 3; ++i) {
        Tool* plate = m_toolPages->getTool(EYE_MASK_PAGE, i);
        if (!plate)
            continue;
        for (const char* name : {"LeftEyeMask", "RightEyeMask"})
            if (engine::Node* mask = plate->getChildByName(name)) {
                mask->setScale(MASK_ON_TOOL_SCALE);
                // The rise is added to the present position, so this may run once per mask: a
                // second pass would lift it by 40 in all.
                mask->setPosition(mask->getPosition() + Vec2(0, MASK_ON_TOOL_RISE));
            }
    }
}

void SpaScene::initUi() {
    m_buttonBar = UIButtonLayer::create("res/btn_ui.csb", false);
    if (m_buttonBar) {
        // The delegate keeps a bare pointer to the scene, so the bar must not outlive it.
        m_buttonBar->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        m_buttonBar->playUIAction("default", false);
        addToUILayer(m_buttonBar, 101);
    }
    m_currency = VirtualCurrencyLayer::create();
    if (m_currency)
        addToUILayer(m_currency, 100);
}

void SpaScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Acting on ENDED alone gives one action per press; the begin and move events of the same
    // touch are dropped.
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_next" && m_toolPages) {
        m_toolPages->scrollToPage(m_toolPages->getCurPageIndex() + 1, true); // beyond the last: nothing
    } else if (name == "btn_done") {
        finish();
    } else if (name == "btn_map") {
        tray_flow::leaveForMap(MODEL_FILE, "clickSpaMap");
    }
}

void SpaScene::finish() {
    tray_flow::finishFanfare(this);
    // The callback captures nothing, so it does not depend on this scene when it runs. The model's
    // armature data is dropped before the make-up scene is entered.
    tray_flow::rewardThenLeave(this, [] {
        engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
        SceneEnter::getInstance()->enterScene(SceneEnter::kMakeUpScene, SceneEnter::kAdsDefault);
    });
}

// ---- pages -------------------------------------------------------------------------------------------

void SpaScene::pageChange(long page) {
    ToolManager::getInstance()->clearSavedTool();
    // m_scenePage still holds the old page here; the choice below needs both ends of the move.
    const long left = m_scenePage;
    // The first match wins. Going from 8 to 7, or arriving at 9 or 10, takes the masks off; 3 to 4
    // puts the towel on, 3 to 2 dries the hair, and 1 to 2 wets hair that is still messy.
    if ((left == EYE_MASK_PAGE && page != EYE_MASK_PAGE) || page > EYE_MASK_PAGE)
        resetEyeMask();
    else if (left == 3 && page > 3)
        towelLook(true);
    else if (left == 3 && page < 3)
        dryLook(true);
    else if (left == 1 && page != 1 && isBoneShow("mess_hair_1")) {
        fadeBoneSkinIn("wet_hair_1", 0.3f);
        fadeBoneSkinOut("mess_hair_1", 0.5f);
    }
    // Stored before the base layer hears of the change, since toolBegin and toolEnd compare this
    // value with page 8.
    m_scenePage = page;
    tray_setup::showNextOrDone(m_buttonBar, page == PAGE_COUNT);
    SpaLayer::pageChange(page);
}

void SpaScene::dryLook(bool fading) {
    // When fading, the new hair is full after 0.3 while the old needs 0.5, so the head is not left
    // bare between them. Without fading the swap is immediate, as toolEnd wants after the drier.
    for (const char* shown : {"dry_hair_1", "spahair_2"})
        fading ? fadeBoneSkinIn(shown, 0.3f) : showBone(shown);
    for (const char* hidden : {"towel_on_hair", "spahair_1", "wet_hair_1"})
        fading ? fadeBoneSkinOut(hidden, 0.5f) : hideBone(hidden);
}

void SpaScene::towelLook(bool fading) {
    // The counterpart of dryLook, with the same overlap of fades; towel_on_hair and spahair_1 are
    // shown together.
    for (const char* shown : {"towel_on_hair", "spahair_1"})
        fading ? fadeBoneSkinIn(shown, 0.3f) : showBone(shown);
    for (const char* hidden : {"wet_hair_1", "dry_hair_1", "spahair_2"})
        fading ? fadeBoneSkinOut(hidden, 0.5f) : hideBone(hidden);
}

void SpaScene::resetEyeMask() {
    fadeBoneSkinOut("eye_mask1_1", 0.5f);
    fadeBoneSkinOut("eye_mask1_2", 0.5f);
    // Clearing the flag with the closed eyes lets eyeMaskDone treat the next mask as the first one
    // again.
    if (m_eyeMaskOn) {
        m_eyeMaskOn = false;
        hideBone("close_eye");
    }
    // The masks on the plates are made opaque and visible again, ready for another use. The loop
    // condition also covers a tray that did not load.
    for (int i = 1; m_toolPages && i <= 3; ++i) {
        Tool* plate = m_toolPages->getTool(EYE_MASK_PAGE, i);
        if (!plate)
            continue;
        for (const char* name : {"LeftEyeMask", "RightEyeMask"})
            if (engine::Node* mask = plate->getChildByName(name)) {
                mask->setOpacity(255);
                mask->setVisible(true);
            }
    }
}

// ---- life cycle --------------------------------------------------------------------------------------

void SpaScene::onEnter() {
    SpaLayer::onEnter();
    ZQAudioUtil::getInstance()->preloadEffect(LEAD_IN);
    ZQAnalysis::getInstance()->beginEvent("SpaID");
    // The coin total restarts on entry and again on exit, so the hearts of the final reward, one
    // per ten coins rounded up, are reckoned from this visit: 12 coins give 2.
    GameData::getInstance()->setModuleTotalCoin(0);
}

void SpaScene::onEnterTransitionDidFinish() {
    // The flag keeps the bar's entrance from playing again if the scene is entered a second time;
    // the voice and music below do start again.
    if (m_firstEnter && m_buttonBar) {
        m_buttonBar->playEnterAction();
        m_firstEnter = false;
    }
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->playEffect(LEAD_IN, false);
    audio->playBackGroundMusic(MUSIC);
}

void SpaScene::onExit() {
    // Listening ends first, so a video answered after the scene has left unlocks nothing here. The
    // base layer's exit comes last, mirroring onEnter.
    m_videoListening.stop();
    ZQAudioUtil::getInstance()->stopAllEffect();
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAnalysis::getInstance()->endEvent("SpaID");
    SpaLayer::onExit();
}

bool SpaScene::onBackKeyDown() {
    tray_flow::backToMap(MODEL_FILE);
    return true;
}
