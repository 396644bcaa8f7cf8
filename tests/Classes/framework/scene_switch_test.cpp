// The scene switch: what it counts, the loading layer over the running scene, and what happens while the
// requested screen cannot be made yet (the running scene stays, usable).
#include "Component/controller/LoadingLayer.h"
#include "Component/controller/SceneEnter.h"
#include "Component/controller/SceneManager.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/PopDialog.h"
#include "GameFramework/StudioLayer.h"
#include "engine/core/scheduler.h"
#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/io/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

#include "tests/Classes/framework/framework_fixture.h"
#include "tests/support/node_query.h"
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

using framework_test::FrameworkTest;

namespace {

// The switcher is one shared instance, so its counter and creators carry over from test to test
// unless the fixture resets them.
SceneEnter* switcher() {
    return SceneEnter::getInstance();
}

/// A scene type without a screen: 10 is none of the nine.
constexpr SceneEnter::SceneType NO_SCREEN = SceneEnter::SceneType(10);

class SceneSwitchTest : public FrameworkTest {
protected:
    // Starts the entry counter at 0 and keeps a copy of the creator map, so tests can rely on
    // exact counts and may change the map freely.
    void SetUp() override {
        FrameworkTest::SetUp();
        switcher()->setCounter(0);
        savedCreators = switcher()->getSceneCollector();
    }
    // Restores the creator map even when a test never changed it, which removes any NO_SCREEN
    // entry from the shared switcher.
    void TearDown() override {
        switcher()->setSceneCollector(savedCreators);
        FrameworkTest::TearDown();
    }
    /// Tells the switcher of NO_SCREEN, as if it were a scene, so that its switch runs the loading layer.
    void knowTypeWithoutScreen() {
        // Works on a copy, so savedCreators remains what TearDown() restores. The added creator
        // asks for type 10, for which no scene can be made; the switch therefore starts normally
        // and fails only when the scene is due.
        auto creators = savedCreators;
        creators[NO_SCREEN] = [] { return SceneEnter::createSceneByType(NO_SCREEN); };
        switcher()->setSceneCollector(creators);
    }
    std::map<SceneEnter::SceneType, SceneEnter::SceneCreator> savedCreators;

    // Looks only among the children of the fixture's scene and gives null when there is no loading
    // layer. Use it only while that scene is still running, since a completed switch replaces it.
    LoadingLayer* loadingLayer() const { return testing_support::firstChildOfType<LoadingLayer>(scene); }
};

// Four spa entries bring the counter to 4, where ads are due. Home, map and none leave it at 4,
// and the chocolate scene makes the fifth entry, where the rating request is due and ads are not.
TEST_F(SceneSwitchTest, OnlyEntriesIntoGameScenesCount) {
    for (int i = 0; i < 4; ++i)
        switcher()->enterScene(SceneEnter::kSpaScene);
    EXPECT_EQ(switcher()->getCounter(), 4);
    EXPECT_TRUE(switcher()->isShowAds());
    switcher()->enterScene(SceneEnter::kHomeScene);
    switcher()->enterScene(SceneEnter::kMapScene);
    switcher()->enterScene(SceneEnter::kSceneNone);
    EXPECT_EQ(switcher()->getCounter(), 4);
    switcher()->enterScene(SceneEnter::kChocolateMakeScene);
    EXPECT_TRUE(switcher()->isShowRateUs());
    EXPECT_FALSE(switcher()->isShowAds());
}

// Type 0 leaves the counter alone and type 10 raises it to 1, yet neither brings up a loading
// layer, because no creator is registered for them here. An unknown class name is only logged.
TEST_F(SceneSwitchTest, TypesWithoutACreatorCountButShowNothing) {
    switcher()->enterScene(SceneEnter::SceneType(0));
    EXPECT_EQ(loadingLayer(), nullptr);
    switcher()->enterScene(SceneEnter::SceneType(10));
    EXPECT_EQ(switcher()->getCounter(), 1);
    EXPECT_EQ(loadingLayer(), nullptr);
    EXPECT_FALSE(switcher()->getSceneByType(SceneEnter::SceneType(10)));
    EXPECT_TRUE(switcher()->getSceneByType(SceneEnter::kChocolateMakeScene));
    switcher()->enterScene("NoSuchScene");
    EXPECT_TRUE(driver.logContains("className must regist in constructor!"));
}

// A type the switcher knows but no screen answers for shows the path of a scene that cannot be made.
TEST_F(SceneSwitchTest, LoadingLayerShowsThenTheRunningSceneStaysWhenTheNewOneCannotBeMade) {
    knowTypeWithoutScreen();
    // Set to a non-empty function so that the last check can show that the switch cleared it.
    ZQAdsManager::getInstance()->loadedCallback = [](int) {};
    switcher()->enterScene(NO_SCREEN);
    driver.step();
    LoadingLayer* loading = loadingLayer();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(SceneManager::getInstance()->isInloading());
    ASSERT_NE(loading->getLayoutLayer(), nullptr);
    EXPECT_TRUE(loading->getLayoutLayer()->isVisible());
    engine::Timeline* timeline = loading->getLayoutLayer()->getActionTimeLine();
    ASSERT_NE(timeline, nullptr);
    driver.advance(1.0f);
    // One second is enough for "in" to end. The timeline's start frame then equals that of
    // "standby", which shows which animation is playing without depending on its current frame.
    EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimationInfo("standby")->startFrame)
        << "\"in\" led to \"standby\"";

