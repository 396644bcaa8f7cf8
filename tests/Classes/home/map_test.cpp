// The town map: buildings enter their games on a tap but not on a drag, the background follows at half
// speed, the first-run questions come once, and the phone-call intro is offered one at a time.
#include "home_fixture.h"

#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"
#include "depends/component/data/GameData.h"
#include "engine/io/settings_store.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/map/CallLayer.h"
#include "scenes/map/ChooseAgeLayer.h"
#include "scenes/map/MapScene.h"

#include <cmath>

namespace home_test {
namespace {

class MapTest : public HomeFixture {
protected:
    MapScene* openMap() {
        engine::Scene* scene = MapScene::createScene();
        run(scene);
        driver->advance(2.5f); // the first-entry pan has ended
        return testing_support::firstChildOfType<MapScene>(scene);
    }
    /// Scrolls the town so that the building's hot-spot is in the middle of the screen; its world centre.
    engine::Vec2 bringIntoView(MapScene* map, int tag) {
        CorrectUIScrollView* scroll = map->getScrollView();
        engine::Node* spot = scroll->getChildByTag(tag);
        const engine::Vec2 centre = spot->getPosition() + engine::Vec2(spot->getContentSize().width / 2, 500);
        scroll->setInnerContainerPosition(engine::Vec2(320 - centre.x, 0));
        driver->step(1);
        return spot->convertToWorldSpace(engine::Vec2(spot->getContentSize().width / 2, 500));
    }
};

TEST_F(MapTest, EachBuildingRequestsItsGameOnATap) {
    skipFirstRun();
    const int expected[] = {3, 4, 5, 6, 9, 8};
    for (int row = 0; row < 6; ++row) {
        MapScene* map = openMap();
        ASSERT_NE(map, nullptr);
        driver->tap(bringIntoView(map, MapScene::FIRST_BUILDING_TAG + row));
        EXPECT_EQ(requestedScene(), expected[row]) << "building " << row;
        EXPECT_TRUE(GameData::getInstance()->getPopDailyBounds());
        GameData::getInstance()->setPopDailyBounds(false); // else the next map opens the daily bonus
    }
    EXPECT_FALSE(store().getBoolForKey("clickMapSpaPrompt", true));
}

TEST_F(MapTest, ADragAcrossABuildingScrollsWithoutEnteringIt) {
    skipFirstRun();
    MapScene* map = openMap();
    ASSERT_NE(map, nullptr);
    const engine::Vec2 p = bringIntoView(map, MapScene::FIRST_BUILDING_TAG + 2);
    const float before = map->getScrollView()->getInnerContainerPosition().x;
    // Ten steps of 12 points out and back: it ends where it began, inside the building.
    driver->touchDown(0, p);
    driver->step(1);
    for (int i = 1; i <= 10; ++i) {
        driver->touchMove(0, p + engine::Vec2(12.0f * float(i), 0));
        driver->step(1);
    }
    for (int i = 9; i >= 0; --i) {
        driver->touchMove(0, p + engine::Vec2(12.0f * float(i), 0));
        driver->step(1);
    }
    driver->touchUp(0, p);
    driver->step(1);
    EXPECT_EQ(requestedScene(), 0);
    driver->drag(p, p + engine::Vec2(-150, 0), 10);
    driver->step(2);
    EXPECT_EQ(requestedScene(), 0);
    EXPECT_LT(map->getScrollView()->getInnerContainerPosition().x, before - 100);

    // A slow drag whose every step stays within 5 points still counts as a tap.
    const engine::Vec2 q = bringIntoView(map, MapScene::FIRST_BUILDING_TAG + 2);
    driver->drag(q, q + engine::Vec2(40, 0), 10);
    EXPECT_EQ(requestedScene(), 5);
    GameData::getInstance()->setPopDailyBounds(false);
}

TEST_F(MapTest, TheBackgroundMovesAtHalfTheTownsSpeed) {
    skipFirstRun();
    MapScene* map = openMap();
    ASSERT_NE(map, nullptr);
    for (float x : {-4000.0f, -1234.0f, -10.0f}) {
        map->getScrollView()->setInnerContainerPosition(engine::Vec2(x, 0));
        driver->step(1);
        EXPECT_FLOAT_EQ(map->getBackgroundLayer()->getPositionX(), x / 2);
    }
}

TEST_F(MapTest, TheQuestionsComeOnceAndThenThePhoneRings) {
    MapScene* map = openMap();
    ASSERT_NE(map, nullptr);
    auto* next = dynamic_cast<engine::ui::Button*>(find("btn_sex"));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isVisible()) << "no answer yet";
    tapNode(find("boy_16"));
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(find("point_1")->isVisible());
    tapNode(find("girl_17"));
    EXPECT_TRUE(find("point_2")->isVisible());
    EXPECT_FALSE(find("point_1")->isVisible());

