// Analytics, sharing and more games against the Java side.
#include "jvm_fixture.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/ZQMGManager.h"
#include "GameFramework/KestroLibrary/ZQSocialNetwork.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

#include <filesystem>
#include <thread>

namespace bridgetest {
namespace {

using AnalyticsTest = JvmTest;
using ShareTest = JvmTest;
using MoreGamesTest = JvmTest;

// Checks three native managers against their Java side: analytics events, image sharing and the
// more-games wall. Outgoing calls are read back at once from what Java stored or logged. Results
// raised on Java threads are queued, so those tests pump the engine until they have arrived. Only
// the latest analytics event can be read back, so it is checked after the call that sent it.
std::string lastEvent() {
    return scriptString("lastAnalyticsEvent", "()Ljava/lang/String;");
}

TEST_F(AnalyticsTest, EventsArriveWithTheirTextIntact) {
    ZQAnalysis* analysis = ZQAnalysis::getInstance();
    analysis->sendEvent("场景", "换装");
    EXPECT_EQ(lastEvent(), "场景=换装");
    // An empty map is still sent as a map: the text ends in {}, unlike that of the two-argument
    // call.
    analysis->sendEvent("map", "v", {});
    EXPECT_EQ(lastEvent(), "map=v {}");
    using namespace std::string_literals;
    // Key and value are both cut at their embedded NUL, giving cut and a. The s literals matter: a
    // plain literal would lose everything after the NUL before the call. The entry for cut is
    // listed first although it was given second.
    analysis->sendEvent("map", "v", {{"颜色", "粉红"}, {"cut"s + '\0' + "away", "a\0b"s}});
    EXPECT_EQ(lastEvent(), "map=v {cut=a, 颜色=粉红}");
}

TEST_F(AnalyticsTest, TimedEventSendsTheWholeSecondsSinceTheLastBegin) {
    ZQAnalysis* analysis = ZQAnalysis::getInstance();
    analysis->beginEvent("a");
    // Another event begun in between does not disturb the one being timed, and less than a full
    // second is sent as 0.
    analysis->beginEvent("b");
    analysis->endEvent("a");
    EXPECT_EQ(lastEvent(), "a=0");
}

TEST_F(ShareTest, ShareSavesAPngAndTheResultReachesTheCallbackOnTheEngineThread) {
    engine::RefPtr<engine::Image> picture(engine::Image::create());
    picture->initEmpty(2, 2);
    // An off-centre pixel with three different channel values shows up swapped channels or a
    // flipped picture: mirrored both ways, (1, 1) of a 2x2 image would be (0, 0). PNG is lossless,
    // so the exact comparison holds.
    picture->setPixel(1, 1, {10, 20, 30, 255});
    std::vector<std::pair<int, std::thread::id>> results;
    ZQSocialNetwork::getInstance()->setOnSocialNeworkResult([&](int result) {
        results.push_back({result, std::this_thread::get_id()});
    });

    ZQSocialNetwork::getInstance()->shareWithImage(picture.get());
    const std::string shared = scriptString("lastSharedPath", "()Ljava/lang/String;");
    EXPECT_EQ(std::filesystem::path(shared).parent_path(), std::filesystem::path(picturesDir()) / "share");
    engine::RefPtr<engine::Image> decoded(engine::Image::createWithFile(shared));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getPixel(1, 1), (engine::Color4B{10, 20, 30, 255}));

    // The share itself reports one result, 0. The two scripted ones have to follow it in the order
    // they were raised.
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(results[0].first, 0);
    EXPECT_EQ(results[0].second, std::this_thread::get_id());
    script("shareResultOnThread", "(I)V", jint(7));
    script("shareResultOnThread", "(I)V", jint(8));
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(results[1].first, 7);
    EXPECT_EQ(results[2].first, 8);
    ZQSocialNetwork::getInstance()->setOnSocialNeworkResult(nullptr);
}

class WallListener : public KSMoreGameDelegate {
public:
    void onIntegralWallRewarded(const std::string& points) override { rewards.push_back(points); }
    std::vector<std::string> rewards;
};

TEST_F(MoreGamesTest, IconArgumentsAreReorderedAndRewardsReachTheListeners) {
    ZQMGManager* manager = ZQMGManager::getInstance();
    manager->showMoreGameIcon(10, 20, 100, 50);
    // The native call takes the position first and the size second, while Java gets the size
    // first. Four different numbers show that each lands in its place.
    EXPECT_TRUE(javaLogContains("more games: icon width=100 height=50 x=10 y=20"));
    EXPECT_TRUE(manager->hasMoreGame());
    EXPECT_FALSE(manager->hasIntegralWall());

    WallListener listener;
    manager->addDelegate(&listener);
    manager->showIntegralWall();
    // A reward of 0 is passed on like any other, and the numbers reach the listener as decimal
    // text.
    script("wallRewardOnThread", "(I)V", jint(0));
    script("wallRewardOnThread", "(I)V", jint(25));
    ASSERT_TRUE(pumpUntil([&] { return listener.rewards.size() == 2; }));
    EXPECT_EQ(listener.rewards, (std::vector<std::string>{"0", "25"}));
    manager->removeDelegate(&listener);
}

} // namespace
} // namespace bridgetest
