// The splash and the launch: the splash's completion at 1.95 s, the saved first-run keys, and the
// background and foreground hooks.
#include "GameFramework/DefaultScene.h"
#include "GameFramework/GameCommon.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/teardown.h"
#include "engine/input/notification_center.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/chocolate/NailDecoSprite.h"
#include "tests/Classes/framework/framework_fixture.h"

#include <memory>

using framework_test::FrameworkTest;

namespace {

// Starts the game's application inside the test process and checks what a launch saves, resets and
// shows, along with the splash that comes first. Saved values are read back through the settings
// store, which the fixture points at a fresh file for every test. Values that should survive a run
// go through that store, while the rest live in singletons and static flags that a teardown has to
// clear. Tests that need an earlier state write their keys before launching.
engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

class SplashTest : public FrameworkTest {};

TEST_F(SplashTest, CompletionRunsWhenTheLogoHasFadedInAndHeld) {
    int calls = 0;
    engine::Scene* splash = DefaultScene::sceneWithDelegate([&] { ++calls; });
    engine::Director::getInstance()->replaceScene(splash);
    driver.step(); // the splash takes over
    // The total reaches 1.92 s here and 1.98 s after the next advance, which brackets the 1.95 s
    // mark. The callback doesn't replace the scene, so the splash can still be examined
    // afterwards, and another second must not complete it again.
    driver.advance(1.92f);
    EXPECT_EQ(calls, 0);
    driver.advance(0.06f);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(splash->findByName("splash_logo"), nullptr);
    EXPECT_EQ(splash->findByName("splash_logo")->getOpacity(), 255);
    driver.advance(1.0f);
    EXPECT_EQ(calls, 1);
}

class LaunchTest : public FrameworkTest {
protected:
    // An ASSERT that fails in here leaves only this helper, not the test that called it. For a
    // second launch the old application must be released first, since reset() would otherwise
    // create the new one while the old one still exists.
    void launch() {
        app.reset(createGameApplication());
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        driver.step();
    }
    // The scene goes before the application that started it, and the base then removes the scratch
    // folder. The director is therefore reset twice.
    void TearDown() override {
        engine::Director::getInstance()->reset();
        app.reset();
        FrameworkTest::TearDown();
    }
    std::unique_ptr<engine::Application> app;
};

// Three kinds of change are made in the first run: coins that are saved at once, hearts set in the
// store but not flushed, and state held only in memory. After the teardown only the coins may
// remain, so 30 more coins are expected with the hearts unchanged.
TEST_F(LaunchTest, ALaunchAfterTheEndOfARunFindsOnlyWhatWasSaved) {
    launch();
    TBXManager* items = TBXManager::getInstance();
    const size_t tableRows = items->getItemCollector().size();
    const int coins = items->getTotalCoin(), hearts = items->getTotalHeart();
    items->addCoin(30);                                        // saved at once
    settings().setIntegerForKey("data_key_heart", hearts + 5); // never flushed
    GameData::getInstance()->setPopDailyBounds(true);
    AirPortScene::isFirstPhotoClose = false;
    NailDecoSprite::isHasDecoSelect = true;

    engine::tearDown();
    app.reset();
    // The host's own set-up, made again as by a new process.
    engine::FileUtils::getInstance().setSearchPaths({scratch.string() + "/", assetPack() + "/"});
    launch();

    // The pointer from the first run must not be used after the teardown, so the manager is
    // fetched again.
    items = TBXManager::getInstance();
    EXPECT_EQ(items->getTotalCoin(), coins + 30);
    EXPECT_EQ(items->getTotalHeart(), hearts) << "a change that was never flushed outlived the run";
    EXPECT_EQ(items->getItemCollector().size(), tableRows);
    EXPECT_FALSE(GameData::getInstance()->getPopDailyBounds()) << "the run state is a new process's";
    EXPECT_TRUE(AirPortScene::isFirstPhotoClose);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    EXPECT_FALSE(settings().getBoolForKey("firstInstallApp", true));
}

TEST_F(LaunchTest, FirstLaunchMarksTheInstallAndShowsTheSplash) {
    // Read before the launch and compared exactly afterwards, which relies on the engine clock
    // standing still until the driver steps. The launch time is the same moment in whole seconds,
    // so 1234567 ms would give 1234.
    const int64_t launchedAt = engine::Clock::nowMilliseconds();
    launch();
    EXPECT_FALSE(settings().getBoolForKey("firstInstallApp", true));
    EXPECT_EQ(settings().getStringForKey("first install game time key", "0"), std::to_string(launchedAt));
    EXPECT_EQ(GameData::getInstance()->getLaunchTime(), long(launchedAt / 1000));
    engine::Scene* splash = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(splash->findByName("splash_logo"), nullptr);
    for (const char* path : {"ui/", "res/", "content/", "sounds/"})
        EXPECT_NE(std::find(engine::FileUtils::getInstance().getSearchPaths().begin(),
                            engine::FileUtils::getInstance().getSearchPaths().end(), path),
                  engine::FileUtils::getInstance().getSearchPaths().end())
            << path;

    // Two seconds take the splash past its completion, which is where the home key is written. The
    // default of false makes a key that was never stored fail.
    driver.advance(2.0f);
    EXPECT_TRUE(settings().getBoolForKey("firstInHome", false));
    // The home screen replaces the splash without a transition; while the game has none, the splash stays.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    if (running == splash) {
        EXPECT_TRUE(driver.logContains("no home screen"));
    }
}

// With the install flag already false, the launch must leave the stored time alone; writing it
// again would replace "1234".
TEST_F(LaunchTest, LaterLaunchesKeepTheInstallTime) {
    settings().setStringForKey("first install game time key", "1234");
    settings().setBoolForKey("firstInstallApp", false);
    launch();
    EXPECT_EQ(settings().getStringForKey("first install game time key", "0"), "1234");
}

TEST_F(LaunchTest, EveryLaunchLocksRewardedVideoItemsAgain) {
    // 2006 is unlocked by a rewarded video, 2001 is free.
    settings().setBoolForKey("2006", true);
    settings().setBoolForKey("2001", true);
    launch();
    // Each default is the opposite of the expected value, so a key that was missing altogether
    // would fail instead of passing by chance.
    EXPECT_FALSE(settings().getBoolForKey("2006", true));
    EXPECT_TRUE(settings().getBoolForKey("2001", false));
}

TEST_F(LaunchTest, ComingBackPostsTheRatingRewardOnlyAfterRating) {
    launch();
    int posted = 0;
    // The callback holds a reference to a local counter, so the observer has to be removed before
    // the test returns.
    engine::NotificationCenter::getInstance().addObserver(this, RatingRewardNotificationKey,
                                                          [&](engine::Ref*) { ++posted; });
    app->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(posted, 0);

    GameData::getInstance()->ratingReturn = true;
    // The flag alone decides whether the reward is posted: the first return, without it, posted
    // nothing. Posting clears it, so one rating can't be rewarded on every later return.
    app->applicationWillEnterForeground();
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(GameData::getInstance()->ratingReturn);
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

} // namespace
