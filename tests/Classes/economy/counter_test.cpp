// The coin and heart counter and the collectables, driven on the virtual clock.
#include "economy_fixture.h"

#include "depends/component/data/GameData.h"
#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/settings_store.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "scenes/common/VirtualCurrencyLayer.h"
#include "scenes/economy/UpgradeLayer.h"

#include <cmath>

namespace economy_test {
namespace {

TBXManager* items() {
    return TBXManager::getInstance();
}

std::string textOf(engine::Node* node) {
    auto* text = dynamic_cast<engine::ui::Text*>(node);
    return text ? text->getString() : "<none>";
}

// Copies the strings out, so the result stays usable after the labels themselves have left the
// scene.
std::vector<std::string> floatingTexts(const std::vector<engine::Label*>& labels) {
    std::vector<std::string> texts;
    for (engine::Label* label : labels)
        texts.push_back(label->getString());
    return texts;
}

// Half a second of virtual time has already passed when a test body starts, so the delays checked
// below count from the action in the test and not from the creation of the scene.
class CounterTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        driver->advance(0.5f); // the entry animation has ended: targets and heart area exist
    }
    // Returns the paths in the order they were played and then empties the log, so each call
    // reports only the sounds since the previous one. Comparing the whole list therefore also
    // checks the order and that nothing else was played.
    std::vector<std::string> soundsSince() {
        std::vector<std::string> names;
        for (const auto& sound : driver->playedSounds())
            names.push_back(sound.path);
        driver->clearSounds();
        return names;
    }
};

TEST_F(CounterTest, ShowsTheSavedTotalsAndLandsFlightsOnItsIcons) {
    EXPECT_EQ(textOf(find("quantity_3")), "0");
    EXPECT_EQ(textOf(find("Text_1")), "1");
    EXPECT_EQ(textOf(find("quantity_2")),
              std::to_string(LvManager::getInstance()->getCurrentLevelHeartNum()));
    EXPECT_EQ(counter->getName(), "VirtualCurrencyLayerCommonName");
    const engine::Vec2 coin = centreOf(find("gold_4"));
    // Flights end at this target, so it has to match the centre of the coin icon in both axes.
    EXPECT_FLOAT_EQ(counter->getCoinTarget().x, coin.x);
    EXPECT_FLOAT_EQ(counter->getCoinTarget().y, coin.y);
    EXPECT_NE(counter->getHeartTarget().x, 0.0f);
}

TEST_F(CounterTest, FlyingCoinsReachTheTotalOnArrivalWhileTheRunTotalRisesAtOnce) {
    // A known start for the run total makes the later 25 and 30 exact.
    GameData::getInstance()->setModuleTotalCoin(0);
    counter->addVirtualCoinWithAction(25, {320, 480}, nullptr, false);
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 25);
    // The flight lasts between 0.9 and 1.1 seconds: at 0.9 the saved total is still 0, and the
    // next 0.2 seconds bring the landing.
    driver->advance(0.9f);
    EXPECT_EQ(items()->getTotalCoin(), 0);
    driver->advance(0.2f);
    EXPECT_EQ(items()->getTotalCoin(), 25);
    EXPECT_EQ(textOf(find("quantity_3")), "25");

    // With the last argument true, the coins count for the run only: the run total goes from 25 to
    // 30 while the saved total stays at 25.
    counter->addVirtualCoinWithAction(5, {320, 480}, nullptr, true);
    // Longer than the 1.1 seconds a flight may need, so the unchanged total can't be explained by
    // coins still on their way.
    driver->advance(1.5f);
    EXPECT_EQ(items()->getTotalCoin(), 25);
    EXPECT_EQ(GameData::getInstance()->getModuleTotalCoin(), 30);
}

