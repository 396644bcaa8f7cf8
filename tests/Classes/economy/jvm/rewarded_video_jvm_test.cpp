// Rewarded videos with the platform's Java side answering: a daily-bonus claim waits for its video and is
// paid once, a video request the platform refuses pays the day at once, the reward pop-up's double
// button, tapped, pays twice the coins once the video has rewarded, the level-up gifts come whether a
// video plays or not, and the music that a video paused always comes back.
#include "../economy_fixture.h"
#include "tests/Classes/bridges/jvm_fixture.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/KSRewardAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/audio/audio_engine.h"
#include "engine/io/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/economy/UpgradeLayer.h"

#include <vector>

namespace economy_test {
namespace {

/// The economy screen fixture, run inside the Java VM test's own set-up.
struct Screen : SceneFixture {
    // The fixture is built here as a plain member, not by the test macros, and gtest's TestBody is
    // pure virtual, so an empty body is needed before it can be instantiated.
    void TestBody() override {}
    using SceneFixture::all;
    using SceneFixture::driver;
    using SceneFixture::find;
    using SceneFixture::newScene;
    using SceneFixture::scene;
    using SceneFixture::SetUp;
    using SceneFixture::tapNode;
    using SceneFixture::TearDown;
};

// Two fixtures are combined by holding one inside the other: gtest drives only the JvmTest side,
// so SetUp and TearDown here must call the screen's by hand.
class RewardedVideoTest : public bridgetest::JvmTest {
protected:
    void SetUp() override {
        // The Java side comes up before the screen and goes down after it, so the scene is built
        // and destroyed while the bridge is there.
        bridgetest::JvmTest::SetUp();
        screen.SetUp();
        bridgetest::readyRewardedVideos(800); // the answer comes well after the tap
    }
    void TearDown() override {
        // The ads manager is reached through a singleton, so listeners are dropped while the
        // layers they belong to still exist, before the scene is torn down.
        ZQAdsManager::getInstance()->clearDelegates();
        screen.TearDown();
        bridgetest::JvmTest::TearDown();
    }
    /// Opens the panel and taps today's cell.
    void claimDayOne() {
        DailyBoundsLayer* panel =
            DailyBoundsLayer::showInNode(screen.scene, DailyBoundsLayer::kShowWhenOpen, nullptr);
        // A fatal assertion leaves only this helper; the calling test still runs on to its own
        // checks.
        ASSERT_NE(panel, nullptr);
        screen.driver->advance(0.5f);
        screen.tapNode(panel->findViewByName<engine::Node>(panel->getRootNode(), "day1"));
    }
    /// Opens the level-up gifts with music playing, chooses the first box and waits for the get button.
    engine::ui::Widget* openGiftsAndChoose() {
        // Sound is switched on and the music started before the pop-up opens, so that a later
        // silence can only come from the video handling.
        ZQAudioUtil::getInstance()->openAllAudio();
        ZQAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
        engine::SettingsStore::getInstance().setIntegerForKey("user_key_level", 5);
        UpgradeLayer::show(screen.scene, nullptr);
        // The boxes arrive a quarter of a second apart, the fourth after 0.75 s, so 1.2 s has all
        // of them in place.
        screen.driver->advance(1.2f);
        engine::Node* box = screen.find("box1");
        // The box and its touch area share one name, so the tap goes to the child that repeats it.
        // With no box the loop runs over an empty list, nothing is tapped, and the isOpened test
        // below turns that into a null answer.
        for (engine::Node* child : box ? box->getChildren() : std::vector<engine::Node*>())
            if (child->getName() == box->getName())
                screen.tapNode(child);
        screen.driver->advance(2.5f);
        auto popups = screen.all<UpgradeLayer>();
        if (popups.empty() || !popups.front()->isOpened())
            return nullptr;
        // The button's name tells its role: "btn_getfree" asks for a video, "btn_get" collects
        // directly. The result is therefore null also when the pop-up offers no video.
        return dynamic_cast<engine::ui::Widget*>(screen.find("btn_getfree"));
    }
    static bool musicPlays() { return engine::AudioEngine::getInstance().isBackgroundMusicPlaying(); }
    // The level-up pop-up hands its gift over by opening a reward pop-up, so one in the scene is
    // the sign of a grant.
    bool giftGiven() { return !screen.all<GotCSBLayer>().empty(); }

