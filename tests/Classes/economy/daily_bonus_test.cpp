// The daily bonus: one claim per UTC day over a five-day cycle, paid through the reward pop-up.
#include "economy_fixture.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/io/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/economy/GotCSBLayer.h"

#include <limits>

namespace economy_test {
namespace {

// 24 × 3,600 × 1,000 milliseconds.
constexpr int64_t DAY_MS = 86'400'000;

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

// Claims are made the way a player makes them, by tapping today's cell and then the pop-up's
// button. A test that needs another claim has to call nextDay() in between, since a day that has
// been claimed offers nothing.
class DailyBonusTest : public SceneFixture {
protected:
    void TearDown() override {
        // The ads manager is a singleton and outlives the test, so no delegate may stay registered
        // in it once the scene is torn down.
        ZQAdsManager::getInstance()->clearDelegates();
        SceneFixture::TearDown();
    }
    // Returns null if the panel decides not to show, as kShowWhenOpen does after today's claim, so
    // callers check the result. The half second passes in either case.
    DailyBoundsLayer* open(DailyBoundsLayer::DailyShowType type) {
        DailyBoundsLayer* panel = DailyBoundsLayer::showInNode(scene, type, nullptr);
        driver->advance(0.5f);
        return panel;
    }
    // Cells are named from "day1" to "day5", so day counts from 1.
    engine::Node* cellOf(DailyBoundsLayer* panel, int day) {
        return panel->findViewByName<engine::Node>(panel->getRootNode(), "day" + std::to_string(day));
    }
    std::string textIn(engine::Node* node, const char* name) {
        auto* text = GameHelper::getInstance()->findViewByName<engine::ui::Text>(node, name);
        return text ? text->getString() : "<none>";
    }
    // A child that doesn't exist counts as not shown.
    bool shown(engine::Node* node, const char* name) {
        auto* child = GameHelper::getInstance()->findViewByName<engine::Node>(node, name);
        return child && child->isVisible();
    }
    /// Claims today's cell and takes the reward; returns what the pop-up offered.
    std::pair<GiftType, int> claimToday() {
        DailyBoundsLayer* panel = open(DailyBoundsLayer::kShowWhenOpen);
        EXPECT_NE(panel, nullptr);
        // The ASSERT macros need a function that returns void, so this helper leaves by hand. The
        // amount -1 equals no expected reward, so the caller's comparison fails too.
        if (!panel)
            return {kGiftTypeCoin, -1};
        // "key_daily" holds how many days of the cycle are claimed: 0 means cell 1 is next, 3
        // means cell 4. After the fifth claim it is 0 again, so day six taps cell 1. It is read
        // before the tap, since the claim changes it.
        const int day = store().getIntegerForKey("key_daily", 0) + 1;
        tapNode(cellOf(panel, day));
        auto popups = all<GotCSBLayer>();
        EXPECT_EQ(popups.size(), size_t(1)) << "day " << day;
        if (popups.empty())
            return {kGiftTypeCoin, -1};
        // Copied now, because the pop-up is gone by the end of the helper and its pointer must not
        // be used after that.
        const std::pair<GiftType, int> offered{popups.front()->getGiftType(), popups.front()->getCount()};
        driver->advance(0.6f);
        tapNode(popups.front()->findViewByName<engine::Node>(popups.front()->getRootNode(), "btn_get_1"));
        // Enough time for the reward to be paid and for both the pop-up and the panel to leave,
        // which the next two lines check.
        driver->advance(2.5f);
        EXPECT_TRUE(all<GotCSBLayer>().empty());
        EXPECT_TRUE(all<DailyBoundsLayer>().empty());
        return offered;
    }
    // A jump of exactly 24 hours crosses exactly one UTC midnight, whatever the time of day. The
    // new scene then starts without the panel of the day before.
    void nextDay() {
        engine::Clock::advanceMilliseconds(DAY_MS);
        newScene(true);
        driver->advance(0.5f);
    }
};

TEST_F(DailyBonusTest, FirstStartShowsDayOneWithTwentyCoinsAndTheFourGiftItems) {
    DailyBoundsLayer* panel = open(DailyBoundsLayer::kShowWhenOpen);
    ASSERT_NE(panel, nullptr);
    screenshot("daily_bonus");
    auto* day1 = dynamic_cast<engine::ui::CheckBox*>(cellOf(panel, 1));
    ASSERT_NE(day1, nullptr);
    EXPECT_TRUE(day1->isSelected());
    EXPECT_TRUE(shown(day1, "day_s"));
    EXPECT_EQ(textIn(day1, "quantity"), "+20");
    // The four icons are the gifts of days two to five, in that order.
    EXPECT_EQ(panel->getRewardIcons(),
              (std::vector<std::string>{"content/dress/bow/icon/1.png", "content/dress/bow/icon/2.png",
                                        "content/dress/bow/icon/3.png", "content/dress/bow/icon/4.png"}));
    for (int day = 2; day <= 5; ++day) {
        EXPECT_EQ(textIn(cellOf(panel, day), "quantity"), "+1") << day;
        // Days start at 2 here, hence day - 2: day 2 reads the first name and day 5 the last.
        const char* const names[] = {"第二天", "第三天", "第四天", "第五天"};
        EXPECT_EQ(textIn(cellOf(panel, day), "day"), names[day - 2]);
    }
    // While a panel is open, asking for one again returns that panel, even with the other show
    // type, so two never lie on top of each other.
    EXPECT_EQ(DailyBoundsLayer::showInNode(scene, DailyBoundsLayer::kShowAlways, nullptr), panel);
}

TEST_F(DailyBonusTest, EachAmountSitsInsideItsCardAboveTheFrame) {
    // The card's outline and shadow take its lowest 14 points; an amount lower than that is cut by them.
    constexpr float CARD_FRAME = 14;
    DailyBoundsLayer* panel = open(DailyBoundsLayer::kShowWhenOpen);
    ASSERT_NE(panel, nullptr);
    for (int day = 1; day <= 5; ++day) {
        engine::Node* card = cellOf(panel, day);
        ASSERT_NE(card, nullptr);
        auto* amount = GameHelper::getInstance()->findViewByName<engine::Node>(card, "quantity");
        ASSERT_NE(amount, nullptr);
        // The box is relative to the card, so its lower edge compares directly with the frame's 14
        // points and its right edge with the card's width.
        const engine::Rect box = amount->getBoundingBox(); // in the card's space
        EXPECT_GE(box.getMinY(), CARD_FRAME) << "day " << day;
        EXPECT_LE(box.getMaxX(), card->getContentSize().width) << "day " << day;
    }
}

TEST_F(DailyBonusTest, TenDaysPayTheFirstCycleThenCoinsOnly) {
    TBXManager* items = TBXManager::getInstance();
    int expectedCoins = 0;
    // The first five entries are the first cycle: 20 coins, then one item a day. The second cycle
    // pays 10, 20, 30, 40 and 60 coins, so the total ends at 20 + 160 = 180.
    const std::vector<std::pair<GiftType, int>> expected = {
        {kGiftTypeCoin, 20}, {kGiftTypeItem, 1},  {kGiftTypeItem, 1},  {kGiftTypeItem, 1},
        {kGiftTypeItem, 1},  {kGiftTypeCoin, 10}, {kGiftTypeCoin, 20}, {kGiftTypeCoin, 30},
        {kGiftTypeCoin, 40}, {kGiftTypeCoin, 60}};
    for (size_t day = 0; day < expected.size(); ++day) {
        if (day > 0)
            nextDay();
        EXPECT_EQ(claimToday(), expected[day]) << "day " << day + 1;
        // The index starts at 0, so it matches the item numbers: index 1, the second day, unlocks
        // bow 1, and index 4 unlocks bow 4.
        if (expected[day].first == kGiftTypeCoin)
            expectedCoins += expected[day].second;
        else
            EXPECT_TRUE(items->findCSVItem("bow", int(day))->isPurchase()) << "day " << day + 1;
        EXPECT_EQ(items->getTotalCoin(), expectedCoins) << "day " << day + 1;
        // Index 4 is the fifth claim, where the count wraps to 0. The fallbacks -1 and true differ
        // from the expected values, so the checks pass only if both keys were really saved.
        if (day == 4) {
            EXPECT_EQ(store().getIntegerForKey("key_daily", -1), 0);
            EXPECT_FALSE(store().getBoolForKey("key_wheel", true));
        }
    }
}

TEST_F(DailyBonusTest, FirstCycleDaysTheTableHasNoItemForPayCoins) {
    // Only bows 1 and 2 exist in this table. Days two and three can still pay them, while days
    // four and five find no bow 3 or 4 and fall back to 20 coins. The table must be in place
    // before the panel is built.
    TBXManager::getInstance()->initConfig(writeFile("items.csv", "id,mode,sort,type,coin,icon_url,res\r"
                                                                 "3101,20,bow,3,,content/dress,\r"
                                                                 "3102,20,bow,3,,content/dress,\r"));
    DailyBoundsLayer* panel = open(DailyBoundsLayer::kShowWhenOpen);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textIn(cellOf(panel, 3), "quantity"), "+1");
    EXPECT_EQ(textIn(cellOf(panel, 4), "quantity"), "+20");
    EXPECT_EQ(textIn(cellOf(panel, 5), "quantity"), "+20");
    // This panel was only looked at. It has to be gone before claimToday(), which expects to end
    // with no panel left.
    panel->closeDailyBounds(0);
    driver->advance(0.6f);
    const std::vector<std::pair<GiftType, int>> expected = {{kGiftTypeCoin, 20},
                                                            {kGiftTypeItem, 1},
                                                            {kGiftTypeItem, 1},
                                                            {kGiftTypeCoin, 20},
                                                            {kGiftTypeCoin, 20}};
    for (size_t day = 0; day < expected.size(); ++day) {
        if (day > 0)
            nextDay();
        EXPECT_EQ(claimToday(), expected[day]) << "day " << day + 1;
    }
    // Days one, four and five pay 20 coins each.
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), 60);
    EXPECT_TRUE(TBXManager::getInstance()->findCSVItem("bow", 2)->isPurchase());
}

