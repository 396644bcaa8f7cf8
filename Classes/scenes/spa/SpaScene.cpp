// Set-up, pages, buttons and life cycle of the spa.
#include "scenes/spa/SpaScene.h"

#include "Component/controller/SceneEnter.h"
#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/ui/button.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/GotCSBLayer.h"

#include <cstdio>

using engine::Vec2;

namespace {
constexpr float MODEL_DROP = 80; // the model stands this far below the middle of the screen
constexpr float SLIDE_IN = 500;
constexpr float TRAY_HEIGHT = 250, TRAY_MARGIN = 10, TRAY_Y = 120;
constexpr int EYE_MASK_PAGE = 8;
constexpr float MASK_ON_TOOL_SCALE = 0.5f, MASK_ON_TOOL_RISE = 20;
constexpr const char* TP = "content/spa/tp";
constexpr const char* BTN_NEXT_PICTURE = "res/assets_ld/public/button/btn_next.png";
constexpr const char* BTN_DONE_PICTURE = "res/assets_ld/public/button/btn_done.png";
constexpr const char* LEAD_IN = "sounds/voice/spa_leadinline.mp3";
constexpr const char* MUSIC = "sounds/bgm/LATIN SUMMER.mp3";

std::string tp(const char* file) {
    char path[128];
    std::snprintf(path, sizeof path, "%s/%s", TP, file);
    return path;
}
} // namespace

engine::Scene* SpaScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SpaScene* layer = create())
        scene->addChild(layer);
    return scene;
}

SpaScene* SpaScene::create() {
    auto* layer = new SpaScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

SpaScene::SpaScene() = default;

SpaScene::~SpaScene() {
    stopListeningToVideos();
    removeAllChildren();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool SpaScene::init() {
    if (!initWithNoFile())
        return false;
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->preloadEffect("sounds/tool/hairdry_use_loop.mp3");
    audio->preloadEffect(LEAD_IN);
    ZQRewardManager::getInstance()->addDelegate(this);
    m_listeningToVideos = true;
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), 49);
    manager->setShouldSavedTool(true);
    setBackground("bg/bg_spa.jpg");
    initUi();
    initToolPages();
    initAnimation();
    return true;
}

// ---- the model ---------------------------------------------------------------------------------------

void SpaScene::initModel() {
    auto& store = engine::ArmatureDataManager::getInstance();
    store.removeArmatureFileInfo(MODEL_FILE);
    store.addArmatureFileInfo(MODEL_FILE);
    m_model = engine::Armature::create("make up vanto");
    if (!m_model) {
        engine::log("SpaScene::initModel: no armature \"make up vanto\" in %s", MODEL_FILE);
        return;
    }
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    m_modelStart = gameFramework::CFVec2(screen.width / 2, screen.height / 2 - MODEL_DROP, false, false);
    m_model->setScale(1);
    m_model->setPosition(m_modelStart);
    m_model->setVisible(false);
    m_model->runAction(engine::Sequence::create(engine::MoveBy::create(0.01f, Vec2(-SLIDE_IN, 0)),
                                                engine::Show::create(),
                                                engine::MoveTo::create(0.5f, m_modelStart)));
    addToContentLayer(m_model, -1);
    GameHelper::getInstance()->setBonesBlendFuncAlpha(m_model);
}

void SpaScene::replaceModel() {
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
    for (int n = 1; n <= 5; ++n) {
        char pimple[32], mark[32];
        std::snprintf(pimple, sizeof pimple, "pimple%d", n);
        std::snprintf(mark, sizeof mark, "acnemask_marks%d", n);
        changeBoneSkin(pimple, tp("pimple.png"));
        changeBoneSkin(mark, tp("pimple_marks.png"));
    }
}

void SpaScene::preHideModel() {
    for (const char* bone :
         {"facial_mask_1", "eye_mask1_1", "eye_mask1_2", "close_eye", "towel_on_hair", "spahair_1",
          "wet_hair_1", "dry_hair_1", "bubble_on_face", "conditioner_on_hair", "water1_1"})
        hideBone(bone);
}

// ---- the tray and the button bar ---------------------------------------------------------------------

void SpaScene::initToolPages() {
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    engine::Sprite* table = engine::Sprite::create("content/public/table.png");
    if (!table) {
        engine::log("SpaScene::initToolPages: no table picture");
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
    for (int i = 1; i <= 3; ++i) {
        Tool* plate = m_toolPages->getTool(EYE_MASK_PAGE, i);
        if (!plate)
            continue;
        for (const char* name : {"LeftEyeMask", "RightEyeMask"})
            if (engine::Node* mask = plate->getChildByName(name)) {
                mask->setScale(MASK_ON_TOOL_SCALE);
                mask->setPosition(mask->getPosition() + Vec2(0, MASK_ON_TOOL_RISE));
            }
    }
}

void SpaScene::initUi() {
    m_buttonBar = UIButtonLayer::create("res/btn_ui.csb", false);
    if (m_buttonBar) {
        m_buttonBar->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { uiClick(sender, type); });
        m_buttonBar->playUIAction("default", false);
        addToUILayer(m_buttonBar, 101);
    }
    m_currency = VirtualCurrencyLayer::create();
    if (m_currency)
        addToUILayer(m_currency, 100);
}

