// The rewarded-ad manager against the scripted Java side: each way a request can end reaches the
// rewarded-ad listeners once, at a later engine pass.
#include "jvm_fixture.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"

#include <thread>
#include <vector>

namespace bridgetest {
namespace {

// One call of onRewardAdsPlayed(), with the thread it arrived on. The listener fills it by
// position, so the order of the fields must stay that of the braces there.
struct Played {
    std::string name;
    int code;
    bool skipped;
    std::string rewardName;
    int rewardIndex;
    int value;
    std::thread::id thread;
};

// Records without a lock. That works as long as calls arrive on the test's own thread, which
// expectOneResult() checks for each result.
class RecordingRewardListener : public KSRewardAdsDelegate {
public:
    void onRewardAdsStateChanged() override { ++stateChanges; }
    void onRewardAdsPlayed(const std::string& name, int code, bool skipped, const std::string& rewardName,
                           int rewardIndex, int value) override {
        played.push_back({name, code, skipped, rewardName, rewardIndex, value, std::this_thread::get_id()});
    }
    std::vector<Played> played;
    int stateChanges = 0;
};

// The tests look for these texts in the Java log character by character, so they must equal what
// the game shows.
constexpr const char* ALERT_NO_NETWORK = "对不起，网络连接失败，请检查你的网络设置！";
constexpr const char* ALERT_NO_VIDEO = "视频暂时无法播放，请稍后再试！";
// Short pauses keep the test quick; the answers still come from the Java side's own threads.
constexpr jlong ANSWER_PAUSE_MILLIS = 30;

class RewardManagerTest : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        readyRewardedVideos(ANSWER_PAUSE_MILLIS);
        // The Java side grants "n" and 5, while the tests request other names and numbers, so a
        // mix-up of the granted and the requested reward shows.
        script("setReward", "(Ljava/lang/String;I)V", jni::newString(env(), "n").get(), jint(5));
        manager = ZQRewardManager::getInstance();
        manager->addDelegate(&listener);
    }
    void TearDown() override {
        // The manager outlives the test and the listener does not, so it has to be taken out
        // before it is destroyed.
        manager->removeDelegate(&listener);
        JvmTest::TearDown();
    }
    // Expects an empty list on entry, so a test that calls it twice clears the list in between.
    // After the first result it runs frames for another 0.15 s, five times the 30 ms answer pause,
    // to catch a second one.
    void expectOneResult(int code, bool skipped, const std::string& name, int value,
                         const std::string& rewardName, int rewardIndex) {
        ASSERT_TRUE(pumpUntil([&] { return !listener.played.empty(); }));
        pumpFor(0.15); // nothing more may come
        ASSERT_EQ(listener.played.size(), 1u);
        const Played& p = listener.played[0];
        EXPECT_EQ(p.code, code);
        EXPECT_EQ(p.skipped, skipped);
        EXPECT_EQ(p.name, name);
        EXPECT_EQ(p.value, value);
        EXPECT_EQ(p.rewardName, rewardName);
        EXPECT_EQ(p.rewardIndex, rewardIndex);
        EXPECT_EQ(p.thread, std::this_thread::get_id());
    }

    ZQRewardManager* manager = nullptr;
    RecordingRewardListener listener;
};

/// Notes the scheduler pass in which the ads facade hands on a reward.
class RewardPassListener : public KSAdsDelegate {
public:
    void onAdsRewarded(int, std::string, int, bool) override { heardInPass = pass; }
    int pass = 0;
    // Stays -1 until a reward is heard, which no real pass number can equal.
    int heardInPass = -1;
};

TEST_F(RewardManagerTest, RewardedVideoIsReportedOnceLaterWithTheRequestedReward) {
    RecordingRewardListener second;
    manager->addDelegate(&second);
    RewardPassListener adsListener;
    ZQAdsManager::getInstance()->addDelegate(&adsListener);
    manager->showRewardAd("c", 2);
    // Nothing may arrive inside the call itself; the result comes in a later frame.
    EXPECT_TRUE(listener.played.empty());
    expectOneResult(1, false, "n", 5, "c", 2);
    ASSERT_EQ(second.played.size(), 1u);
    EXPECT_EQ(second.played[0].rewardName, "c");

    // The manager queues the result once more: its listeners hear it a pass after the ads listeners did.
    listener.played.clear();
    // Sends a reward straight from a Java thread, with no request before it.
    script("rewardedOnThread", "(Ljava/lang/String;IZ)V", jni::newString(env(), "n").get(), jint(5),
           JNI_FALSE);
    ASSERT_TRUE(pumpUntil([&] {
        if (!listener.played.empty())
            return true;
        ++adsListener.pass; // the pass that runs next
        return false;
    }));
    // The counter goes up just before each frame, so it names the frame about to run. If the ads
    // listener hears the reward in pass 3, the manager's listeners hear it in pass 4, and 3 equals
    // 4 - 1.
    EXPECT_EQ(adsListener.heardInPass, adsListener.pass - 1);
    // Both extra listeners are local variables and must be removed before the function ends.
    ZQAdsManager::getInstance()->removeDelegate(&adsListener);
    manager->removeDelegate(&second);
}