TEST_F(DailyBonusTest, TheSameDayOffersNothingAndShowsTheCountdown) {
    claimToday();
    EXPECT_EQ(store().getIntegerForKey("key_daily", 0), 1);
    // The claim time is saved in seconds, while START_MS counts milliseconds.
    EXPECT_EQ(store().getStringForKey("LAST_CLICK_TIME_KEY", ""), std::to_string(START_MS / 1000));
    EXPECT_EQ(DailyBoundsLayer::showInNode(scene, DailyBoundsLayer::kShowWhenOpen, nullptr), nullptr);
    // kShowAlways opens the panel even though today is claimed, which is the only way to see the
    // countdown.
    DailyBoundsLayer* panel = open(DailyBoundsLayer::kShowAlways);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shown(cellOf(panel, 1), "day_bg_d"));
    EXPECT_FALSE(dynamic_cast<engine::ui::CheckBox*>(cellOf(panel, 2))->isSelected());
    // Three hours and 25 seconds off a full day leave 20:59:35, hence the "20" and "59" below.
    engine::Clock::advanceMilliseconds(3 * 3600 * 1000 + 25 * 1000);
    // Just over a second, so the countdown has ticked and its texts show the moved clock.
    driver->advance(1.1f);
    engine::Node* root = panel->getRootNode();
    EXPECT_EQ(textIn(root, "time"), "20");
    EXPECT_EQ(textIn(root, "minute"), "59");
    screenshot("daily_bonus_claimed");
    tapNode(cellOf(panel, 2)); // not open today: nothing is paid
    EXPECT_TRUE(all<GotCSBLayer>().empty());
}

