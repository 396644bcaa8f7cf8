// The bridges before the Java side has handed them anything: each call answers its fallback and logs.
#include "GameFramework/KestroLibrary/AnalyticsJNI.h"
#include "GameFramework/KestroLibrary/JNIHelper.h"
#include "GameFramework/KestroLibrary/KSMoreGameVeltaJNI.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQSocialNetworkJNI.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/render/image.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// No Java VM is started here, and that is the whole setup. The bridges are reached through
// getInstance(), so whatever a test handed them would outlast it and the tests after it would no
// longer see the uninitialised state. Nothing in this class may give them a VM.
class UninitialisedBridgesTest : public testing::Test {
protected:
    bool logged(const std::string& text) const { return log.contains(text); }
    // A member, so the capture is running before the test body and sees the lines of its first
    // call.
    testing_support::LogCapture log{true};
};

TEST_F(UninitialisedBridgesTest, QueriesAnswerTheirFallbacks) {
    ZQSystemFunction system;
    // The fallbacks are not all "no": network and tablet answer true. The scripted Java side
    // answers false for isTablet(), so a true here can only be the fallback.
    EXPECT_TRUE(system.checkNetworkAvailable());
    EXPECT_TRUE(system.isTablet());
    EXPECT_EQ(system.getSDCardPath(), "");
    EXPECT_EQ(system.getAppVersionString(), "");
    EXPECT_FALSE(system.isMultipleTouchEnabled());
    EXPECT_EQ(system.listAssetFiles("ui"), 0);
    EXPECT_TRUE(logged("from jni: SystemFunctionManager::checkNetworkAvailable() failed!"));
    EXPECT_TRUE(logged("from jni: SystemFunctionManager::getSdCardPath() failed!"));
    // The bridges' lines are errors, so they show at the desktop's usual level.
    EXPECT_EQ(log.priorityOf("getSdCardPath() failed!"), engine::LogPriority::Error);

    // The two void calls only have to return. The callback given to showExit() fails the test if
    // it is ever run.
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    EXPECT_FALSE(ads->isRewardAvailable());
    EXPECT_FALSE(ads->showRewardAds());
    EXPECT_FALSE(ads->isAdsVersionPack());
    ads->showFullAds("main");
    ads->showExit([](bool) { ADD_FAILURE() << "no exit dialog without the Java side"; });

    EXPECT_FALSE(AnalyticsJNI::getInstance()->getDebugMode());
    EXPECT_FALSE(KSMoreGameVeltaJNI::getInstance()->hasMoreGame());
    EXPECT_TRUE(logged("JNI call hasMoreGame() Failed!"));
    EXPECT_FALSE(TBXManager::getInstance()->getSwitchState("incentive_ad"));
    EXPECT_EQ(JNIHelper::getInstance()->getJNIEnv(), nullptr);
    // Without an environment no global reference can be made, so the answer is null, and
    // deleteGlobalRef() has to accept that null in turn.
    EXPECT_EQ(JNIHelper::getInstance()->makeGlobalRef(nullptr, nullptr), nullptr);
    JNIHelper::getInstance()->deleteGlobalRef(nullptr);
}

TEST_F(UninitialisedBridgesTest, ShareBeforeInitialisationLogsAndCallsNothing) {
    ZQSocialNetworkJNI::getInstance()->shareWithImage("/tmp/picture.png");
    EXPECT_TRUE(logged("ZQSocialNetworkJNI::shareWithImage() failed!"));
}

TEST_F(UninitialisedBridgesTest, SavingWithoutAStoragePathSavesNothingAndReportsFailure) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bridges-no-storage";
    std::filesystem::create_directories(data);
    engine::FileUtils::getInstance().setWritablePath(data.string() + "/");
    // A known value put in first: an untouched key can then be told from one overwritten with an
    // empty path.
    engine::SettingsStore::getInstance().setStringForKey("ShareAndroid", "before");

    engine::RefPtr<engine::Image> image(engine::Image::create());
    image->initEmpty(2, 2);
    int calls = 0;
    // Starts as true, so the false expected below can only come from the callback.
    bool result = true;
    ZQSystemFunction().saveToAlbum(
        image.get(),
        [&](bool saved) {
            ++calls;
            result = saved;
        },
        "default");
    // Checked with no frame stepped in between, so on failure the callback has to run before
    // saveToAlbum() returns, and exactly once.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    // The storage path is "" here, and joining it with "/" and the folder name would give
    // "/default", a folder at the root of the file system.
    EXPECT_FALSE(std::filesystem::exists("/default"));
    EXPECT_EQ(engine::SettingsStore::getInstance().getStringForKey("ShareAndroid"), "before");
    EXPECT_TRUE(logged("ZQSystemFunction::saveToAlbum() failed! no storage path"));
    std::filesystem::remove_all(data);
}

} // namespace