    static constexpr const char* MUSIC = "sounds/bgm/Rumba Flamenco.mp3";
    Screen screen;
};

struct RecordedReward {
    int code;
    std::string rewardName;
    int rewardIndex;
};

// Stores the answers instead of checking them on arrival, so a test can pump until the list fills
// and compare afterwards.
struct RewardListener : KSRewardAdsDelegate {
    void onRewardAdsPlayed(const std::string&, int code, bool, const std::string& rewardName, int rewardIndex,
                           int) override {
        played.push_back({code, rewardName, rewardIndex});
    }
    std::vector<RecordedReward> played;
};

TEST_F(RewardedVideoTest, AClaimWaitsForItsVideoAndIsPaidOnce) {
    claimDayOne();
    // This holds only because the scripted answer comes later than the tap; an immediate one would
    // already have opened the pop-up.
    EXPECT_TRUE(screen.all<GotCSBLayer>().empty()) << "the reward waits for the video";
    ASSERT_TRUE(bridgetest::pumpUntil([&] { return !screen.all<GotCSBLayer>().empty(); }));
    EXPECT_EQ(screen.all<GotCSBLayer>().size(), size_t(1));
    // The stored value falls back to 0, so 1 shows that the claim moved the cycle by one day.
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("key_daily", 0), 1);
    // A further video event pays nothing more and leaves the cycle where it is.
    ZQAdsManager::getInstance()->dispatchDelegateEvent(&KSAdsDelegate::onAdsRewarded, 3571, std::string("v"),
                                                       1, false);
    bridgetest::pumpFor(0.3);
    // The pop-up may have closed during the pumping, so none or one is accepted; two would mean a
    // second payment.
    EXPECT_LE(screen.all<GotCSBLayer>().size(), size_t(1));
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("key_daily", 0), 1);
}

TEST_F(RewardedVideoTest, ARefusedVideoPaysTheDayAtOnce) {
    // The tap itself makes the request, so the refusal has to be in force before it.
    bridgetest::script("setRefuse", "(Z)V", JNI_TRUE);
    claimDayOne();
    // Nothing is pumped between the tap and this look: the reward must come out of the refused
    // request itself, not from a later event.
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
    // The wait ends at the first credit, whatever its size. The extra half second after it lets a
    // further credit land, so the exact comparison with 7 x 2 = 14 also catches a double grant.
    ASSERT_TRUE(bridgetest::pumpUntil([&] { return items->getTotalCoin() != 0; }));
    bridgetest::pumpFor(0.5);
    EXPECT_EQ(items->getTotalCoin(), 14);
    EXPECT_TRUE(screen.all<GotCSBLayer>().empty());
}

TEST_F(RewardedVideoTest, TheLevelUpGiftWaitsForItsVideoAndASkippedOneStillGivesItWithTheMusic) {
    // In contrast to the double button, which pays extra only for a finished video, the gift is
    // owed either way; a skipped video merely delays it.
    bridgetest::setVideoOutcome("SKIPPED");
    engine::ui::Widget* get = openGiftsAndChoose();
    ASSERT_NE(get, nullptr) << "a ready video makes the get button the video one";
    ASSERT_TRUE(musicPlays());
    screen.tapNode(get);
    EXPECT_FALSE(musicPlays()) << "the music waits for the video";
    EXPECT_FALSE(giftGiven());
    ASSERT_TRUE(bridgetest::pumpUntil([&] { return giftGiven(); }));
    EXPECT_TRUE(musicPlays());
    // The log entry shows that the gift came by way of a video request on the Java side and not by
    // the direct path.
    EXPECT_TRUE(bridgetest::javaLogContains("ads: interstitial \"main\""));
    EXPECT_EQ(screen.all<GotCSBLayer>().size(), size_t(1));
}

