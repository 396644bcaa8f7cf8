// Rewarded videos with the platform's Java side answering: a daily-bonus claim waits for its video and is
// paid once, a video request the platform refuses pays the day at once, and the reward pop-up's double
// button, tapped, pays twice the coins once the video has rewarded.
#include "../economy_fixture.h"
#include "tests/Classes/bridges/jvm_fixture.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/economy/GotCSBLayer.h"

namespace economy_test {
namespace {

/// The economy screen fixture, run inside the Java VM test's own set-up.
struct Screen : SceneFixture {
    void TestBody() override {}
    using SceneFixture::all;
    using SceneFixture::driver;
    using SceneFixture::find;
    using SceneFixture::scene;
    using SceneFixture::SetUp;
    using SceneFixture::tapNode;
    using SceneFixture::TearDown;
};

class RewardedVideoTest : public bridgetest::JvmTest {
protected:
    void SetUp() override {
        bridgetest::JvmTest::SetUp();
        screen.SetUp();
        bridgetest::readyRewardedVideos(800); // the answer comes well after the tap
    }
    void TearDown() override {
        ZQAdsManager::getInstance()->clearDelegates();
        screen.TearDown();
        bridgetest::JvmTest::TearDown();
    }
    /// Opens the panel and taps today's cell.
    void claimDayOne() {
        DailyBoundsLayer* panel =
            DailyBoundsLayer::showInNode(screen.scene, DailyBoundsLayer::kShowWhenOpen, nullptr);
        ASSERT_NE(panel, nullptr);
        screen.driver->advance(0.5f);
        screen.tapNode(panel->findViewByName<engine::Node>(panel->getRootNode(), "day1"));
    }
    Screen screen;
};

TEST_F(RewardedVideoTest, AClaimWaitsForItsVideoAndIsPaidOnce) {
    claimDayOne();
    EXPECT_TRUE(screen.all<GotCSBLayer>().empty()) << "the reward waits for the video";
    ASSERT_TRUE(bridgetest::pumpUntil([&] { return !screen.all<GotCSBLayer>().empty(); }));
    EXPECT_EQ(screen.all<GotCSBLayer>().size(), size_t(1));
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("key_daily", 0), 1);
    // A further video event pays nothing more and leaves the cycle where it is.
    ZQAdsManager::getInstance()->dispatchDelegateEvent(&KSAdsDelegate::onAdsRewarded, 3571, std::string("v"),
                                                       1, false);
    bridgetest::pumpFor(0.3);
    EXPECT_LE(screen.all<GotCSBLayer>().size(), size_t(1));
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("key_daily", 0), 1);
}

TEST_F(RewardedVideoTest, ARefusedVideoPaysTheDayAtOnce) {
    bridgetest::script("setRefuse", "(Z)V", JNI_TRUE);
    claimDayOne();
    auto popups = screen.all<GotCSBLayer>();
    ASSERT_EQ(popups.size(), size_t(1));
    EXPECT_EQ(popups.front()->getCount(), 20);
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("key_daily", 0), 1);
}

TEST_F(RewardedVideoTest, TheDoubleButtonPaysFourteenForSevenAfterTheVideo) {
    GotCSBLayer::showGotCSBLayer(screen.scene, kGiftTypeCoin, "res/assets_ld/public/gift/gift_star.png", 7,
                                 true, nullptr);
    screen.driver->advance(0.5f);
    auto* twice = dynamic_cast<engine::ui::Widget*>(screen.find("btn_getfree"));
    ASSERT_NE(twice, nullptr);
    ASSERT_TRUE(twice->isEnabled()) << "a ready video in the ads edition offers the double reward";
    screen.tapNode(twice);
    TBXManager* items = TBXManager::getInstance();
    ASSERT_TRUE(bridgetest::pumpUntil([&] { return items->getTotalCoin() != 0; }));
    bridgetest::pumpFor(0.5);
    EXPECT_EQ(items->getTotalCoin(), 14);
    EXPECT_TRUE(screen.all<GotCSBLayer>().empty());
}

} // namespace
} // namespace economy_test