TEST_F(RewardManagerTest, OfflineAlertsAndReportsCodeThreeAfterTheCallReturns) {
    script("setOnline", "(Z)V", JNI_FALSE);
    manager->showRewardAd("offline", 7);
    EXPECT_TRUE(listener.played.empty());
    // The alert is already in the log when the call returns, while the result is still to come.
    EXPECT_TRUE(javaLogContains(std::string("alert: \"") + ALERT_NO_NETWORK + "\" \"\""));
    // The shared manager may still hold a reward from an earlier test, so the expected name and
    // index are read from it and not written out.
    expectOneResult(3, true, "", 0, manager->getRewardName(), int(manager->getRewardIndex()));
    EXPECT_NE(manager->getRewardName(), "offline"); // the failed request stored nothing
}

TEST_F(RewardManagerTest, NoVideoAlertsAndReportsCodeTwo) {
    script("setVideoReady", "(Z)V", JNI_FALSE);
    manager->showRewardAd("none", 1);
    EXPECT_TRUE(javaLogContains(std::string("alert: \"") + ALERT_NO_VIDEO + "\" \"\""));
    expectOneResult(2, true, "", 0, manager->getRewardName(), int(manager->getRewardIndex()));
}

TEST_F(RewardManagerTest, RefusedVideoReportsCodeTwoWithTheNewRewardAndNoAlert) {
    script("setRefuse", "(Z)V", JNI_TRUE);
    manager->showRewardAd("refused", 4);
    EXPECT_FALSE(javaLogContains("alert:"));
    // Unlike the case with no video, the request got far enough to store its reward, so "refused"
    // and 4 come back with the failure.
    expectOneResult(2, true, "", 0, "refused", 4);
}

TEST_F(RewardManagerTest, SkippedVideoIsCodeOneWithTheSkippedFlag) {
    setVideoOutcome("SKIPPED");
    manager->showRewardAd("s", 3);
    // The code is 1 as for a watched video, and "n" and 5 still arrive, so a listener has to read
    // the flag to tell the two apart.
    expectOneResult(1, true, "n", 5, "s", 3);
}

TEST_F(RewardManagerTest, LateAnswerIsReportedWithTheLastRequestsReward) {
    setVideoOutcome("NONE");
    manager->showRewardAd("first", 1);
    pumpFor(0.1);
    // The second request replaces the stored reward. The late answer therefore brings its own name
    // and value, "late" and 9, but is paired with "second" and 2.
    manager->showRewardAd("second", 2);
    pumpFor(0.1);
    EXPECT_TRUE(listener.played.empty());
    // The first video's answer, long after.
    script("rewardedOnThread", "(Ljava/lang/String;IZ)V", jni::newString(env(), "late").get(), jint(9),
           JNI_FALSE);
    expectOneResult(1, false, "late", 9, "second", 2);
}

TEST_F(RewardManagerTest, AVideoThatAPanelStartedIsReportedWithNoReward) {
    manager->showRewardAd("c", 2);
    expectOneResult(1, false, "n", 5, "c", 2);
    listener.played.clear();
    // A pop-up asks the ads bridge itself, as the reward and level-up pop-ups do: its video is not "c".
    ASSERT_TRUE(ZQAdsManager::getInstance()->showRewardAds());
    // A video not requested through the manager carries an empty reward name and index 0, even
    // though "c" is still stored.
    expectOneResult(1, false, "n", 5, "", 0);
    EXPECT_EQ(manager->getRewardName(), "c"); // the stored request itself is unchanged
}

TEST_F(RewardManagerTest, DoubledAnswerIsReportedOncePerAnswer) {
    setVideoOutcome("DOUBLED");
    manager->showRewardAd("d", 6);
    // Waits for both answers, then runs on for a while so that a third would be noticed.
    ASSERT_TRUE(pumpUntil([&] { return listener.played.size() >= 2; }));
    pumpFor(0.15);
    ASSERT_EQ(listener.played.size(), 2u);
    for (const Played& p : listener.played) {
        EXPECT_EQ(p.code, 1);
        EXPECT_EQ(p.rewardName, "d");
    }
}

TEST_F(RewardManagerTest, RewardsOfOtherKindsReachNoRewardListener) {
    // Calls the manager's own callback directly, with a kind it does not pass on.
    manager->onAdsRewarded(3569, "x", 1, false);
    pumpFor(0.05);
    EXPECT_TRUE(listener.played.empty());
}

TEST_F(RewardManagerTest, AvailabilityChangesAreReportedOncePerChange) {
    // Whatever was seen before, settle on "ready".
    script("setVideoReady", "(Z)V", JNI_TRUE);
    // Whether this first report counts as a change depends on what earlier tests left behind, so
    // the counter is set to zero after it.
    script("loadedOnThread", "(I)V", jint(3571));
    pumpFor(0.05);
    listener.stateChanges = 0;

    // Reports the state that already holds, which must not be announced again.
    script("loadedOnThread", "(I)V", jint(3571));
    pumpFor(0.05);
    EXPECT_EQ(listener.stateChanges, 0);
    // The video is made unavailable before the failure is reported, so that the event and the Java
    // side's state agree.
    script("setVideoReady", "(Z)V", JNI_FALSE);
    script("failedOnThread", "(ILjava/lang/String;)V", jint(3571), jni::newString(env(), "gone").get());
    script("loadedOnThread", "(I)V", jint(3568)); // another kind: ignored
    // The failure is the one change to announce. Had the report of the other kind counted too, the
    // total would pass 1 during the extra frames below.
    ASSERT_TRUE(pumpUntil([&] { return listener.stateChanges == 1; }));
    pumpFor(0.05);
    EXPECT_EQ(listener.stateChanges, 1);
    EXPECT_FALSE(manager->getRewardAvailable());
}

} // namespace
} // namespace bridgetest