void SpaScene::renameBarButton(const std::string& from, const std::string& to, const char* picture) {
    if (!m_buttonBar)
        return;
    auto* button = findViewByName<engine::ui::Button>(m_buttonBar->getRootNode(), from);
    if (!button)
        return;
    button->loadTextures(picture, "", "", engine::ui::TextureResType::LOCAL);
    button->setName(to);
}

void SpaScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_next" && m_toolPages) {
        m_toolPages->scrollToPage(m_toolPages->getCurPageIndex() + 1, true); // beyond the last: nothing
    } else if (name == "btn_done") {
        finish();
    } else if (name == "btn_map") {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setBoolForKey("clickSpaMap", true);
        store.flush();
        engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
        SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    }
}

void SpaScene::finish() {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->stopAllEffect();
    audio->playEffect("sounds/ui/bt_common.mp3", false);
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("particle/finish_2.plist")) {
        particles->setPosition(Vec2(screen.width - 50, screen.height - 50));
        addToUILayer(particles, 101);
    }
    engine::RefPtr<SpaScene> self(this);
    GotCSBLayer::showGotCSBLayer(
        getParent() ? getParent() : this, kGiftTypeCoin, "res/assets_ld/public/gift/gift_star.png",
        GameHelper::getInstance()->randomI(5, 10), true, [self] {
            self->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f), engine::CallFunc::create([self] {
                    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
                    SceneEnter::getInstance()->enterScene(SceneEnter::kMakeUpScene, SceneEnter::kAdsDefault);
                })));
        });
}

// ---- pages -------------------------------------------------------------------------------------------

void SpaScene::pageChange(long page) {
    ToolManager::getInstance()->clearSavedTool();
    const long left = m_scenePage;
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
    m_scenePage = page;
    if (page == PAGE_COUNT)
        renameBarButton("btn_next", "btn_done", BTN_DONE_PICTURE);
    else
        renameBarButton("btn_done", "btn_next", BTN_NEXT_PICTURE);
    SpaLayer::pageChange(page);
}

void SpaScene::dryLook(bool fading) {
    for (const char* shown : {"dry_hair_1", "spahair_2"})
        fading ? fadeBoneSkinIn(shown, 0.3f) : showBone(shown);
    for (const char* hidden : {"towel_on_hair", "spahair_1", "wet_hair_1"})
        fading ? fadeBoneSkinOut(hidden, 0.5f) : hideBone(hidden);
}

void SpaScene::towelLook(bool fading) {
    for (const char* shown : {"towel_on_hair", "spahair_1"})
        fading ? fadeBoneSkinIn(shown, 0.3f) : showBone(shown);
    for (const char* hidden : {"wet_hair_1", "dry_hair_1", "spahair_2"})
        fading ? fadeBoneSkinOut(hidden, 0.5f) : hideBone(hidden);
}

void SpaScene::resetEyeMask() {
    fadeBoneSkinOut("eye_mask1_1", 0.5f);
    fadeBoneSkinOut("eye_mask1_2", 0.5f);
    if (m_eyeMaskOn) {
        m_eyeMaskOn = false;
        hideBone("close_eye");
    }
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
    GameData::getInstance()->setModuleTotalCoin(0);
}

void SpaScene::onEnterTransitionDidFinish() {
    if (m_firstEnter && m_buttonBar) {
        m_buttonBar->playEnterAction();
        m_firstEnter = false;
    }
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    audio->playEffect(LEAD_IN, false);
    audio->playBackGroundMusic(MUSIC);
}

void SpaScene::onExit() {
    stopListeningToVideos();
    ZQAudioUtil::getInstance()->stopAllEffect();
    GameData::getInstance()->setModuleTotalCoin(0);
    ZQAnalysis::getInstance()->endEvent("SpaID");
    SpaLayer::onExit();
}

bool SpaScene::onBackKeyDown() {
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(MODEL_FILE);
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
    ZQAdsManager::getInstance()->showFullAds("main");
    return true;
}

void SpaScene::stopListeningToVideos() {
    if (!m_listeningToVideos)
        return;
    ZQRewardManager::getInstance()->removeDelegate(this);
    m_listeningToVideos = false;
}