TEST_F(RewardedVideoTest, WhenNoVideoCanPlayTheLevelUpGiftComesAtOnce) {
    struct Case {
        const char* what;
        const char* script; // the Java side's switch that stops the video
        jboolean value;
    };
    for (const Case& c : {Case{"refused", "setRefuse", JNI_TRUE}, Case{"offline", "setOnline", JNI_FALSE}}) {
        // Each pass starts from working videos again, otherwise the refusal of the first case
        // would still be on in the offline case.
        bridgetest::readyRewardedVideos(800);
        engine::ui::Widget* get = openGiftsAndChoose();
        ASSERT_NE(get, nullptr) << c.what;
        // The switch is flipped only after the pop-up has opened, because the video button has to
        // be on offer before its request can fail.
        bridgetest::script(c.script, "(Z)V", c.value);
        screen.tapNode(get);
        EXPECT_TRUE(giftGiven()) << c.what;
        EXPECT_TRUE(musicPlays()) << c.what;
        screen.driver->advance(1.5f);
        EXPECT_TRUE(screen.all<UpgradeLayer>().empty()) << c.what;
        // The reward pop-up of this pass is still part of the old scene; a fresh one keeps it from
        // satisfying giftGiven() in the next pass.
        screen.newScene(true);
    }
}

TEST_F(RewardedVideoTest, AVideoThatNeverAnswersLeavesTheGetButtonToCollect) {
    bridgetest::setVideoOutcome("NONE");
    engine::ui::Widget* get = openGiftsAndChoose();
    ASSERT_NE(get, nullptr);
    screen.tapNode(get);
    bridgetest::pumpFor(0.5);
    EXPECT_FALSE(giftGiven());
    // The widget is the same object under a new name, so the pointer taken earlier can be tapped
    // again, and this time the tap collects without asking for a video.
    EXPECT_EQ(get->getName(), "btn_get");
    screen.tapNode(get);
    EXPECT_TRUE(giftGiven());
    EXPECT_TRUE(musicPlays());
}

TEST_F(RewardedVideoTest, AScreensVideoAnsweredWhileTheGiftsAreUpReachesTheScreen) {
    RewardListener below;
    ZQRewardManager::getInstance()->addDelegate(&below);
    // The request is made before the gifts open, so its answer belongs to the screen below
    // although the pop-up is on top when it arrives.
    ZQRewardManager::getInstance()->showRewardAd("bow", 3);
    screen.driver->advance(0.2f);
    engine::SettingsStore::getInstance().setIntegerForKey("user_key_level", 5);
    UpgradeLayer::show(screen.scene, nullptr); // the hearts filled the level meanwhile
    ASSERT_TRUE(bridgetest::pumpUntil([&] { return !below.played.empty(); }));
    // The listener lives on this test's stack, so it must leave the manager before the function
    // ends.
    ZQRewardManager::getInstance()->removeDelegate(&below);
    EXPECT_EQ(below.played.front().code, 1);
    // The name and index handed to showRewardAd come back unchanged, which is how a screen
    // recognises its own request.
    EXPECT_EQ(below.played.front().rewardName, "bow");
    EXPECT_EQ(below.played.front().rewardIndex, 3);
    EXPECT_EQ(screen.all<UpgradeLayer>().size(), size_t(1)) << "the gifts wait for the child's choice";
    EXPECT_FALSE(giftGiven());
}

TEST_F(RewardedVideoTest, TheMusicComesBackAfterASkippedOrRefusedDoubleVideo) {
    ZQAudioUtil::getInstance()->openAllAudio();
    ZQAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
    bridgetest::setVideoOutcome("SKIPPED");
    GotCSBLayer::showGotCSBLayer(screen.scene, kGiftTypeCoin, "res/assets_ld/public/gift/gift_star.png", 7,
                                 true, nullptr);
    screen.driver->advance(0.5f);
    screen.tapNode(screen.find("btn_getfree"));
    EXPECT_FALSE(musicPlays());
    // Only the music is waited for: a skipped video pays nothing here and the pop-up stays open,
    // so the plain button can still collect the single 7.
    ASSERT_TRUE(bridgetest::pumpUntil([&] { return musicPlays(); })) << "the skipped video's answer";
    screen.tapNode(screen.find("btn_get"));
    // Coins are credited during the closing animation, so the total is read only after it has had
    // time to run.
    screen.driver->advance(2.0f);
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), 7);

    bridgetest::script("setRefuse", "(Z)V", JNI_TRUE);
    GotCSBLayer::showGotCSBLayer(screen.scene, kGiftTypeCoin, "res/assets_ld/public/gift/gift_star.png", 7,
                                 true, nullptr);
    screen.driver->advance(0.5f);
    screen.tapNode(screen.find("btn_getfree"));
    // Checked directly after the tap, without pumping: a refused request must not leave the music
    // waiting for an answer.
    EXPECT_TRUE(musicPlays()) << "no video plays, so the music does not wait";
}

} // namespace
} // namespace economy_test
