// The ads bridge on a real Java VM: what the Java side reports reaches the listeners on the engine thread,
// and what the game asks reaches the Java side.
#include "jvm_fixture.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/NoBannerNode.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAdsManagerJNI.h"
#include "engine/core/ref.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace bridgetest {
namespace {

// Drives the ads bridge through a live Java VM in both directions. Scripted Java calls raise ad
// events, and the tests pump the engine until a recording listener holds them; native calls on the
// manager are checked through the Java log and Java-side state. The manager is shared through
// getInstance(), so the fixture opens its gate and registers its listener before a test and
// unregisters it afterwards. Events are queued and not delivered inside the reporting call, so a
// test has to pump before it can expect one.
struct Event {
    std::string what;
    int kind = 0;
    std::string text;
    int value = 0;
    bool skipped = false;
    std::thread::id thread;
};

// Keeps every event with the thread that delivered it, so count, order, arguments and thread can
// be checked afterwards. What an event does not carry is filled with a neutral value: a click has
// an empty text and value 0. The vector has no lock and relies on delivery and checks both running
// on the engine thread.
class RecordingAdsListener : public KSAdsDelegate {
public:
    void onAdsLoaded(int kind) override {
        events.push_back({"loaded", kind, "", 0, false, std::this_thread::get_id()});
    }
    void onAdsLoadFailed(int kind, std::string message) override {
        events.push_back({"failed", kind, message, 0, false, std::this_thread::get_id()});
    }
    void onAdsClicked(int kind) override {
        events.push_back({"clicked", kind, "", 0, false, std::this_thread::get_id()});
    }
    void onAdsRewarded(int kind, std::string name, int value, bool skipped) override {
        events.push_back({"rewarded", kind, name, value, skipped, std::this_thread::get_id()});
    }
    std::vector<Event> events;
};

class AdsBridgeTest : public JvmTest {
protected:
    // Events that come in while the game is not prepared are dropped, so the gate has to be open
    // before a test raises one.
    void SetUp() override {
        JvmTest::SetUp();
        ZQAdsManager::getInstance()->setGamePrepared(true);
        ZQAdsManager::getInstance()->addDelegate(&listener);
    }
    // The listener is a member of the fixture and dies with it, while the manager holds a plain
    // pointer to it, so it has to be unregistered here.
    void TearDown() override {
        ZQAdsManager::getInstance()->removeDelegate(&listener);
        ZQAdsManager::getInstance()->clickedCallback = nullptr;
        JvmTest::TearDown();
    }
    RecordingAdsListener listener;
};

TEST_F(AdsBridgeTest, EventsBeforeTheGameIsPreparedAreDroppedForGood) {
    ZQAdsManager::getInstance()->setGamePrepared(false);
    script("loadedOnThread", "(I)V", jint(3571));
    script("rewardedOnThread", "(Ljava/lang/String;IZ)V", jni::newString(env(), "early").get(), jint(5),
           JNI_FALSE);
    // Pumping with the gate still closed lets both queued events run into it. The second pump,
    // after the gate opens, shows that they were thrown away and not held back.
    pumpFor(0.1);
    ZQAdsManager::getInstance()->setGamePrepared(true);
    pumpFor(0.1);
    EXPECT_TRUE(listener.events.empty());

    // The same report now gets through, so the silence above came from the gate and not from a
    // broken path.
    script("loadedOnThread", "(I)V", jint(3571));
    ASSERT_TRUE(pumpUntil([&] { return listener.events.size() == 1; }));
    EXPECT_EQ(listener.events[0].what, "loaded");
    EXPECT_EQ(listener.events[0].kind, 3571);
}

TEST_F(AdsBridgeTest, RewardReachesEachListenerOnceLaterOnTheEngineThread) {
    RecordingAdsListener second;
    ZQAdsManager::getInstance()->addDelegate(&second);
    int callbackCalls = 0;
    // The size check inside the callback is what tests the order: called before the listeners, it
    // would see 0 events.
    ZQAdsManager::getInstance()->rewardedCallback = [&](std::string, int, bool) {
        // After the listeners.
        EXPECT_EQ(listener.events.size(), 1u);
        ++callbackCalls;
    };
    script("rewardedOnThread", "(Ljava/lang/String;IZ)V", jni::newString(env(), "奖励 n").get(), jint(5),
           JNI_FALSE);
    // The Java thread has returned; nothing was delivered during its call.
    EXPECT_TRUE(listener.events.empty());
    ASSERT_TRUE(pumpUntil([&] { return listener.events.size() == 1 && second.events.size() == 1; }));
    // Goes on pumping after the first delivery, so that a doubled event would have time to show up
    // in the counts.
    pumpFor(0.05);
    ZQAdsManager::getInstance()->removeDelegate(&second);
    ZQAdsManager::getInstance()->rewardedCallback = nullptr;

    for (const RecordingAdsListener* l : {&listener, &second}) {
        ASSERT_EQ(l->events.size(), 1u);
        const Event& e = l->events[0];
        EXPECT_EQ(e.what, "rewarded");
        // The Java call passes only the name, the value and the skipped flag; the kind is added on
        // the way to the listener.
        EXPECT_EQ(e.kind, 3571);
        EXPECT_EQ(e.text, "奖励 n");
        EXPECT_EQ(e.value, 5);
        EXPECT_FALSE(e.skipped);
        EXPECT_EQ(e.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(callbackCalls, 1);
}

TEST_F(AdsBridgeTest, ListenerRegisteredAfterThePostButBeforeTheEngineRunsItHearsTheEvent) {
    ZQAdsManager::getInstance()->removeDelegate(&listener);
    // The event is queued while no listener is registered. The listeners are looked up only when
    // the engine thread runs it, so one that registers in between still hears it.
    script("clickedOnThread", "(I)V", jint(3569));
    ZQAdsManager::getInstance()->addDelegate(&listener);
    ASSERT_TRUE(pumpUntil([&] { return listener.events.size() == 1; }));
    EXPECT_EQ(listener.events[0].what, "clicked");
    EXPECT_EQ(listener.events[0].kind, 3569);
}

TEST_F(AdsBridgeTest, NullAndChineseTextsCrossIntact) {
    // A null Java string arrives as an empty std::string.
    script("failedOnThread", "(ILjava/lang/String;)V", jint(3569), jstring(nullptr));
    // The emoji needs a surrogate pair in Java. JNI's modified UTF-8 writes it as six bytes and
    // standard UTF-8 as four, so this comparison fails if the text is converted through the wrong
    // form.
    const std::string chinese = "视频暂时无法播放 😀";
    script("failedOnThread", "(ILjava/lang/String;)V", jint(3568), jni::newString(env(), chinese).get());
    ASSERT_TRUE(pumpUntil([&] { return listener.events.size() == 2; }));
    EXPECT_EQ(listener.events[0].text, "");
    EXPECT_EQ(listener.events[1].text, chinese);
}

TEST_F(AdsBridgeTest, ThousandsOfAnswersFromSeveralThreadsArriveNoneLostNoneDoubled) {
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 1000;
    script("rewardsFromThreads", "(II)V", jint(THREADS), jint(PER_THREAD));
    // Waits for at least 4 * 1000 = 4000 events; the exact count is checked after one more pump,
    // which would let surplus ones in.
    ASSERT_TRUE(pumpUntil([&] { return listener.events.size() >= size_t(THREADS * PER_THREAD); }, 30));
    pumpFor(0.05);
    ASSERT_EQ(listener.events.size(), size_t(THREADS * PER_THREAD));
    // An answer is identified by its thread's name and its index, such as {"t2", 999}. The count
    // alone could hide one lost and one doubled answer; 4000 distinct pairs among 4000 events rule
    // that out.
    std::set<std::pair<std::string, int>> seen;
    for (const Event& e : listener.events)
        seen.insert({e.text, e.value});
    EXPECT_EQ(seen.size(), size_t(THREADS * PER_THREAD));
    // Samples the first, middle and last index of each thread: 0, 500 and 999.
    for (int t = 0; t < THREADS; ++t)
        for (int i : {0, PER_THREAD / 2, PER_THREAD - 1})
            EXPECT_TRUE(seen.count({"t" + std::to_string(t), i})) << t << " " << i;
}

TEST_F(AdsBridgeTest, CallsReachTheJavaSideWithTheirArguments) {
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    ads->showNativeAds(10, 20);
    ads->showFullAds("main");
    ads->setBannerVisibility(false);
    // The call passes just 10 and 20; the other two numbers reach Java without being arguments of
    // it.
    EXPECT_TRUE(javaLogContains("ads: show native 10 20 600 640"));
    EXPECT_TRUE(javaLogContains("ads: interstitial \"main\""));
    EXPECT_FALSE(scriptBool("bannerVisible", "()Z"));
    EXPECT_TRUE(ads->isAdsVersionPack());

    // Asked with the flag off and then on, the query has to follow the Java side and cannot answer
    // from a remembered value.
    script("setVideoReady", "(Z)V", JNI_FALSE);
    EXPECT_FALSE(ads->isRewardAvailable());
    EXPECT_FALSE(ads->showRewardAds());
    script("setVideoReady", "(Z)V", JNI_TRUE);
    EXPECT_TRUE(ads->isRewardAvailable());
}

TEST_F(AdsBridgeTest, AfterAPartlyFailedInitOnlyTheResolvedMethodsAreCalled) {
    jclass partialClass = env()->FindClass("org/makeover/game/testing/PartialAds");
    ASSERT_NE(partialClass, nullptr);
    // AllocObject runs no constructor, so the fields of the object start at Java's defaults.
    jobject partial = env()->AllocObject(partialClass);
    // init consumes the local reference, so the test needs one of its own to read the call count
    // at the end.
    jobject keep = env()->NewGlobalRef(partial);
    // init takes the reference it is given, as a native's `this`.
    EXPECT_FALSE(ZQAdsManagerJNI::getInstance()->init(env(), partial));

    ZQAdsManager* ads = ZQAdsManager::getInstance();
    ads->preload(); // resolved: called, and the exception it throws is cleared
    // JNI does not allow Java methods to be called while an exception is pending, so the bridge
    // has to clear it before its next call.
    EXPECT_FALSE(env()->ExceptionCheck());
    ads->showBannerAds(); // not resolved: not called
    // With no method to call, both queries answer false.
    EXPECT_FALSE(ads->showRewardAds());
    EXPECT_FALSE(ads->isRewardAvailable());
    jmethodID preloads = env()->GetMethodID(partialClass, "preloads", "()I");
    EXPECT_EQ(env()->CallIntMethod(keep, preloads), 1);
    EXPECT_FALSE(env()->ExceptionCheck());

    env()->DeleteGlobalRef(keep);
    env()->DeleteLocalRef(partialClass);
    // Binds the bridge to a working Java object again; the ready flag read back below shows that
    // calls go through once more.
    script("restartAds", "()V");
    script("setVideoReady", "(Z)V", JNI_TRUE);
    EXPECT_TRUE(ads->isRewardAvailable());
}

TEST_F(AdsBridgeTest, PartnerEditionsClassCarriesTheEventsAndTheExitDialog) {
    // Held by shared_ptr, so the counters stay alive for as long as a callback does, even past the
    // end of the test. They are atomic, so the check is valid whichever thread answers.
    struct Exits {
        std::atomic<int> calls{0};
        std::atomic<bool> confirmed{false};
    };
    auto exits = std::make_shared<Exits>();
    script("startPartnerAds", "(Z)V", JNI_TRUE);
    ZQAdsManager::getInstance()->showExit([exits](bool confirmed) {
        exits->confirmed = confirmed;
        ++exits->calls;
    });
    EXPECT_TRUE(javaLogContains("ads: exit dialog"));
    // The skipped flag is true here and false in the earlier reward test, so between them both
    // values are seen to cross.
    script("partnerRewardedOnThread", "(Ljava/lang/String;IZ)V", jni::newString(env(), "p").get(), jint(3),
           JNI_TRUE);
    ASSERT_TRUE(pumpUntil([&] { return exits->calls == 1 && listener.events.size() == 1; }));
    EXPECT_TRUE(exits->confirmed);
    EXPECT_EQ(listener.events[0].kind, 3571);
    EXPECT_EQ(listener.events[0].text, "p");
    EXPECT_EQ(listener.events[0].value, 3);
    EXPECT_TRUE(listener.events[0].skipped);

    // The sub-library's class has no exit dialog: nothing is called through the unresolved method.
    script("restartAds", "()V");
    // Without this the dialog line logged by the partner class would still be found below.
    script("clearLog", "()V");
    // Uses the same counter as the first callback, so a count still at 1 after pumping means that
    // this one never ran.
    ZQAdsManager::getInstance()->showExit([exits](bool) { ++exits->calls; });
    EXPECT_FALSE(javaLogContains("ads: exit dialog"));
    pumpFor(0.3);
    EXPECT_EQ(exits->calls, 1);
}

TEST_F(AdsBridgeTest, BannerHidesWhileAnyHiderIsOnScreen) {
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    engine::Director::getInstance()->runWithScene(scene.get());
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    NoBannerNode* first = NoBannerNode::create();
    NoBannerNode* second = NoBannerNode::create();
    script("clearLog", "()V");

    scene->addChild(first);
    scene->addChild(second);
    // The count is static and shared by all the nodes. It goes 2, 1, 0, and the banner comes back
    // only on the last step; the log check after the first removal shows that no show call is sent
    // while a hider remains.
    EXPECT_EQ(NoBannerNode::_iBannerCount, 2);
    EXPECT_FALSE(scriptBool("bannerVisible", "()Z"));
    scene->removeChild(first);
    EXPECT_FALSE(scriptBool("bannerVisible", "()Z"));
    EXPECT_FALSE(javaLogContains("ads: show banner"));
    scene->removeChild(second);
    EXPECT_EQ(NoBannerNode::_iBannerCount, 0);
    EXPECT_TRUE(scriptBool("bannerVisible", "()Z"));
    EXPECT_TRUE(javaLogContains("ads: show banner"));
    engine::Director::getInstance()->reset();
}

} // namespace
} // namespace bridgetest
