// The bridges when the calling thread gets no JNI environment although their Java objects are cached: every
// call logs and answers its fallback instead of calling through a null environment.
#include "jvm_fixture.h"

#include "GameFramework/KestroLibrary/AnalyticsJNI.h"
#include "GameFramework/KestroLibrary/JNIHelper.h"
#include "GameFramework/KestroLibrary/KSMoreGameVeltaJNI.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQSocialNetworkJNI.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "engine/core/log.h"
#include "tests/support/log_capture.h"

#include <string>
#include <vector>

namespace bridgetest {
namespace {

/// Takes the kept VM away for the scope, so that getJNIEnv() answers null as when attaching fails.
class WithoutJavaVm {
public:
    WithoutJavaVm() : _vm(JNIHelper::stJavaVM.exchange(nullptr)) {}
    ~WithoutJavaVm() { JNIHelper::stJavaVM.store(_vm); }
    WithoutJavaVm(const WithoutJavaVm&) = delete;
    WithoutJavaVm& operator=(const WithoutJavaVm&) = delete;

private:
    JavaVM* _vm;
};

class NoEnvironmentTest : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        log.clear();
    }
    void TearDown() override {
        script("setOnline", "(Z)V", JNI_TRUE);
        JvmTest::TearDown();
    }
    bool logged(const std::string& text) const { return log.contains(text); }
    testing_support::LogCapture log;
};

TEST_F(NoEnvironmentTest, EveryBridgeLogsAndAnswersItsFallback) {
    // With an environment the Java side answers otherwise than the fallbacks do.
    script("setOnline", "(Z)V", JNI_FALSE);
    ZQSystemFunction system;
    ASSERT_FALSE(system.checkNetworkAvailable());
    ASSERT_TRUE(ZQAdsManager::getInstance()->isAdsVersionPack());
    ASSERT_TRUE(KSMoreGameVeltaJNI::getInstance()->hasMoreGame());
    ASSERT_EQ(system.getSDCardPath(), picturesDir());
    script("clearLog", "()V");

    {
        WithoutJavaVm noVm;
        ASSERT_EQ(JNIHelper::getInstance()->getJNIEnv(), nullptr);
        EXPECT_TRUE(system.checkNetworkAvailable());
        EXPECT_EQ(system.getSDCardPath(), "");
        system.popAlertDialog("title", "");
        EXPECT_FALSE(ZQAdsManager::getInstance()->isAdsVersionPack());
        EXPECT_FALSE(ZQAdsManager::getInstance()->showRewardAds());
        ZQAdsManager::getInstance()->showFullAds("main");
        EXPECT_FALSE(KSMoreGameVeltaJNI::getInstance()->hasMoreGame());
        ZQSocialNetworkJNI::getInstance()->shareWithImage("/tmp/picture.png");
        AnalyticsJNI::getInstance()->sendEvent("event", "value");
        AnalyticsJNI::getInstance()->sendEvent("event", "value", {{"k", "v"}});
    }

    EXPECT_TRUE(logged("SystemFunctionManager::checkNetworkAvailable() failed! no JNI environment"));
    EXPECT_TRUE(logged("SystemFunctionManager::popAlertDialog() failed! no JNI environment"));
    EXPECT_TRUE(logged("ZQAdsManagerJNI::isAdsVersionPack() failed! no JNI environment"));
    EXPECT_TRUE(logged("ZQAdsManagerJNI::showInterstitialAds() failed! no JNI environment"));
    EXPECT_TRUE(logged("JNI call hasMoreGame() Failed! no JNI environment"));
    EXPECT_TRUE(logged("ZQSocialNetworkJNI::shareWithImage() failed! no JNI environment"));
    EXPECT_TRUE(logged("AnalyticsJNI::sendEvent() failed! no JNI environment"));
    // Nothing reached the Java side meanwhile.
    EXPECT_FALSE(javaLogContains("alert:"));
    EXPECT_FALSE(javaLogContains("interstitial"));
    EXPECT_FALSE(javaLogContains("share:"));
    EXPECT_FALSE(javaLogContains("analytics:"));
}

} // namespace
} // namespace bridgetest
