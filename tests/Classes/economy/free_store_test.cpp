// The free store: offers counted by watched videos, the day window with its limit, the pause after every
// second video, and the rewards.
#include "economy_fixture.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "depends/component/data/AdsRewardDataManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/io/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "scenes/economy/AdsRewardLayer.h"

#include <cmath>

namespace economy_test {
namespace {

// The fixture helpers below have a layer parameter that is also called store; inside them the name
// means that layer and not this function.
engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

// Sends the reward event through the ads manager to its delegates, so a test can finish a video
// without one being played.
void adRewarded(bool skipped) {
    ZQAdsManager::getInstance()->dispatchDelegateEvent(&KSAdsDelegate::onAdsRewarded, 3571, std::string("v"),
                                                       1, skipped);
}

// Drives the real layer by taps and ad events, and reads the result from its nodes, the saved
// settings and the data manager.
class FreeStoreTest : public SceneFixture {
protected:
    // The ads manager and the offer data are singletons that outlive a test. Delegates are dropped
    // before the scene goes, and the regular table is loaded again because one test replaces it by
    // a file in its private folder.
    void TearDown() override {
        ZQAdsManager::getInstance()->clearDelegates();
        AdsRewardDataManager::getInstance()->reloadTable("configs/AdsRewardConfig.csv");
        SceneFixture::TearDown();
    }
    // Opens the store without naming a parent and expects to find exactly one layer in the running
    // scene. An earlier store must therefore be closed before this is called again.
    AdsRewardLayer* open() {
        AdsRewardLayer::show(nullptr);
        driver->advance(0.5f);
        auto layers = all<AdsRewardLayer>();
        EXPECT_EQ(layers.size(), size_t(1));
        return layers.empty() ? nullptr : layers.front();
    }
    // The offers contain nodes of the same names, such as "btn_watch" and "grade", so lookups
    // start at the node of one offer and not at the scene.
    engine::Node* offer(AdsRewardLayer* store, const std::string& name) {
        return GameHelper::getInstance()->findViewByName<engine::Node>(store->getRootNode(), name);
    }
    engine::ui::Widget* button(AdsRewardLayer* store, const std::string& offerName, const char* name) {
        return GameHelper::getInstance()->findViewByName<engine::ui::Widget>(offer(store, offerName), name);
    }
    std::string textIn(engine::Node* root, const char* name) {
        auto* text = GameHelper::getInstance()->findViewByName<engine::ui::Text>(root, name);
        return text ? text->getString() : "<none>";
    }
    // The tap makes the offer wait for a video and the event then counts it; an event without a
    // tap before it counts for nothing. The watch button must be enabled, so a running pause has
    // to be passed first.
    void watch(AdsRewardLayer* store, const std::string& offerName) {
        tapNode(button(store, offerName, "btn_watch"));
        adRewarded(false);
        driver->step();
    }
    // Moves the clock in one jump, then runs a little over a second of frames so that the open
    // layer takes in the new time.
    void passSeconds(int64_t seconds) {
        engine::Clock::advanceMilliseconds(seconds * 1000);
        driver->advance(1.1f);
    }
    bool countdownShown(AdsRewardLayer* store) {
        return GameHelper::getInstance()
            ->findViewByName<engine::Node>(store->getRootNode(), "Panel_2")
            ->isVisible();
    }
};

TEST_F(FreeStoreTest, FirstOpeningStartsAWindowWithEveryVideoOffered) {
    AdsRewardLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    screenshot("free_store");
    // The start of the window is saved as text in whole seconds, here "1800014400".
    EXPECT_EQ(store().getStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", ""), std::to_string(START_MS / 1000));
    EXPECT_FALSE(countdownShown(layer));
    for (const char* name : {"makeup", "dress"}) {
        EXPECT_TRUE(button(layer, name, "btn_watch")->isVisible()) << name;
        EXPECT_TRUE(button(layer, name, "btn_watch")->isEnabled()) << name;
        EXPECT_FALSE(button(layer, name, "btn_get")->isVisible()) << name;
    }
    EXPECT_EQ(textIn(offer(layer, "dress"), "grade"), "0/3");
}

TEST_F(FreeStoreTest, EverySecondVideoPausesTheStoreForFiveMinutes) {
    AdsRewardLayer* layer = open();
    watch(layer, "dress");
    EXPECT_EQ(textIn(offer(layer, "dress"), "grade"), "1/3");
    EXPECT_TRUE(button(layer, "dress", "btn_watch")->isEnabled()); // an odd count starts no pause
    adRewarded(false);                                             // nothing pending: not counted
    adRewarded(true);
    EXPECT_EQ(AdsRewardDataManager::getInstance()->getItemCurrentCount("dress"), 1);

    tapNode(button(layer, "dress", "btn_watch"));
    // This event does not count, yet it leaves the tapped offer waiting: the next event, with
    // 3569, is counted without a new tap.
    ZQAdsManager::getInstance()->dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3568);
    EXPECT_EQ(AdsRewardDataManager::getInstance()->getItemCurrentCount("dress"), 1);
    ZQAdsManager::getInstance()->dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked,
                                                       3569); // counts as a video
    driver->step();
    EXPECT_EQ(AdsRewardDataManager::getInstance()->getItemCurrentCount("dress"), 2);
    // The pause holds for the whole store, so the make-up button is disabled as well although its
    // own offer was not touched.
    EXPECT_FALSE(button(layer, "dress", "btn_watch")->isEnabled());
    EXPECT_FALSE(button(layer, "makeup", "btn_watch")->isEnabled());
    // 55 of the 300 seconds are over. About 245 remain, which is 4 whole minutes; the second wait
    // of 245 seconds uses them up.
    passSeconds(55);
    EXPECT_TRUE(countdownShown(layer));
    EXPECT_EQ(textIn(layer->getRootNode(), "time"), "0");
    EXPECT_EQ(textIn(layer->getRootNode(), "minute"), "4");
    screenshot("free_store_pause");
    passSeconds(245);
    EXPECT_FALSE(countdownShown(layer));
    EXPECT_TRUE(button(layer, "dress", "btn_watch")->isEnabled());
}

TEST_F(FreeStoreTest, AReachedTargetGivesTheDrawnItemAndStartsAgain) {
    TBXManager* items = TBXManager::getInstance();
    AdsRewardLayer* layer = open();
    const std::string drawn = AdsRewardDataManager::getInstance()->getRewardProductID("makeup");
    ASSERT_EQ(drawn, "2008"); // the one make-up gift item
    // Two videos complete the make-up offer. The second also begins a pause, but the reward can be
    // collected during it: the get button is tapped without waiting.
    watch(layer, "makeup");
    passSeconds(1);
    watch(layer, "makeup");
    EXPECT_TRUE(button(layer, "makeup", "btn_get")->isVisible());
    EXPECT_FALSE(button(layer, "makeup", "btn_watch")->isVisible());
    tapNode(button(layer, "makeup", "btn_get"));
    EXPECT_TRUE(items->findCSVItem(drawn)->isPurchase());
    EXPECT_EQ(AdsRewardDataManager::getInstance()->getItemCurrentCount("makeup"), 0);
    // An amount of 1 together with a visible icon marks an item card. The coin total of 0 shows
    // that no coins come with the item.
    EXPECT_EQ(textIn(find("get"), "quantity"), "1");
    EXPECT_TRUE(find("dress_icon")->isVisible());
    EXPECT_EQ(items->getTotalCoin(), 0);
}

TEST_F(FreeStoreTest, AGiftOwnedByNowIsNotHandedOutAgainTheOfferPaysCoins) {
    TBXManager* items = TBXManager::getInstance();
    AdsRewardLayer* layer = open();
    ASSERT_EQ(AdsRewardDataManager::getInstance()->getRewardProductID("makeup"), "2008");
    // One full round of the offer. The 301 seconds take the clock past the 300-second pause, so
    // the next round can start at once. Three rounds make 6 videos, far below the limit of the day
    // window.
    auto completeCycle = [&] {
        watch(layer, "makeup");
        passSeconds(1);
        watch(layer, "makeup");
        passSeconds(301); // the pause after every second video
    };
    // Reads the card right after the tap and runs the 2.5 seconds afterwards, so the coin total
    // may be checked as soon as this returns. An item gives {"1", true}, coins give {"10", false}.
    auto collect = [&] {
        tapNode(button(layer, "makeup", "btn_get"));
        engine::Node* card = find("get");
        const std::string amount = textIn(card, "quantity");
        const bool showsItem = find("dress_icon")->isVisible();
        driver->advance(2.5f); // the card and any coins arrive
        return std::make_pair(amount, showsItem);
    };

    // The only make-up gift is collected: the next cycle has no item left to give.
    completeCycle();
    EXPECT_EQ(collect(), std::make_pair(std::string("1"), true));
    EXPECT_TRUE(items->findCSVItem("2008")->isPurchase());
    completeCycle();
    EXPECT_EQ(collect(), std::make_pair(std::string("10"), false));
    EXPECT_EQ(items->getTotalCoin(), 10);

    // A drawn gift unlocked elsewhere before its target is reached is not given as if it were new.
    items->findCSVItem("2008")->unPurchase();
    ASSERT_EQ(AdsRewardDataManager::getInstance()->getRewardProductID("makeup"), "2008");
    items->purchase("2008");
    completeCycle();
    EXPECT_EQ(collect(), std::make_pair(std::string("10"), false));
    EXPECT_EQ(items->getTotalCoin(), 20);
}

TEST_F(FreeStoreTest, APauseSavedInTheFutureLastsNoLongerThanAPause) {
    // The clock was set back ten days after the last pause began.
    const int64_t now = START_MS / 1000;
    // The window began 1000 seconds ago and is still open, and a count of 2 is even, so the pause
    // applies. Taken literally, the saved time would block the store for ten days and five
    // minutes; 300 seconds is the most allowed.
    store().setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", std::to_string(now - 1000));
    store().setIntegerForKey("CLICK_ADS_COUNT_KEY", 2);
    store().setStringForKey("LAST_CLICK_ADS_TIME_KEY", std::to_string(now + 10 * 86'400));
    AdsRewardLayer* layer = open();
    EXPECT_FALSE(button(layer, "dress", "btn_watch")->isEnabled());
    passSeconds(1);
    EXPECT_EQ(textIn(layer->getRootNode(), "time"), "0");
    EXPECT_EQ(textIn(layer->getRootNode(), "minute"), "4");
    passSeconds(300);
    EXPECT_TRUE(button(layer, "dress", "btn_watch")->isEnabled());
    EXPECT_FALSE(countdownShown(layer));

    // The store's button judges the same way.
    store().setStringForKey("LAST_CLICK_ADS_TIME_KEY", std::to_string(now + 10 * 86'400));
    EXPECT_FALSE(AdsRewardLayer::isRewardAdsReady()); // the pause starts now
    engine::Clock::advanceMilliseconds(301'000);
    EXPECT_TRUE(AdsRewardLayer::isRewardAdsReady());
}

TEST_F(FreeStoreTest, WithoutAnItemToNameTheRewardIsTenCoins) {
    // The first row is the header and rows end in a carriage return. The make-up row has mode 77,
    // which yields no item here, and a target of 0.
    AdsRewardDataManager::getInstance()->reloadTable(
        writeFile("offers.csv", "name,description,mode,target\rmakeup,x,77,0\rdress,y,3,3\r"));
    AdsRewardLayer* layer = open();
    auto* bar = GameHelper::getInstance()->findViewByName<engine::ui::LoadingBar>(offer(layer, "makeup"),
                                                                                  "LoadingBar_1");
    // Dividing a count of 0 by a target of 0 would give a value that is not a number; the bar has
    // to show 100 percent instead.
    EXPECT_TRUE(std::isfinite(bar->getPercent()));
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
    EXPECT_TRUE(button(layer, "makeup", "btn_get")->isVisible()); // a target of 0 is complete at once
    tapNode(button(layer, "makeup", "btn_get"));
    driver->advance(1.2f);
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), 10);
    EXPECT_EQ(textIn(find("get"), "quantity"), "10");
}

TEST_F(FreeStoreTest, TheTwentyFirstVideoEndsTheWindowUntilADayHasPassed) {
    const int64_t now = START_MS / 1000;
    // Twenty videos are counted in a window that is still open. The count is even, but the last
    // video was 1000 seconds ago, longer than the 300-second pause, so one more can be watched.
    store().setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", std::to_string(now - 1000));
    store().setIntegerForKey("CLICK_ADS_COUNT_KEY", 20);
    store().setStringForKey("LAST_CLICK_ADS_TIME_KEY", std::to_string(now - 1000));
    AdsRewardLayer* layer = open();
    EXPECT_TRUE(button(layer, "dress", "btn_watch")->isEnabled());
    watch(layer, "dress"); // the 21st
    EXPECT_EQ(store().getIntegerForKey("CLICK_ADS_COUNT_KEY", 0), 21);
    passSeconds(1);
    // 21 is odd and starts no five-minute pause, so the disabled button comes from the limit of
    // the window.
    EXPECT_FALSE(button(layer, "dress", "btn_watch")->isEnabled());
    EXPECT_EQ(textIn(layer->getRootNode(), "time"), "24");
    EXPECT_FALSE(AdsRewardLayer::isRewardAdsReady());

    layer->onBackKeyDown();
    // The layer needs these frames to leave the scene, since open() accepts exactly one. Its
    // pointer is not used again until it is replaced below.
    driver->advance(1.0f);
    EXPECT_TRUE(all<AdsRewardLayer>().empty());
    engine::Clock::advanceMilliseconds(86'400'000);
    layer = open();
    // The default of -1 tells a stored 0 from a missing key, so this proves that the count was
    // reset and saved.
    EXPECT_EQ(store().getIntegerForKey("CLICK_ADS_COUNT_KEY", -1), 0);
    EXPECT_TRUE(button(layer, "dress", "btn_watch")->isEnabled());
}

TEST_F(FreeStoreTest, ReadinessAsksTheAdsOnlyWhenThePauseHasJustRunOut) {
    const int64_t now = START_MS / 1000;
    store().setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", std::to_string(now - 1000));
    // An even count brings the pause into play. After 301 seconds the store is ready; at exactly
    // 300 the answer depends on a video being available, and after 100 the pause is still running.
    store().setIntegerForKey("CLICK_ADS_COUNT_KEY", 4);
    store().setStringForKey("LAST_CLICK_ADS_TIME_KEY", std::to_string(now - 301));
    EXPECT_TRUE(AdsRewardLayer::isRewardAdsReady());
    store().setStringForKey("LAST_CLICK_ADS_TIME_KEY", std::to_string(now - 300));
    EXPECT_FALSE(AdsRewardLayer::isRewardAdsReady()); // no video is ready without the Java side
    store().setStringForKey("LAST_CLICK_ADS_TIME_KEY", std::to_string(now - 100));
    EXPECT_FALSE(AdsRewardLayer::isRewardAdsReady());
}

TEST_F(FreeStoreTest, TheButtonPulsesWhenReadyAndOpensTheStore) {
    AdsRewardUILayer* ui = AdsRewardUILayer::showInNode(scene);
    ASSERT_NE(ui, nullptr);
    driver->advance(0.5f);
    // This local variable hides the fixture's method of the same name for the rest of the test.
    engine::Node* button = ui->findViewByName<engine::Node>(ui->getRootNode(), "btn_freestore");
    ASSERT_NE(button, nullptr);
    // The child with this tag is present while the store is ready and is gone once the button has
    // opened it.
    EXPECT_NE(button->getChildByTag(GameHelper::GUIDANCE_TAG), nullptr);
    screenshot("free_store_button");
    tapNode(button);
    driver->advance(0.5f);
    EXPECT_EQ(all<AdsRewardLayer>().size(), size_t(1));
    EXPECT_EQ(button->getChildByTag(GameHelper::GUIDANCE_TAG), nullptr);
}

} // namespace
} // namespace economy_test
