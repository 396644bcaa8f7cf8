// The play-through's steps on the splash, the home screen and the town map: the first-run questions and
// the phone call, scrolling the town to a building, and taking the rewards that pop up on the way.
#include "Component/controller/LoadingLayer.h"
#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/economy/UpgradeLayer.h"
#include "scenes/home/HomeScene.h"
#include "scenes/map/CallLayer.h"
#include "scenes/map/ChooseAgeLayer.h"
#include "scenes/map/MapScene.h"
#include "tests/play/play_steps.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vec2;

namespace play {

namespace {
/// A scene switch: the loading layer, the fade and the new scene's entrance.
constexpr float SWITCH_SECONDS = 6.0f;
/// The height above a building's foot at which the child taps it (clear of the bar at the bottom).
constexpr float BUILDING_TAP_HEIGHT = 500;

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}
} // namespace

void splashToHome(Player& player) {
    player.advance(0.5f);
    ASSERT_NE(player.find("splash_logo"), nullptr) << "the splash first";
    ASSERT_TRUE(player.waitFor([&] { return screen<HomeScene>(player) != nullptr; }, 8.0f))
        << "no home screen";
    ASSERT_NE(player.waitForShown("btn_play", 3.0f), nullptr);
    EXPECT_TRUE(player.driver().soundPlayed("sounds/voice/title.mp3")) << "the home screen speaks its title";
}

void homeToMap(Player& player) {
    ASSERT_TRUE(player.tapUntil(
        "btn_play", [&] { return player.first<LoadingLayer>() != nullptr; }, 3.0f))
        << "the play button starts the switch";
    ASSERT_TRUE(player.waitFor([&] { return screen<MapScene>(player) != nullptr; }, SWITCH_SECONDS))
        << "the play button leads to the map";
}

void firstRunQuestions(Player& player) {
    ASSERT_TRUE(player.tapUntil(
        "girl_17", [&] { return player.findShown("point_2") != nullptr; }, 8.0f))
        << "the gender question marks the girl";
    EXPECT_EQ(player.findShown("point_1"), nullptr) << "and not the boy";
    ASSERT_TRUE(player.tapUntil(
        "btn_sex", [&] { return player.first<ChooseAgeLayer>() != nullptr; }, 3.0f))
        << "the age question";
    player.advance(2.2f); // the wheel takes drags from 2 s on
    ChooseAgeLayer* wheel = player.first<ChooseAgeLayer>();
    ASSERT_NE(wheel, nullptr);
    const Vec2 middle = Player::centreOf(wheel->getScrollView());
    player.drag(middle, middle + Vec2(-70, 0), 10);
    ASSERT_TRUE(player.tap(player.waitForShown("btn_age", 2.0f))) << "the wheel was turned";
    EXPECT_TRUE(store().getBoolForKey("count_sex_finish", false));
    EXPECT_TRUE(store().getBoolForKey("count_age_finish", false));

    // The phone rings: answer, tap through the lines, answer Lisa's aside, then done.
    ASSERT_TRUE(player.tap(player.waitForShown("btn_answer", 4.0f))) << "the phone call";
    player.advance(2.2f);
    engine::Node* done = nullptr;
    for (int line = 0; line < 12 && !(done = player.findShown("btn_done")); ++line) {
        if (!player.tap("btn_answer"))
            player.tap("Panel_1");
        player.advance(2.1f);
    }
    ASSERT_TRUE(player.tap(done)) << "the call ends with its done button";
    ASSERT_TRUE(player.waitFor([&] { return player.findShown("dialog_box") == nullptr; }, 3.0f))
        << "the call goes";
    EXPECT_TRUE(store().getBoolForKey("finishDialog", false));
}

