// The spa's video-locked eye mask with the platform's Java side answering: a watched video unlocks the
// mask, takes its badge off and brings the paused music back; a skipped one unlocks nothing.
#include "../spa_fixture.h"
#include "tests/Classes/bridges/jvm_fixture.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "engine/audio/audio_engine.h"

#include <functional>

namespace spa_test {
namespace {

class SpaVideoTest : public SpaFixtureT<bridgetest::JvmTest> {
protected:
    void SetUp() override {
        SpaFixtureT<bridgetest::JvmTest>::SetUp();
        bridgetest::readyRewardedVideos(30);
        TBXManager::getInstance()->unPurchaseAll(TBXManager::kTypeRewardedVideo);
    }
    void outcome(const char* what) { bridgetest::setVideoOutcome(what); }
    /// Steps frames (the Java side answers from its own threads) until done() or about 5 s have passed.
    bool frameUntil(const std::function<bool()>& done) {
        return bridgetest::frameUntil([this] { driver->step(); }, done);
    }
    Tool* rosePlate() {
        startScene();
        goToPage(8);
        return tool(8, 3);
    }
};

TEST_F(SpaVideoTest, WatchedVideoUnlocksTheMaskAndTheMusicComesBack) {
    Tool* plate = rosePlate();
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->getChildByTag(SpaScene::BADGE_VIDEO), nullptr);
    EXPECT_FALSE(scene->touchTool(plate));
    shot("video_locked");
    driver->tap(toolCentre(plate));
    EXPECT_EQ(scene->getRewardTool(), plate);
    ASSERT_TRUE(frameUntil([&] { return scene->getRewardTool() == nullptr; }));
    EXPECT_EQ(plate->getChildByTag(SpaScene::BADGE_VIDEO), nullptr);
    EXPECT_EQ(TBXManager::getInstance()->isFree("spa_gel", 0), 0);
    EXPECT_TRUE(driver->soundPlayed("sounds/got.mp3"));
    EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying()) << "the music plays again";
    EXPECT_TRUE(scene->touchTool(plate));
    shot("video_unlocked");
}

TEST_F(SpaVideoTest, SkippedVideoUnlocksNothingAndForgetsTheMask) {
    Tool* plate = rosePlate();
    ASSERT_NE(plate, nullptr);
    outcome("SKIPPED");
    driver->tap(toolCentre(plate));
    ASSERT_TRUE(frameUntil([&] { return scene->getRewardTool() == nullptr; }));
    EXPECT_NE(plate->getChildByTag(SpaScene::BADGE_VIDEO), nullptr);
    EXPECT_NE(TBXManager::getInstance()->isFree("spa_gel", 0), 0);
    EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

} // namespace
} // namespace spa_test