    // A double tap on "next" builds one age question only.
    const engine::Vec2 at = centreOf(next);
    driver->tap(at);
    driver->tap(at);
    EXPECT_TRUE(store().getBoolForKey("count_sex_finish", false));
    EXPECT_EQ(all<ChooseAgeLayer>().size(), size_t(1));
    driver->advance(1.0f);
    EXPECT_EQ(find("btn_sex"), nullptr) << "the gender question has gone";

    auto* ok = dynamic_cast<engine::ui::Button*>(find("btn_age"));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isVisible()) << "hidden until the wheel turns";
    driver->advance(2.0f); // the wheel listens from 2 s on
    ChooseAgeLayer* wheel = all<ChooseAgeLayer>().front();
    const engine::Vec2 w = centreOf(wheel->getScrollView());
    driver->drag(w, w + engine::Vec2(-70, 0), 10);
    driver->step(2);
    EXPECT_TRUE(ok->isVisible());
    ASSERT_NE(wheel->getCurrentItem(), nullptr);
    tapNode(ok);
    EXPECT_TRUE(store().getBoolForKey("count_age_finish", false));
    EXPECT_TRUE(all<CallLayer>().empty()) << "the call waits for the question to leave";
    driver->advance(1.0f);
    EXPECT_EQ(map->getAgeQuestion(), nullptr);
    EXPECT_EQ(all<CallLayer>().size(), size_t(1));

    // A second launch asks nothing again (the call is not offered while the daily marker shows).
    openMap();
    EXPECT_EQ(find("btn_sex"), nullptr);
    EXPECT_EQ(find("btn_age"), nullptr);
}

TEST_F(MapTest, TheHandComesBackOnEveryEntryUntilTheFirstBuildingIsTapped) {
    store().setBoolForKey("count_sex_finish", true);
    store().setBoolForKey("count_age_finish", true);
    store().setBoolForKey("finishDialog", false);
    MapScene* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getClickPrompt(), nullptr) << "before the phone call has been heard";
    store().setBoolForKey("finishDialog", true); // the call has ended; the child goes home and comes back
    map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->getClickPrompt(), nullptr) << "the first building was never tapped";
    driver->tap(bringIntoView(map, MapScene::FIRST_BUILDING_TAG));
    ASSERT_EQ(requestedScene(), 3);
    GameData::getInstance()->setPopDailyBounds(false);
    map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getClickPrompt(), nullptr) << "the hand has done its work";
}

TEST_F(MapTest, AfterABuildingTapTheNextEntryPopsTheDailyBonus) {
    skipFirstRun();
    MapScene* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(all<DailyBoundsLayer>().empty()) << "not by itself on the first entry of a run";
    driver->tap(bringIntoView(map, MapScene::FIRST_BUILDING_TAG));
    ASSERT_EQ(requestedScene(), 3);
    openMap();
    EXPECT_EQ(all<DailyBoundsLayer>().size(), size_t(1)) << "today's bonus is still open";
    GameData::getInstance()->setPopDailyBounds(false);
}

TEST_F(MapTest, OnlyOnePhoneCallIsLiveAtATime) {
    skipFirstRun();
    store().setBoolForKey("finishDialog", false);
    MapScene* map = openMap();
    ASSERT_NE(map, nullptr);
    map->showCall();
    map->showCall();
    map->daliyBoundsCloseNotification(nullptr);
    EXPECT_EQ(all<CallLayer>().size(), size_t(1));
}

} // namespace
} // namespace home_test
