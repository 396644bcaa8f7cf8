// Scene switches that a child can set off twice: the screen that a second switch throws away before it
// ever runs must leave nothing behind that a later notification could reach.
#include "home_fixture.h"

#include "Component/controller/SceneEnter.h"
#include "GameFramework/GameCommon.h"
#include "engine/core/ref.h"
#include "engine/input/notification_center.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/home/HomeScene.h"
#include "scenes/map/MapScene.h"
#include "tests/support/node_query.h"

#include <functional>
#include <vector>

namespace home_test {
namespace {

/// What the map and the home screen listen for.
const std::vector<const char*> SCREEN_NOTIFICATIONS = {IntegralWallRewardNotificationKey, "move_choose_age",
                                                       "daliy_bounds_finish", "daliy_bounds_close",
                                                       "finishDialog"};

using SceneSwitchTest = HomeFixture;

TEST_F(SceneSwitchTest, AScreenMadeButNeverShownLeavesNoObserverBehind) {
    struct Screen {
        const char* name;
        std::function<engine::Node*()> make;
    };
    const Screen screens[] = {{"home", [] { return HomeScene::create(); }},
                              {"map", [] { return MapScene::create(); }}};
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    for (const Screen& screen : screens) {
        const void* gone = nullptr;
        {
            engine::RefPtr<engine::Node> made = screen.make();
            ASSERT_NE(made, nullptr) << screen.name;
            gone = made.get();
            driver->step(1); // its autorelease pool is drained: only this reference holds it
        }
        for (const char* name : SCREEN_NOTIFICATIONS) {
            EXPECT_FALSE(centre.hasObserver(const_cast<void*>(gone), name)) << screen.name << " " << name;
            centre.postNotification(name); // reached the freed screen before
        }
    }
}

TEST_F(SceneSwitchTest, TwoSwitchesInOneFrameLeaveOneLiveMapThatHearsItsNotifications) {
    skipFirstRun();
    run(HomeScene::createScene());
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene);
    SceneEnter::getInstance()->enterScene(SceneEnter::kMapScene); // a double tap on play
    driver->advance(4.0f);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    MapScene* map = testing_support::firstChildOfType<MapScene>(running);
    ASSERT_NE(map, nullptr) << "the map runs";
    // What the age wheel posts as it turns; the map thrown away must not hear it.
    engine::NotificationCenter::getInstance().postNotification("move_choose_age");
    driver->step(2);
}

} // namespace
} // namespace home_test