TEST_F(DailyBonusTest, TheDayTurnsAtUtcMidnightAndAClockSetBackOpensItAgain) {
    claimToday();
    // The rest of the current UTC day: a start at 10:00, for example, would leave 14 hours.
    const int64_t toMidnight = DAY_MS - START_MS % DAY_MS;
    // Some ten seconds before midnight it is still the claimed day, so nothing is offered; the ten
    // seconds added next turn the day.
    engine::Clock::advanceMilliseconds(toMidnight - 10'000);
    EXPECT_EQ(DailyBoundsLayer::showInNode(scene, DailyBoundsLayer::kShowWhenOpen, nullptr), nullptr);
    engine::Clock::advanceMilliseconds(10'000);
    DailyBoundsLayer* next = open(DailyBoundsLayer::kShowWhenOpen);
    ASSERT_NE(next, nullptr);
    // Closed without a claim, so the saved day is still the first one.
    next->closeDailyBounds(0);
    driver->advance(0.6f);
    // From the day after the claim, two days back is the day before it. The offer opens because
    // the day differs from the saved one, not because it is later.
    engine::Clock::advanceMilliseconds(-2 * DAY_MS);
    EXPECT_NE(open(DailyBoundsLayer::kShowWhenOpen), nullptr);
}

TEST_F(DailyBonusTest, AnAdEventWithoutAClaimPaysNothing) {
    DailyBoundsLayer* panel = open(DailyBoundsLayer::kShowWhenOpen);
    ASSERT_NE(panel, nullptr);
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    // The events are sent by hand while the panel is open but no cell has been tapped, so there is
    // no claim they could complete.
    ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsRewarded, 3571, std::string("v"), 1, false);
    ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, 3569);
    driver->advance(1.0f);
    EXPECT_TRUE(all<GotCSBLayer>().empty());
    EXPECT_EQ(store().getIntegerForKey("key_daily", 0), 0);
    EXPECT_EQ(store().getIntegerForKey("key_last_get_day", 0), 0);
}

