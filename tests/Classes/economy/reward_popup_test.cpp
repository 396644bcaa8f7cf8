// The reward pop-up: coins through the counter, items through the item table, the doubled reward after a
// finished video, and one grant per pop-up.
#include "economy_fixture.h"

#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/GotCSBLayer.h"

namespace economy_test {
namespace {

// The kind is the first argument of an ad event. The pop-up tells events apart by it: a click on
// 3569 counts as a finished video, a click on 3568 does not.
constexpr int AD_INTERSTITIAL = 3569;
constexpr int AD_BANNER = 3568;
constexpr int AD_VIDEO = 3571;
const char* const STAR = "res/assets_ld/public/gift/gift_star.png";

// Plays the platform's part by sending the event straight to the registered listeners, so no Java
// side is needed. The flag is true for a video broken off early.
void adRewarded(bool skipped) {
    ZQAdsManager::getInstance()->dispatchDelegateEvent(&KSAdsDelegate::onAdsRewarded, AD_VIDEO,
                                                       std::string("video"), 1, skipped);
}

void adClicked(int kind) {
    ZQAdsManager::getInstance()->dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, kind);
}

// Counts reward events whatever their arguments, skipped ones included.
struct Listener : KSAdsDelegate {
    int rewards = 0;
    void onAdsRewarded(int, std::string, int, bool) override { ++rewards; }
};

class RewardPopupTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        driver->advance(0.5f);
    }
    void TearDown() override {
        ZQAdsManager::getInstance()->clearDelegates();
        SceneFixture::TearDown();
    }
    // Expects exactly one pop-up afterwards, so a test must let an earlier one close before
    // opening the next. The answer is null if none appeared.
    GotCSBLayer* open(GiftType type, const std::string& icon, int count, bool offerDouble,
                      GotCSBLayer::DoneCallback done = nullptr) {
        GotCSBLayer::showGotCSBLayer(scene, type, icon, count, offerDouble, std::move(done));
        auto popups = all<GotCSBLayer>();
        EXPECT_EQ(popups.size(), size_t(1));
        return popups.empty() ? nullptr : popups.front();
    }
    engine::ui::Widget* button(const std::string& name) {
        return dynamic_cast<engine::ui::Widget*>(find(name));
    }
    int coins() const { return TBXManager::getInstance()->getTotalCoin(); }
};

TEST_F(RewardPopupTest, SevenCoinsCollectedCreditSevenOnceAndCallBackFirst) {
    std::vector<std::string> order;
    GotCSBLayer* popup =
        open(kGiftTypeCoin, STAR, 7, false, [&] { order.push_back("done:" + std::to_string(coins())); });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find("quantity"))->getString(), "+7");
    // Without a double offer one button, "btn_get_1", is shown; with the offer "btn_get" takes its
    // place beside "btn_getfree".
    EXPECT_TRUE(button("btn_get_1")->isVisible());
    EXPECT_FALSE(button("btn_get")->isVisible());
    EXPECT_FALSE(button("btn_getfree")->isVisible());
    EXPECT_TRUE(played("sounds/ui/magic.mp3"));

    tapNode(button("btn_get_1")); // still opening: the button takes no touch yet
    EXPECT_EQ(all<GotCSBLayer>().size(), size_t(1));
    driver->advance(0.5f);
    screenshot("reward_coins");
    tapNode(button("btn_get_1"));
    // The callback records the total at the moment it runs: "done:0" proves that it comes before
    // the 7 coins are credited.
    EXPECT_EQ(order, (std::vector<std::string>{"done:0"}));
    adRewarded(false); // an ad event during the closing animation grants nothing more
    adClicked(AD_INTERSTITIAL);
    driver->advance(1.5f);
    EXPECT_EQ(coins(), 7);
    EXPECT_TRUE(all<GotCSBLayer>().empty());
    EXPECT_EQ(order.size(), size_t(1));
}

TEST_F(RewardPopupTest, AFinishedVideoDoublesTheCoinsAndASkippedOneGrantsNothing) {
    GotCSBLayer* popup = open(kGiftTypeCoin, STAR, 7, true);
    ASSERT_NE(popup, nullptr);
    driver->advance(0.5f);
    EXPECT_TRUE(button("btn_get")->isVisible());
    EXPECT_FALSE(button("btn_get_1")->isVisible());
    // Without the ads edition and a ready video the double button is off.
    EXPECT_FALSE(button("btn_getfree")->isEnabled());
    EXPECT_FALSE(popup->findViewByName<engine::Node>(popup->getRootNode(), "Text_1")->isVisible());

    // A skipped video must leave the pop-up open and unpaid, or the finished one that follows
    // would have nothing to double.
    adRewarded(true);
    driver->advance(1.0f);
    EXPECT_EQ(coins(), 0);
    adRewarded(false);
    adRewarded(false); // a second reward event is no second grant
    driver->advance(2.0f);
    // 7 x 2 = 14; a grant for each of the two finished events would give 28.
    EXPECT_EQ(coins(), 14);
    EXPECT_TRUE(all<GotCSBLayer>().empty());
    EXPECT_TRUE(played("sounds/got.mp3"));
}

