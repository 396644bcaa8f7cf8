/*
 * Builds the title screen from a studio layout and routes its input. init loads the layout,
 * subscribes to the offer-wall reward notice, sets the two widget callbacks and then adds the
 * background, the title skeleton and the button states. onEnter starts the layout's timeline and
 * asks for a full-screen advertisement; the end of the transition starts the logo, the voice and
 * the music. Taps are told apart by widget name, and a reward notice opens a gift layer on this
 * screen. The sound switch itself is held by ZQAudioUtil, so the mute box only mirrors it.
 */
#include "scenes/home/HomeScene.h"

#include "Component/controller/SceneEnter.h"
#include "GameFramework/GameCommon.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQMGManager.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/notification_center.h"
#include "engine/io/settings_store.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "scenes/common/ButtonSparkle.h"
#include "scenes/economy/GotCSBLayer.h"

namespace {

constexpr const char* LAYOUT = "res/home.csb";
constexpr const char* BACKGROUND = "bg/home.png";
constexpr const char* TITLE_SKELETON = "animations/home/skeleton.json";
constexpr const char* TITLE_ATLAS = "animations/home/skeleton.atlas";
constexpr const char* TITLE_ANIMATION = "animation";
constexpr const char* GIFT_ICON = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* MUSIC = "sounds/bgm/Rumba Flamenco.mp3";
constexpr const char* TITLE_VOICE = "sounds/voice/title.mp3";
constexpr const char* SOUND_PLAY = "sounds/ui/bt_play.mp3";
constexpr const char* SOUND_POP = "sounds/ui/bt_pop.mp3";
constexpr const char* SOUND_COMMON = "sounds/ui/bt_common.mp3";
constexpr const char* FIRST_IN_HOME_KEY = "firstInHome";

/// The sparkle's round trip about the offer-wall button, in the button's own coordinates.

} // namespace

engine::Scene* HomeScene::createScene() {
    return engine::Scene::createWith(create());
}

HomeScene* HomeScene::create() {
    return engine::initAutoreleased(new HomeScene());
}

HomeScene::~HomeScene() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

// A layout that fails to load ends the set-up before any observer is registered or any child is
// added here.
bool HomeScene::init() {
    if (!initWithCSBFile(LAYOUT))
        return false;
    // The handler holds this as a plain pointer, so the registration must not outlive the screen;
    // onExit and the destructor both take it away.
    engine::NotificationCenter::getInstance().addObserver(
        this, IntegralWallRewardNotificationKey,
        [this](engine::Ref* object) { onIntegralWallReward(object); });
    _touchCallback = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        uiClick(sender, type);
    };
    _checkBoxCallback = [this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
        checkBoxClick(sender, type);
    };
    setBackground(BACKGROUND);
    initHomeSpine();
    initUi();
    addChild(NoBannerNode::create());
    return true;
}

void HomeScene::initHomeSpine() {
    // Without a skeleton the set-up still goes on: the screen has no title and getTitleSkeleton
    // returns null.
    _titleSkeleton = engine::SkeletonAnimation::createWithJsonFile(TITLE_SKELETON, TITLE_ATLAS, 1.0f);
    if (!_titleSkeleton)
        return;
    // Directly on the screen layer at z 0: above the background layer, below the layout's layers.
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // Half the frame is added to the visible origin: an origin of (0, 20) and a frame of 640 by
    // 960 give (320, 500).
    _titleSkeleton->setPosition(origin.x + gameFramework::SCREEN_SIZE.width / 2,
                                origin.y + gameFramework::SCREEN_SIZE.height / 2);
    addChild(_titleSkeleton, 0);
    // Track 0 is still empty at this point, so the queued animation does not wait for another one,
    // and it loops.
    _titleSkeleton->addAnimation(0, TITLE_ANIMATION, true, 0);
}

void HomeScene::initUi() {
    // A layout that did not load leaves the screen without these buttons; each step checks its widget.
    auto* game = findViewByName<engine::ui::Button>(getRootNode(), "btn_game");
    auto* freeGifts = findViewByName<engine::ui::Button>(getRootNode(), "btn_freegifts");
    if (freeGifts) {
        addCircuitSparkle(freeGifts);
        // The answer is taken once, during init; a later change on the platform's side does not
        // alter the button by itself.
        freeGifts->setVisible(ZQMGManager::getInstance()->hasIntegralWall());
    }
    if (game)
        game->setVisible(ZQMGManager::getInstance()->hasMoreGame());
    // The mute box opens showing the saved switch: selected while the sound is off.
    if (auto* mute = findViewByName<engine::ui::CheckBox>(getRootNode(), "e_btn_music"))
        mute->setSelected(!ZQAudioUtil::getInstance()->getAudioState());
}

void HomeScene::onEnter() {
    StudioLayer::onEnter();
    // Plays "default" once at every entry; on the first entry "logo_in" replaces it when the
    // transition has finished.
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play("default", false);
    ZQAdsManager::getInstance()->showFullAds("home");
}

void HomeScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (_firstEntry) {
        _firstEntry = false;
        // The logo enters once per screen object and then stays in a looping standby. The callback
        // clears itself first, because the looping animation would otherwise reach a last frame
        // each round and start itself again.
        if (engine::Timeline* timeline = getActionTimeLine()) {
            timeline->play("logo_in", false);
            timeline->setLastFrameCallFunc([timeline] {
                timeline->clearLastFrameCallFunc();
                timeline->play("logo_standby", true);
            });
        }
    }
    // The default is false, so the title is not spoken until true has been stored under this key.
    if (engine::SettingsStore::getInstance().getBoolForKey(FIRST_IN_HOME_KEY, false))
        ZQAudioUtil::getInstance()->playEffect(TITLE_VOICE, false);
    ZQAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
}

void HomeScene::onExit() {
    engine::NotificationCenter::getInstance().removeObserver(this, IntegralWallRewardNotificationKey);
    StudioLayer::onExit();
}

bool HomeScene::onBackKeyDown() {
    ZQSystemFunction().popAlertDialog("确认退出游戏吗？", "取消");
    return true;
}

// A touch sends several event types, and only ENDED counts as a tap. The cast also gives null for
// a null sender, which the same test turns away.
void HomeScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    const std::string& name = node->getName();
    if (name == "btn_play") {
        SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene, SceneEnter::kAdsDefault);
        ZQAudioUtil::getInstance()->playEffect(SOUND_PLAY, false);
        ZQAdsManager::getInstance()->showFullAds("main");
    } else if (name == "btn_forparents") {
        ZQSystemFunction().showPrivacy();
        ZQAudioUtil::getInstance()->playEffect(SOUND_POP, false);
    }
    // "btn_game" and "btn_freegifts" do nothing on this screen.
}

// The state must be read before switchAllAudioByVoice flips it. With the sound on it is true, so
// the box ends selected and the sound off; with the sound off it is false, and the box ends clear.
void HomeScene::checkBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType) {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    // Selected after the tap exactly when the sound has just been turned off.
    if (box && box->getName() == "e_btn_music")
        box->setSelected(audio->getAudioState());
    audio->playEffect(SOUND_COMMON, false);
    // Reached for whichever check box sent the event; only the marking above depends on the name.
    audio->switchAllAudioByVoice();
}

void HomeScene::onIntegralWallReward(engine::Ref*) {
    // The notice's own object is ignored; the amount is read from GameData at the moment the
    // notice arrives.
    GotCSBLayer::showGotCSBLayer(this, kGiftTypeCoin, GIFT_ICON,
                                 GameData::getInstance()->getIntegralWallRewardNumber(), false, [] {});
}