    // 1.0 + 0.95 s plus the first step is still short of 2.0 s, and the next 0.1 s crosses it. The
    // two checks thus pin the switch to a narrow window.
    driver.advance(0.95f);
    EXPECT_NE(loadingLayer(), nullptr) << "not before 2.0 s";
    driver.advance(0.1f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    EXPECT_TRUE(driver.logContains("no screen for scene type 10"));
    // A failed switch must undo everything it began: the layer goes, the loading flag drops and
    // the ad callback is emptied, so the old scene can be used and a new switch can start.
    EXPECT_EQ(loadingLayer(), nullptr);
    EXPECT_FALSE(SceneManager::getInstance()->isInloading());
    EXPECT_FALSE(ZQAdsManager::getInstance()->loadedCallback);
}

// Checks both sides of the two-second mark, at 1.95 s and 2.05 s. Past it, either a new scene runs
// or the old one stays, and staying is accepted only with the log line for type 5 and no loading
// layer left.
TEST_F(SceneSwitchTest, TheNewSceneTakesOverTwoSecondsAfterTheRequestWithoutAFade) {
    switcher()->enterScene(SceneEnter::kDressUpScene);
    driver.advance(1.95f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    driver.advance(0.1f);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    if (running == scene) { // while the dressing room is not part of the game
        EXPECT_TRUE(driver.logContains("no screen for scene type 5"));
        EXPECT_EQ(loadingLayer(), nullptr);
    }
}

// The first visit makes the switcher note the home screen's pictures. The test then leaves,
// empties the cache and enters again, to see those notes used for loading ahead.
TEST_F(SceneSwitchTest, ASecondSwitchHasTheScreensPicturesLoadedWhileTheLoadingLayerShows) {
    engine::Director* director = engine::Director::getInstance();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    switcher()->enterScene(SceneEnter::kHomeScene);
    driver.advance(2.05f);
    ASSERT_NE(director->getRunningScene(), scene);
    const std::vector<std::string> noted = switcher()->getImageFiles(SceneEnter::kHomeScene);
    ASSERT_FALSE(noted.empty()) << "building the screen notes the pictures it uses";

    // Away from home, with every picture that nothing holds dropped.
    engine::Scene* away = engine::Scene::create();
    director->replaceScene(away);
    // The home scene has to be gone before the cache is cleaned, because textures it still holds
    // would not count as unused and would stay cached.
    driver.step(3);
    cache.removeUnusedTextures();
    // Counts how many of the noted files have a texture in the cache; each comparison adds 0 or 1.
    auto cached = [&] {
        size_t n = 0;
        for (const std::string& file : noted)
            n += cache.getTextureForKey(file) != nullptr;
        return n;
    };
    // At least one picture must really have been dropped, or the wait below would end at once and
    // prove nothing.
    ASSERT_LT(cached(), noted.size());

    switcher()->enterScene(SceneEnter::kHomeScene);
    driver.step();
    // The pictures decode on the cache's worker in real time, which makes the textures of the large ones
    // too; the others' are made on this thread, a frame's share at a time. Frames of no time pass
    // meanwhile, so the loading layer's clock stands.
    for (int i = 0; i < 1000 && cached() < noted.size(); ++i) {
        driver.step(1, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(cached(), noted.size()) << "loaded before the screen is built";
    EXPECT_EQ(director->getRunningScene(), away) << "still the loading layer's time";
    // Only now does the loading layer's time run, and 2.05 s takes it past the switch.
    driver.advance(2.05f);
    EXPECT_NE(director->getRunningScene(), away);
}

TEST_F(SceneSwitchTest, WhatAScreenLoadsAsItEntersIsLoadedBeforeItAndNotedForItsNextVisit) {
    // A first visit to the map asks its first-run question as the map enters, after it is built.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // The cache lookups and the noted lists use full paths as keys, so the short name has to be
    // resolved first.
    const std::string question =
        engine::FileUtils::getInstance().fullPathForFilename("res/assets_ld/popup/panel_question.png");
    ASSERT_FALSE(question.empty());
    switcher()->enterScene(SceneEnter::kMapScene);
    driver.step();
    // Decoded on the cache's worker in real time while the loading layer's clock stands.
    for (int i = 0; i < 1000 && !cache.getTextureForKey(question); ++i) {
        driver.step(1, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine::Texture2D* loaded = cache.getTextureForKey(question);
    ASSERT_NE(loaded, nullptr) << "the table lists it for a first visit";
    // The content version is remembered because finding a texture under the same key later would
    // not show whether it had been loaded a second time.
    const uint64_t version = loaded->getContentVersion();
    driver.advance(2.1f);
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), scene);
    engine::Texture2D* shown = cache.getTextureForKey(question);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentVersion(), version)
        << "the question shows the picture loaded for it, not one decoded again as the map entered";
    // The list must hold both kinds of picture: the question, loaded as the map enters, and the
    // background, loaded while the map is built.
    const std::vector<std::string> noted = switcher()->getImageFiles(SceneEnter::kMapScene);
    EXPECT_NE(std::find(noted.begin(), noted.end(), question), noted.end());
    const std::string map = engine::FileUtils::getInstance().fullPathForFilename("bg/map/0.png");
    EXPECT_NE(std::find(noted.begin(), noted.end(), map), noted.end()) << "and what building it loads";
}

TEST_F(SceneSwitchTest, EnteringTheHomeScreenClearsTheSplashMark) {
    engine::SettingsStore::getInstance().setBoolForKey("firstInHome", true);
    switcher()->enterScene(SceneEnter::kHomeScene);
    driver.advance(2.05f);
    // The default is true as well, so the check passes only if false was really stored; a missing
    // key would fail it.
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("firstInHome", true));
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition()) << "the switch has no transition";
}

// This layout has no timeline, so there is no "in" or "standby" to play. The layer must still
// leave by 2.05 s, which shows that the switch does not wait for an animation to end.
TEST_F(SceneSwitchTest, LoadingLayoutWithoutTimelineStillSwitchesOnTime) {
    write("res/loading.csb", R"({"format": "layout", "version": 1,
        "root": {"kind": "Node", "name": "plain", "size": [640, 960]}})");
    knowTypeWithoutScreen();
    switcher()->enterScene(NO_SCREEN);
    driver.step();
    ASSERT_NE(loadingLayer(), nullptr);
    EXPECT_EQ(loadingLayer()->getLayoutLayer()->getActionTimeLine(), nullptr);
    driver.advance(2.05f);
    EXPECT_EQ(loadingLayer(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
}

TEST_F(SceneSwitchTest, OpenPopUpDisappearsAtOnceWithoutAnswering) {
    write("res/dialog.csb", R"({"format": "layout", "version": 1,
        "root": {"kind": "Node", "name": "d", "size": [640, 960],
                 "children": [{"kind": "Node", "name": "rate_abs", "size": [100, 100]}]}})");
    // Both the yes and the no callback raise the same counter, so an answer of either kind would
    // be noticed.
    int answers = 0;
    PopDialog::showInNode(
        scene, "in", [&] { ++answers; }, nullptr, [&] { ++answers; }, "res/dialog.csb");
    ASSERT_NE(PopDialog::getOpenDialog(), nullptr);
    knowTypeWithoutScreen();
    switcher()->enterScene(NO_SCREEN);
    // Checked before any frame has run: enterScene() itself removes the dialog. The 2.5 s that
    // follow outlast both the dialog's close and the scene switch, so a late answer would show.
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);
    driver.advance(2.5f);
    EXPECT_EQ(answers, 0);
}