TEST_F(RewardPopupTest, OnlyAnInterstitialClickCountsAsAFinishedVideo) {
    open(kGiftTypeCoin, STAR, 5, true);
    driver->advance(0.5f);
    // The banner click goes first, so the 0 coins after a full second show that it was ignored;
    // the interstitial click then pays 5 x 2 = 10.
    adClicked(AD_BANNER);
    driver->advance(1.0f);
    EXPECT_EQ(coins(), 0);
    adClicked(AD_INTERSTITIAL);
    driver->advance(2.0f);
    EXPECT_EQ(coins(), 10);
}

TEST_F(RewardPopupTest, CoinsWithoutACounterAreNotCreditedAndDoNotCallBack) {
    // Builds the scene without a coin counter. Coins reach the total through the counter, so here
    // the pop-up closes with neither credit nor callback.
    newScene(false);
    bool called = false;
    open(kGiftTypeCoin, STAR, 7, false, [&] { called = true; });
    driver->advance(0.5f);
    tapNode(button("btn_get_1"));
    driver->advance(1.5f);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(all<GotCSBLayer>().empty());
}

TEST_F(RewardPopupTest, AnItemIsUnlockedShownOnTheCardAndNeverCallsBack) {
    TBXManager* items = TBXManager::getInstance();
    const std::string icon = "content/dress/bow/icon/11.png";
    // The item must start locked, otherwise the isPurchase check further down would pass without
    // any grant.
    ASSERT_FALSE(items->findCSVItem("bow", 11)->isPurchase());
    bool called = false;
    // The icon path alone identifies the item: ".../bow/icon/11.png" gives sort "bow" and index
    // 11.
    open(kGiftTypeItem, icon, 1, true, [&] { called = true; });
    EXPECT_FLOAT_EQ(find("gift_star")->getScale(), 1.5f);
    driver->advance(0.5f);
    screenshot("reward_item");
    adRewarded(false);
    // A short step, so that the card is looked at while it is still on display; two seconds later
    // it has gone.
    driver->advance(0.4f);
    engine::Node* card = find("dress_icon");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(find("gold")->isVisible());
    screenshot("reward_item_card");
    EXPECT_TRUE(items->findCSVItem("bow", 11)->isPurchase());
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(called);
    driver->advance(2.0f);
    EXPECT_EQ(find("dress_icon"), nullptr); // the card leaves by itself
}

TEST_F(RewardPopupTest, ItemIconPathsNameTheSortAndTheIndex) {
    struct Case {
        std::string path, sort;
        int index;
    };
    // The sort is the folder two levels above the file, the index the number the file name starts
    // with. "x.png" has no number and gives 0, "7.png" has no folder and gives 0 as well, and in
    // "/a.b/9" the dot belongs to a folder, so the index is still 9.
    for (const Case& c : {Case{"any/folder/s1/icon/3.png", "s1", 3}, Case{"a/b/s2/icon/12.png", "s2", 12},
                          Case{"a/b/s3/icon/x.png", "s3", 0}, Case{"s4/icon/7.png", "s4", 7},
                          Case{"7.png", "", 0}, Case{"", "", 0}, Case{"/a.b/9", "", 9}}) {
        // Start values that no case expects, so an output left unwritten shows up as a failure.
        std::string sort = "unset";
        int index = -1;
        GotCSBLayer::parseItemIconPath(c.path, sort, index);
        EXPECT_EQ(sort, c.sort) << c.path;
        EXPECT_EQ(index, c.index) << c.path;
    }
}

TEST_F(RewardPopupTest, TheCallerStopsListeningAndOtherListenersStay) {
    Listener other;
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    ads->addDelegate(&other);
    open(kGiftTypeCoin, STAR, 3, false);
    driver->advance(0.5f);
    tapNode(button("btn_get_1"));
    driver->advance(1.5f);
    // Sent once the pop-up has closed: the remaining listener receives it exactly once, so closing
    // removed the pop-up's own registration and no other.
    adRewarded(false);
    EXPECT_EQ(other.rewards, 1);
    ads->removeDelegate(&other);
}

} // namespace
} // namespace economy_test