TEST_F(CounterTest, SpendingShowsTheDeductionAndCreditsAtOnce) {
    items()->addCoin(20);
    // Drops whatever was played so far, so the first list below holds only the sounds of the
    // spending.
    driver->clearSounds();
    // No time passes between this call and the check, so the 20 - 30 = -10 has to be booked inside
    // the call itself.
    counter->addVirtualCoinWithAction(-30, {0, 0}, nullptr, false);
    EXPECT_EQ(items()->getTotalCoin(), -10); // no floor: the scenes check the price first
    EXPECT_EQ(soundsSince(),
              (std::vector<std::string>{"sounds/ui/pay_to_unlock.mp3", "sounds/ui/get_star.mp3",
                                        "sounds/ui/the stars flash.mp3"}));
    // Zero takes the spending path too: it shows "-0" and plays the two star sounds, but not the
    // payment sound, and the total stays as it was.
    counter->addVirtualCoinWithAction(0, {0, 0}, nullptr, false);
    EXPECT_EQ(items()->getTotalCoin(), -10);
    EXPECT_EQ(soundsSince(),
              (std::vector<std::string>{"sounds/ui/get_star.mp3", "sounds/ui/the stars flash.mp3"}));
    const auto texts = floatingTexts(all<engine::Label>());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-30"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-0"), texts.end());
}

TEST_F(CounterTest, PriceHintTellsWhetherTheChildCanPay) {
    // The price is passed as a negative change of -10. Nine coins are one short, and the coin
    // added below makes exactly ten, which must already be enough.
    items()->addCoin(9);
    counter->showConfirmTextOrGoShop(-10, {320, 480}, {0.5f, 0.5f}, engine::TextHAlignment::RIGHT,
                                     engine::TextVAlignment::BOTTOM);
    EXPECT_TRUE(counter->isShowingConfirmText());
    items()->addCoin(1);
    counter->showConfirmTextOrGoShop(-10, {320, 480}, {0.5f, 0.5f}, engine::TextHAlignment::RIGHT,
                                     engine::TextVAlignment::BOTTOM);
    // The clock has not moved since the two calls, so both hints are still in the scene and can be
    // looked up together.
    const auto texts = floatingTexts(all<engine::Label>());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "去收集更多的金币"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "再次点击购买"), texts.end());
    driver->advance(2.1f);
    EXPECT_FALSE(counter->isShowingConfirmText());
}

TEST_F(CounterTest, APriceHintAtTheScreensEdgeStaysWhollyOnScreen) {
    // A tool or cell at either side of the screen: the hint is centred there and must not run off it.
    items()->addCoin(9);
    // The first two positions lie 20 points from the right and left edge of a 640-point screen;
    // the third, in the middle, is the control case that needs no shift.
    for (float x : {620.0f, 20.0f, 320.0f}) {
        SCOPED_TRACE(x);
        // The hint of the previous round is still in the scene because no time passes in this
        // loop. Without removing it, the search below could measure the wrong label.
        for (engine::Label* old : all<engine::Label>())
            if (old->getString() == "去收集更多的金币")
                old->removeFromParent();
        counter->showConfirmTextOrGoShop(-10, {x, 480}, {0.5f, 0.5f}, engine::TextHAlignment::RIGHT,
                                         engine::TextVAlignment::BOTTOM);
        engine::Label* hint = nullptr;
        for (engine::Label* label : all<engine::Label>())
            if (label->getString() == "去收集更多的金币")
                hint = label;
        ASSERT_NE(hint, nullptr);
        const engine::Rect box = hint->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), 640.0f);
        if (x == 320.0f) {
            EXPECT_FLOAT_EQ(hint->getPositionX(), 320.0f) << "a hint that fits stays where it was put";
        }
    }
}