// getAdInstance() still returns the first layer 2.1 s after the request, when that layer has left
// the screen. The second request replaces it at once, without waiting for a frame.
TEST_F(SceneSwitchTest, NewestLoadingLayerIsKeptUntilTheNextOne) {
    switcher()->enterScene(SceneEnter::kChocolateMakeScene);
    LoadingLayerBase* first = LoadingLayerBase::getAdInstance();
    ASSERT_NE(first, nullptr);
    driver.advance(2.1f);
    EXPECT_EQ(LoadingLayerBase::getAdInstance(), first) << "kept after it left";
    switcher()->enterScene(SceneEnter::kChocolateMakeScene);
    EXPECT_NE(LoadingLayerBase::getAdInstance(), first);
    // Lets the second switch run to its end, so that no loading is still under way at tear-down.
    driver.advance(2.1f);
}

TEST_F(SceneSwitchTest, OnlyAFinishedRewardedVideoClosesTheRewardAsPaid) {
    std::vector<RewardAdsInfo> closed;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener("reward_callback", [&](engine::EventCustom* event) {
        // Copies the whole record, because the event only lends a pointer to it and the checks run
        // after the dispatch is over.
        closed.push_back(*static_cast<RewardAdsInfo*>(event->getUserData()));
    });
    LoadingLayerBase* layer = LoadingLayerBase::create();
    ASSERT_NE(layer, nullptr);
    layer->setRewardName("lipstick");
    layer->setRewardIdx(3);
    // Each event misses one of the two conditions: the first has code 5 but is an interstitial,
    // the second is a rewarded video but has code 4. Only a rewarded video with code 5 closes the
    // reward.
    const AdsEvent ignored[] = {{ADS_TYPE_INTERSTITIAL, 5, "v", 1, false},
                                {ADS_TYPE_REWARDED, 4, "v", 1, false}};
    for (const AdsEvent& event : ignored)
        layer->rewardAdsCallBack(event);
    EXPECT_TRUE(closed.empty());
    layer->rewardAdsCallBack({ADS_TYPE_REWARDED, 5, "video", 1, true});
    // The listener captures the local vector, so it is removed before the ASSERT below, which can
    // leave the function early.
    dispatcher->removeCustomEventListeners("reward_callback");
    ASSERT_EQ(closed.size(), 1u);
    // The name and the skipped flag come from the ad event, while the reward's name and index are
    // those set on the layer beforehand.
    EXPECT_EQ(closed[0].adName, "video");
    EXPECT_TRUE(closed[0].skipped);
    EXPECT_EQ(closed[0].code, SceneManager::kRewarded);
    EXPECT_EQ(closed[0].rewardName, "lipstick");
    EXPECT_EQ(closed[0].rewardIndex, 3);
}

} // namespace
