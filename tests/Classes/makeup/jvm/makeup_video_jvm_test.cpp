// The make-up table's rewarded videos with the platform's Java side answering: a video-locked tool or
// item unlocks on a rewarded result and on nothing else, and a failed request leaves nothing pending.
#include "../makeup_fixture.h"
#include "tests/Classes/bridges/jvm_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/KestroLibrary/JniSupport.h"
#include "depends/component/data/TBXManager.h"

#include <chrono>
#include <functional>
#include <thread>

using engine::Vec2;

namespace makeup_test {
namespace {

class MakeUpVideoTest : public MakeUpFixtureT<bridgetest::JvmTest> {
protected:
    void SetUp() override {
        MakeUpFixtureT<bridgetest::JvmTest>::SetUp();
        bridgetest::readyRewardedVideos(30);
        TBXManager::getInstance()->unPurchaseAll(TBXManager::kTypeRewardedVideo);
    }
    void online(bool on) { bridgetest::script("setOnline", "(Z)V", on ? JNI_TRUE : JNI_FALSE); }
    void outcome(const char* what) { bridgetest::setVideoOutcome(what); }
    /// Steps frames (the Java side answers from its own threads) until done() or about 5 s have passed.
    bool frameUntil(const std::function<bool()>& done) {
        return bridgetest::frameUntil([this] { driver->step(); }, done);
    }
    void frameFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            driver->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    Tool* videoPen() { return scene->getToolPages()->getTool(4, 2); }
    void toPageFour() {
        startScene();
        for (int i = 0; i < 3; ++i)
            nextPage();
        ASSERT_EQ(page(), 4);
    }
};

TEST_F(MakeUpVideoTest, RewardedVideoUnlocksTheToolAndTheMusicComesBack) {
    toPageFour();
    Tool* pen = videoPen();
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->getChildByTag(MakeUpScene::BADGE_VIDEO), nullptr)
        << "a video badge while a video is ready";
    shot("page4_locked");
    driver->tap(toolCentre(pen));
    EXPECT_EQ(scene->getRewardTool(), pen);
    ASSERT_TRUE(frameUntil([&] { return scene->getRewardTool() == nullptr; }));
    EXPECT_EQ(pen->getChildByTag(MakeUpScene::BADGE_VIDEO), nullptr);
    EXPECT_EQ(TBXManager::getInstance()->isFree("mk_linerpen", 0), 0);
    EXPECT_TRUE(driver->soundPlayed("sounds/got.mp3"));
    EXPECT_TRUE(scene->touchTool(pen));
}

TEST_F(MakeUpVideoTest, SkippedOrFailedVideoUnlocksNothingAndForgetsTheTool) {
    toPageFour();
    Tool* pen = videoPen();
    ASSERT_NE(pen, nullptr);
    outcome("SKIPPED");
    driver->tap(toolCentre(pen));
    ASSERT_TRUE(frameUntil([&] { return scene->getRewardTool() == nullptr; }));
    EXPECT_NE(pen->getChildByTag(MakeUpScene::BADGE_VIDEO), nullptr);
    EXPECT_NE(TBXManager::getInstance()->isFree("mk_linerpen", 0), 0);
    // A later rewarded video asked for elsewhere must not unlock the pen.
    outcome("REWARDED");
    frameFor(10);
    EXPECT_NE(pen->getChildByTag(MakeUpScene::BADGE_VIDEO), nullptr);
}

TEST_F(MakeUpVideoTest, WithoutNetworkTheToolShowsThePlainLockAndIgnoresTaps) {
    online(false);
    toPageFour();
    Tool* pen = videoPen();
    ASSERT_NE(pen, nullptr);
    EXPECT_NE(pen->getChildByTag(MakeUpScene::BADGE_PLAIN), nullptr);
    driver->tap(toolCentre(pen));
    frameFor(40);
    EXPECT_EQ(scene->getRewardTool(), nullptr);
    EXPECT_NE(pen->getChildByTag(MakeUpScene::BADGE_PLAIN), nullptr);
}

} // namespace
} // namespace makeup_test