TEST_F(CounterTest, HeartAreaOpensTheBubbleAndOtherTapsPassThrough) {
    int below = 0;
    auto* button = engine::ui::Button::create("res/assets_ld/public/gift/btn_get.png");
    button->setPosition({320, 300});
    button->addTouchEventListener([&below](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED)
            ++below;
    });
    // The negative order puts the button behind siblings of order zero or higher, so a tap reaches
    // it only if nothing in front swallows the touch.
    scene->addChild(button, -1);
    driver->step();

    driver->tap({320, 300});
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(counter->isHeartDialogShown());
    driver->tap(counter->getHeartTarget());
    EXPECT_TRUE(counter->isHeartDialogShown());
    driver->advance(0.3f);
    EXPECT_TRUE(find("bubble")->isVisible());
    // A tap outside the open bubble does two things at once: it closes the bubble and still
    // reaches the button below, so the count goes from 1 to 2.
    driver->tap({320, 300});
    EXPECT_FALSE(counter->isHeartDialogShown());
    EXPECT_EQ(below, 2);
}

TEST_F(CounterTest, EnoughHeartsRaiseTheLevelAndOpenOneGiftPopUp) {
    const int cost = LvManager::getInstance()->getCurrentLevelHeartNum();
    // With a cost of 1 the first call would add no hearts and prove nothing about falling short.
    // With a cost of 5, for example, four hearts must leave the level alone and the fifth must
    // raise it.
    ASSERT_GT(cost, 1);
    counter->addVirtualHeart(cost - 1);
    EXPECT_TRUE(all<UpgradeLayer>().empty());
    // The level check runs inside the call, so the pop-up, the new level and the emptied heart
    // total are expected without advancing the clock.
    counter->addVirtualHeart(1);
    EXPECT_EQ(all<UpgradeLayer>().size(), size_t(1));
    EXPECT_EQ(LvManager::getInstance()->getLevel(), 2);
    EXPECT_EQ(items()->getTotalHeart(), 0);
    EXPECT_EQ(textOf(find("quantity_1")), "0");
    EXPECT_EQ(textOf(find("Text_1")), "2");
}

TEST_F(CounterTest, ACounterThatFindsEnoughHeartsOpensTheGiftsWhileItIsMade) {
    // Written straight to the saved total, past the counter's own level check, so the gifts can
    // only be opened by the counter that the next line creates.
    items()->setTotalHeart(LvManager::getInstance()->getCurrentLevelHeartNum());
    newScene(true);
    EXPECT_EQ(all<UpgradeLayer>().size(), size_t(1));
}

TEST_F(CounterTest, TheBarStaysFiniteAndFullAtTheTopLevelOrWithoutATable) {
    LvManager* levels = LvManager::getInstance();
    // Both tables give a cost of zero at saved level 2: the first has no rows, the second ends
    // there with a 0. Three hearts divided by that cost would not be finite.
    for (std::string table : {writeFile("header.csv", "level,upgradeHeartNumber\r"),
                              writeFile("top.csv", "level,upgradeHeartNumber\r1,4\r2,0\r")}) {
        levels->reloadTable(table);
        engine::SettingsStore::getInstance().setIntegerForKey("user_key_level", 2);
        items()->setTotalHeart(3);
        // The table, the level and the hearts were all changed without going through the counter,
        // so it has to be told to redraw.
        counter->updateHeartUI();
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("LoadingBar_1"));
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(std::isfinite(bar->getPercent())) << table;
        EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f) << table;
        EXPECT_FALSE(find("quantity_1")->isVisible()) << table;
        EXPECT_FALSE(find("tex")->isVisible()) << table;
    }
    // The level manager is a singleton, so the game's own table is put back for whatever runs
    // next.
    levels->reloadTable("configs/LevelFeelingConfig.csv");
}

TEST_F(CounterTest, UntappedCoinsAreCollectedByThemselvesOneEach) {
    counter->popCoinWithAction(3);
    EXPECT_EQ(counter->getPoppedCoinCount(), size_t(3));
    // At 5.5 seconds the coins still wait or fly; by 5.9 all three have been credited.
    driver->advance(5.5f);
    EXPECT_EQ(items()->getTotalCoin(), 0);
    driver->advance(0.4f);
    EXPECT_EQ(items()->getTotalCoin(), 3);
    EXPECT_EQ(counter->getPoppedCoinCount(), size_t(0));
    const auto texts = floatingTexts(all<engine::Label>());
    // Each coin shows its own "+1"; a single "+3" would fail here.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "+1"), 3);
    // Longer than the first collection took, so a second credit of the same coins would show up.
    driver->advance(6.0f);
    EXPECT_EQ(items()->getTotalCoin(), 3);
}

