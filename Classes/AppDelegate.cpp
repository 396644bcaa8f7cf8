/*
 * Brings the game up, hands over from the splash to the home screen, and stops and restarts
 * animation as the app leaves and returns. The launch hook runs its steps in a fixed order,
 * because the item table must be loaded before items are locked again and the settings written
 * before the first scene runs. The splash scene receives enterHomeFromSplash as its completion
 * callback, so the home screen is built after the splash. What must survive a restart goes through
 * the settings store and is flushed at once; the screens' static flags are reset at teardown.
 */
#include "AppDelegate.h"

#include "Component/controller/SceneEnter.h"
#include "Component/helper/GameHelper.h"
#include "GameFramework/DefaultScene.h"
#include "GameFramework/GameCommon.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/teardown.h"
#include "engine/input/notification_center.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/chocolate/NailDecoSprite.h"
#include "scenes/map/RatingGuideLayer.h"

namespace {

constexpr const char* ITEM_TABLE = "configs/Kestro0047_TBX.csv";
constexpr const char* SEARCH_PATHS[] = {"ui/", "res/", "content/", "sounds/"};
constexpr const char* PRELOADED_EFFECTS[] = {"sounds/voice/title.mp3", "sounds/ui/bt_camera.mp3"};
constexpr const char* FIRST_INSTALL_KEY = "firstInstallApp";
// LoadingLayer.cpp writes the same key with its own copy of this string, so the two must stay
// equal. The splash path stores true and a loading-layer switch to home stores false, which lets a
// reader tell the two arrivals apart.
constexpr const char* FIRST_IN_HOME_KEY = "firstInHome";
constexpr const char* FIRST_INSTALL_TIME_KEY = "first install game time key";
/// The lock kind of items that a rewarded video unlocks for one launch.
constexpr int REWARDED_VIDEO_LOCK = 1;

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

/// The screens' flags that hold for one run of the process go back to their start values.
void resetRunFlags() {
    // Static members outlive the scenes, so a second run in the same process would otherwise start
    // with the values the last one left.
    AirPortScene::isFirstPhotoClose = true;
    RatingGuideLayer::resetRun();
    NailDecoSprite::isHasDecoSelect = false;
}

} // namespace

AppDelegate::~AppDelegate() = default;

engine::Application* AppDelegate::create() {
    return new AppDelegate();
}

engine::Size AppDelegate::initDesignSize() {
    return DesignResolutionSize;
}

bool AppDelegate::applicationDidFinishLaunching() {
    gameFramework::LaunchDelegate::applicationDidFinishLaunching();
    GameHelper::seedRandom(engine::Clock::randomSeed());
    engine::atTeardown(&resetRunFlags);
    // The host has made the GL view (the surface) before it calls the launch, as the phone's engine does.

    if (settings().getBoolForKey(FIRST_INSTALL_KEY, true)) {
        // A missing key reads as true, so the first launch gets here. From this point on, a reader
        // of the key sees false even during that first launch.
        settings().setBoolForKey(FIRST_INSTALL_KEY, false);
        settings().flush();
    }
    TBXManager::getInstance()->initConfig(ITEM_TABLE);
    for (const char* path : SEARCH_PATHS)
        engine::FileUtils::getInstance().addSearchPath(path);

    ZQAdsManager* ads = ZQAdsManager::getInstance();
    ads->setGamePrepared(true);
    ads->setDebugMode(true);
    ads->preload();
    // Locks the video-unlocked items again at each launch; this works on the item table, so it has
    // to follow initConfig.
    TBXManager::getInstance()->unPurchaseAll(REWARDED_VIDEO_LOCK);
    ads->showBannerAds();
    ads->setBannerVisibility(true);
    ZQRewardManager::getInstance();

    for (const char* effect : PRELOADED_EFFECTS)
        ZQAudioUtil::getInstance()->preloadEffect(effect);

    engine::Director::getInstance()->runWithScene(
        DefaultScene::sceneWithDelegate(&AppDelegate::enterHomeFromSplash));

    // "0" stands for "never stored": the first launch reads it and writes the current
    // milliseconds, and later launches find that value and keep it.
    if (settings().getStringForKey(FIRST_INSTALL_TIME_KEY, "0") == "0") {
        settings().setStringForKey(FIRST_INSTALL_TIME_KEY,
                                   GameHelper::getInstance()->currentTimeMillisString());
        settings().flush();
    }
    // The division comes before the cast, so the long has to hold seconds, not milliseconds:
    // 1700000000500 becomes 1700000000.
    GameData::getInstance()->setLaunchTime(long(GameHelper::getInstance()->currentTimeMillis() / 1000));
    return true;
}

void AppDelegate::enterHomeFromSplash() {
    // Stored before the home scene is built, so its construction already reads the new value.
    settings().setBoolForKey(FIRST_IN_HOME_KEY, true);
    settings().flush();
    engine::Scene* home = SceneEnter::createSceneByType(SceneEnter::kHomeScene);
    if (!home) {
        engine::log("AppDelegate::enterHomeFromSplash: no home screen; the splash stays");
        return;
    }
    engine::Director::getInstance()->replaceScene(home);
}

void AppDelegate::applicationDidEnterBackground() {
    gameFramework::LaunchDelegate::applicationDidEnterBackground();
    _enteredBackground = true;
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    gameFramework::LaunchDelegate::applicationWillEnterForeground();
    engine::Director::getInstance()->startAnimation();
    GameData* run = GameData::getInstance();
    // A one-shot flag: it is cleared after the post, so one return from rating gives one
    // notification, and a listener that looks at the flag still finds it set.
    if (run->ratingReturn) {
        engine::NotificationCenter::getInstance().postNotification(RatingRewardNotificationKey);
        run->ratingReturn = false;
    }
}

// Goes through the static member because the conversion to the privately inherited base is not
// accessible here. C linkage gives the host an unmangled name to call.
extern "C" engine::Application* createGameApplication() {
    return AppDelegate::create();
}