TEST_F(DailyBonusTest, ThePanelIsForgottenWhenItsSceneGoes) {
    ASSERT_NE(open(DailyBoundsLayer::kShowWhenOpen), nullptr);
    newScene(true);
    driver->advance(0.1f);
    // If the static pointer outlived its panel, the next showInNode() would hand out a destroyed
    // layer, since it returns the panel it believes is open.
    EXPECT_EQ(DailyBoundsLayer::m_pDBLayer, nullptr);
    DailyBoundsLayer* again = open(DailyBoundsLayer::kShowWhenOpen);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getParent(), scene);
}

TEST_F(DailyBonusTest, SavedTimesAtTheEdgesOfTheirRangeAreCountedWithoutOverflow) {
    struct Case {
        int64_t lastClaim;
        bool countdownRuns;
    };
    // A claim at the lowest time lies so far back that no wait is left; one at the highest lies in
    // the future, so the wait still runs. A plain difference between the present and the lowest
    // value would not fit into 64 bits.
    for (const Case& c : {Case{std::numeric_limits<int64_t>::min(), false},
                          Case{std::numeric_limits<int64_t>::max(), true}}) {
        SCOPED_TRACE(c.lastClaim);
        store().setStringForKey("LAST_CLICK_TIME_KEY", std::to_string(c.lastClaim));
        // The smallest day number is certainly not today's, so the day counts as over in both
        // cases, whatever the countdown says.
        store().setIntegerForKey("key_last_get_day", std::numeric_limits<int>::min());
        DailyBoundsLayer* panel = open(DailyBoundsLayer::kShowAlways);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getLeftTime() > 0, c.countdownRuns);
        EXPECT_TRUE(panel->isStepOverDay());
        driver->advance(1.1f); // a tick of the countdown
        EXPECT_EQ(shown(panel->getRootNode(), "Panel_2_0"), c.countdownRuns);
        // An open panel would be returned again in the next round instead of one built from the
        // new saved times.
        panel->closeDailyBounds(0);
        driver->advance(0.6f);
    }
    // The last saved claim time still lies in the far future, yet the reward is paid: the day
    // number decides about the claim, the time only about the countdown.
    EXPECT_EQ(claimToday(), (std::pair<GiftType, int>{kGiftTypeCoin, 20}));
}

TEST_F(DailyBonusTest, GarbledSavedValuesStillGiveAWorkingPanel) {
    // Text that is no number reads as 0 claimed days, and -5 is not today, so this save behaves
    // like a first start and pays the 20 coins of day one.
    store().setStringForKey("key_daily", "x");
    store().setIntegerForKey("key_last_get_day", -5);
    store().setStringForKey("LAST_CLICK_TIME_KEY", "garbage");
    EXPECT_EQ(claimToday(), (std::pair<GiftType, int>{kGiftTypeCoin, 20}));
    EXPECT_EQ(TBXManager::getInstance()->getTotalCoin(), 20);
}

} // namespace
} // namespace economy_test