void enterBuilding(Player& player, int building) {
    MapScene* map = screen<MapScene>(player);
    ASSERT_NE(map, nullptr) << "on the map";
    player.advance(2.5f); // the map's first pan
    takeOpenRewards(player);
    engine::Node* spot = map->getScrollView()->getChildByTag(MapScene::FIRST_BUILDING_TAG + building);
    ASSERT_NE(spot, nullptr) << "building " << building;
    auto target = [spot] {
        return spot->convertToWorldSpace(Vec2(spot->getContentSize().width / 2, BUILDING_TAP_HEIGHT));
    };
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float middle = origin.x + engine::Director::getInstance()->getVisibleSize().width / 2;
    for (int drag = 0; drag < 20 && !Player::onScreen(target(), 80); ++drag) {
        const float dx = std::clamp(middle - target().x, -250.0f, 250.0f);
        // A slow drag that rests before the finger lifts, so the town does not fling on.
        const Vec2 from(middle, origin.y + 300);
        testing_support::EngineDriver& driver = player.driver();
        driver.touchDown(0, from);
        driver.step();
        for (int i = 1; i <= 20; ++i) {
            driver.touchMove(0, from + Vec2(dx * float(i) / 20, 0));
            driver.step();
        }
        driver.step(10);
        driver.touchUp(0, from + Vec2(dx, 0));
        player.advance(1.0f);
    }
    ASSERT_TRUE(Player::onScreen(target(), 80)) << "building " << building << " scrolled into view";
    const int wanted = MapScene::BUILDING_SCENES[size_t(building)];
    player.tap(target());
    ASSERT_TRUE(player.waitFor([&] { return screen<MapScene>(player) == nullptr; }, SWITCH_SECONDS))
        << "building " << building << " enters scene type " << wanted;
    player.advance(1.5f); // the game's entrance
}

namespace {

enum class Popup { None, Reward, DailyBonus, LevelUpGifts };

/// The front-most of the reward pop-ups, the daily bonus and the level-up gifts: the one a touch reaches.
Popup frontPopup(Player& player, engine::Node*& layer) {
    layer = nullptr;
    Popup front = Popup::None;
    for (engine::Node* node : player.inDrawOrder()) {
        if (dynamic_cast<GotCSBLayer*>(node))
            front = Popup::Reward;
        else if (dynamic_cast<DailyBoundsLayer*>(node))
            front = Popup::DailyBonus;
        else if (dynamic_cast<UpgradeLayer*>(node))
            front = Popup::LevelUpGifts;
        else
            continue;
        layer = node;
    }
    return front;
}

size_t rewardCount(Player& player) {
    return player.all<GotCSBLayer>().size();
}

} // namespace

void takeOpenRewards(Player& player) {
    // The front pop-up is looked up again after each wait: one may go by itself or open another.
    for (int round = 0; round < 8; ++round) {
        engine::Node* layer = nullptr;
        switch (frontPopup(player, layer)) {
        case Popup::None:
            return;
        case Popup::Reward: {
            player.advance(0.8f); // "in"
            if (frontPopup(player, layer) != Popup::Reward)
                break;
            engine::Node* get = player.findShown("btn_get_1", layer);
            if (!get)
                get = player.findShown("btn_get", layer);
            ASSERT_TRUE(player.tap(get)) << "the reward pop-up has a get button";
            player.advance(2.5f);
            break;
        }
        case Popup::DailyBonus: {
            player.advance(0.8f);
            if (frontPopup(player, layer) != Popup::DailyBonus)
                break;
            const int today = store().getIntegerForKey("key_daily", 0) + 1;
            const size_t rewards = rewardCount(player);
            ASSERT_TRUE(player.tap(player.findShown("day" + std::to_string(today), layer)))
                << "the daily bonus offers day " << today;
            // The day is claimed through a rewarded video when one is ready: its end comes from Java.
            ASSERT_TRUE(player.waitForJava([&] { return rewardCount(player) > rewards; }, 5.0f))
                << "the daily bonus gives its reward";
            break;
        }
        case Popup::LevelUpGifts: {
            player.advance(1.2f); // "store_in"
            if (frontPopup(player, layer) != Popup::LevelUpGifts)
                break;
            // A box's touch area carries the box's name; the first node of that name is the box itself.
            engine::Node* box = player.findShown("box1", layer);
            engine::Node* area = nullptr;
            for (engine::Node* child : box ? box->getChildren() : std::vector<engine::Node*>())
                if (!area && child != box)
                    area = player.findShown("box1", child);
            ASSERT_TRUE(player.tap(area)) << "the level-up gifts offer a box";
            engine::Node* get = nullptr;
            ASSERT_TRUE(player.waitFor(
                [&] {
                    return (get = player.findShown("btn_get", layer)) ||
                           (get = player.findShown("btn_getfree", layer));
                },
                4.0f))
                << "the opened boxes offer a get button";
            const size_t rewards = rewardCount(player);
            ASSERT_TRUE(player.tap(get));
            // With a rewarded video ready the gift comes after it, from Java.
            ASSERT_TRUE(player.waitForJava([&] { return rewardCount(player) > rewards; }, 5.0f))
                << "the level-up gift is given";
            break;
        }
        }
    }
    ADD_FAILURE() << "a pop-up stays open";
}

} // namespace play
