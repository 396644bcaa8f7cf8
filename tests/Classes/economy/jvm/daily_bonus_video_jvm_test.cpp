// The daily bonus with the platform's Java side answering its rewarded video: a claim waits for the video
// and is paid once, and a video request the platform refuses pays the day at once.
#include "../economy_fixture.h"
#include "tests/Classes/bridges/jvm_fixture.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"
#include "engine/scene/scene.h"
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

class DailyBonusVideoTest : public bridgetest::JvmTest {
protected:
    void SetUp() override {
        bridgetest::JvmTest::SetUp();
        screen.SetUp();
        ZQAdsManager::getInstance()->setGamePrepared(true);
        bridgetest::script("setOnline", "(Z)V", JNI_TRUE);
        bridgetest::script("setVideoReady", "(Z)V", JNI_TRUE);
        bridgetest::script("setRefuse", "(Z)V", JNI_FALSE);
        bridgetest::script("setPauseMillis", "(J)V", jlong(30));
        bridgetest::script("setOutcome", "(Ljava/lang/String;)V",
                           jni::newString(bridgetest::env(), "REWARDED").get());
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

TEST_F(DailyBonusVideoTest, AClaimWaitsForItsVideoAndIsPaidOnce) {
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

TEST_F(DailyBonusVideoTest, ARefusedVideoPaysTheDayAtOnce) {
    bridgetest::script("setRefuse", "(Z)V", JNI_TRUE);
    claimDayOne();
    auto popups = screen.all<GotCSBLayer>();
    ASSERT_EQ(popups.size(), size_t(1));
    EXPECT_EQ(popups.front()->getCount(), 20);
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("key_daily", 0), 1);
}

} // namespace
} // namespace economy_test