TEST_F(CounterTest, ATappedCoinFliesInAtOnceAndIsCreditedOnce) {
    counter->popCoinWithAction(1);
    driver->advance(1.0f);
    engine::Node* coin = find("coin");
    ASSERT_NE(coin, nullptr);
    const engine::Vec2 at = centreOf(coin);
    // Touching down on the coin is not enough; the touch must also end on it. This one is released
    // 200 points away, and the coin has to stay.
    driver->touchDown(0, at);
    driver->step();
    driver->touchUp(0, at + engine::Vec2(0, 200)); // ends outside: not collected
    driver->step();
    EXPECT_EQ(counter->getPoppedCoinCount(), size_t(1));
    tapNode(coin);
    tapNode(coin); // a second tap during the flight
    // One flight's time. The two taps together must give one coin, not two.
    driver->advance(0.9f);
    EXPECT_EQ(items()->getTotalCoin(), 1);
    EXPECT_EQ(counter->getPoppedCoinCount(), size_t(0));
    // Brings the coin's age to about 6.9 seconds, past the 5.5 to 5.9 at which an untapped coin is
    // collected.
    driver->advance(5.0f); // the automatic collection finds nothing left
    EXPECT_EQ(items()->getTotalCoin(), 1);
}

TEST_F(CounterTest, CollectablesLeftOnScreenAreCreditedOnceWhenTheCounterLeaves) {
    const int cost = LvManager::getInstance()->getCurrentLevelHeartNum();
    // Two hearts must not fill the level, or the heart total would drop to zero instead of showing
    // the 2 expected below.
    ASSERT_GT(cost, 2);
    counter->popCoinWithAction(3);
    counter->popHeartWithAction(2);
    driver->advance(1.0f);
    tapNode(find("coin")); // still flying when the child leaves
    // Shorter than a flight, so at the change of scene one coin is in the air and two are still
    // waiting: both states have to be credited.
    driver->advance(0.3f);
    EXPECT_EQ(items()->getTotalCoin(), 0);
    newScene(true); // "next" before anything was credited
    EXPECT_EQ(items()->getTotalCoin(), 3);
    EXPECT_EQ(items()->getTotalHeart(), 2);
    // The next screen's counter, made before this one left, shows the new totals.
    EXPECT_EQ(textOf(find("quantity_3")), "3");
    EXPECT_EQ(textOf(find("quantity_1")), "2");
    // Outlasts the timers of the old collectables, which must not pay a second time.
    driver->advance(10.0f);
    EXPECT_EQ(items()->getTotalCoin(), 3);
    EXPECT_EQ(items()->getTotalHeart(), 2);

    // Hearts credited so that fill the level open the gifts on the next screen.
    items()->setTotalHeart(cost - 1);
    // One heart short of the level plus two makes cost + 1, so the credit given on leaving fills
    // it, and the level may rise only once.
    counter->popHeartWithAction(2);
    newScene(true);
    EXPECT_EQ(LvManager::getInstance()->getLevel(), 2);
    EXPECT_EQ(all<UpgradeLayer>().size(), size_t(1));
}

TEST_F(CounterTest, HeartsCollectedByThemselvesRunTheLevelCheck) {
    const int cost = LvManager::getInstance()->getCurrentLevelHeartNum();
    // Two hearts short, so the two popped ones reach the cost exactly. They collect themselves
    // within four seconds, sooner than coins do.
    items()->setTotalHeart(cost - 2);
    counter->popHeartWithAction(2);
    driver->advance(4.0f);
    EXPECT_EQ(LvManager::getInstance()->getLevel(), 2);
    EXPECT_EQ(all<UpgradeLayer>().size(), size_t(1));
}

} // namespace
} // namespace economy_test
