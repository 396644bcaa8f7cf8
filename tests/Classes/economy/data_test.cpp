// The run state, the level table, the free store's offers and the item unlocks across a restart.
#include "economy_fixture.h"

#include "depends/component/data/AdsRewardDataManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "scenes/economy/AdsRewardLayer.h"
#include "scenes/economy/GotCSBLayer.h"
#include "scenes/map/RatingGuideLayer.h"
#include "tests/support/engine_driver.h"

#include <cstdlib>
#include <limits>
#include <set>

namespace economy_test {
namespace {

// The managers save through this same singleton, so a test can plant values here before a call and
// read back what was stored after it.
engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

// A second, fresh run state, built the way the singleton is.
struct FreshGameData : GameData {};

using DataTest = EconomyFixture;

TEST_F(DataTest, FreshRunStateHasTheDefaultsAndChoicesArePerModel) {
    FreshGameData run;
    EXPECT_EQ(run.getModeId(), 1);
    EXPECT_EQ(run.getModuleTotalCoin(), 0);
    EXPECT_EQ(run.getLevel(), 1);
    EXPECT_EQ(run.getLatestType(), "");
    EXPECT_TRUE(run.canGetCoinByShare);
    EXPECT_EQ(run.getIndexByType("skirt"), 0);

    // Choices are kept under the current model. The 3 stored for model 2 must not show for model
    // 1, where a type without a choice reads 0.
    run.setModeId(2);
    run.insertIndexData("skirt", 3);
    EXPECT_EQ(run.getIndexByType("skirt"), 3);
    run.setModeId(1);
    EXPECT_EQ(run.getIndexByType("skirt"), 0);
    EXPECT_TRUE(run.getCurModelIndexMap().empty());

    // The overloads with a model id write to that model without making it current; model 1 is
    // still current here.
    run.insertDefaultIndexData(2, "skirt", 1);
    run.insertIndexData(2, "skirt", 5);
    // The default of model 2 is 1 and its choice 5; the reset puts the default back in place of
    // the choice, so 1 is read below.
    run.resetModelIndex(2);
    run.setModeId(2);
    EXPECT_EQ(run.getIndexByType("skirt"), 1);
    // Clearing goes further than the reset: the default doesn't come back, and the type reads 0.
    run.clearIndexData();
    EXPECT_EQ(run.getIndexByType("skirt"), 0);
}

TEST_F(DataTest, ChoiceTableFillsCurrentAndDefaultChoices) {
    FreshGameData run;
    // The empty header cell ends the list of types, so the "shoes" column is ignored although its
    // rows hold a 4. In the second row, "x" is no number and counts as 0, while the 7 after it is
    // still read.
    run.initConfig(writeFile("choices.csv", "modelId,hair,skirt,,shoes\r1,2,3,9,4\r2,x,7,9,4\r"));
    EXPECT_EQ(run.getTypeNames(), (std::vector<std::string>{"hair", "skirt"}));
    EXPECT_EQ(run.getIndexByType("skirt"), 3);
    EXPECT_EQ(run.getIndexByType("shoes"), 0); // behind the empty header cell
    run.setModeId(2);
    EXPECT_EQ(run.getIndexByType("hair"), 0);
    EXPECT_EQ(run.getIndexByType("skirt"), 7);

    // Created before the failing load, so that its log holds the message looked for below.
    testing_support::EngineDriver driver;
    run.initConfig("no/such/table.csv");
    EXPECT_TRUE(driver.logContains("csv file has some problems."));
}

TEST_F(DataTest, NodeFieldsRetainTheirNodeOnce) {
    testing_support::EngineDriver driver;
    FreshGameData run;
    // This reference keeps the sprite alive to the end, so its count can still be read after the
    // run state has let go.
    engine::RefPtr<engine::Sprite> face = engine::Sprite::create();
    // Later counts are compared with this one, so the test doesn't depend on how many references
    // create() itself leaves behind.
    const int before = int(face->getReferenceCount());
    run.setMakeUpSprite(face.get());
    // Setting the same node again must not add a second reference: clearing releases only one, and
    // the node would never be freed.
    run.setMakeUpSprite(face.get());
    EXPECT_EQ(int(face->getReferenceCount()), before + 1);
    run.clearMakeUpSprite();
    EXPECT_EQ(int(face->getReferenceCount()), before);
    EXPECT_EQ(run.getMakeUpSprite(), nullptr);
}

TEST_F(DataTest, SharePaysAgainThirtySecondsAfterTheReset) {
    testing_support::EngineDriver driver;
    GameData* run = GameData::getInstance();
    run->canGetCoinByShare = false;
    run->delayResetShareStatus();
    // The first check comes half a second before the 30 seconds are over, the second at 30.1
    // seconds.
    driver.advance(29.5f);
    EXPECT_FALSE(run->canGetCoinByShare);
    driver.advance(0.6f);
    EXPECT_TRUE(run->canGetCoinByShare);
}

// Runs on a small table of its own, so the expected numbers don't move when the game's level table
// is tuned. There are ten levels, each costing 5 hearts except level 3, which costs 10.
class LevelTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Rows end in a carriage return here, as in the other tables these tests write.
        std::string table = "level,upgradeHeartNumber,obtainFansNumber,achievementName\r";
        for (int level = 1; level <= 10; ++level)
            table += std::to_string(level) + "," + std::to_string(level == 3 ? 10 : 5) + ",0,t\r";
        LvManager::getInstance()->reloadTable(writeFile("levels.csv", table));
    }
    void TearDown() override {
        // The manager is a singleton and would otherwise keep this small table for the tests that
        // follow.
        LvManager::getInstance()->reloadTable("configs/LevelFeelingConfig.csv");
        EconomyFixture::TearDown();
    }
};

TEST_F(LevelTest, HeartsRaiseOneLevelAndTheSurplusIsDropped) {
    LvManager* levels = LvManager::getInstance();
    TBXManager* items = TBXManager::getInstance();
    EXPECT_EQ(levels->getLevel(), 1); // fresh install
    EXPECT_EQ(levels->getMaxLevel(), 10);

    struct Case {
        int hearts;
        bool up;
        int heartsAfter;
    };
    // Level 3 costs 10: nine hearts are one short, ten fit exactly. The 25 would also pay for
    // levels 4 to 6 (10 + 5 + 5 + 5), yet only one level is gained and the other 15 hearts are
    // dropped.
    for (Case c : {Case{9, false, 9}, Case{10, true, 0}, Case{25, true, 0}}) {
        // A successful check raises the saved level, so each case has to start from 3 again.
        store().setIntegerForKey("user_key_level", 3);
        items->setTotalHeart(c.hearts);
        EXPECT_EQ(levels->checkLevelIsUpgrade(), c.up) << c.hearts;
        EXPECT_EQ(levels->getSavedLevel(), c.up ? 4 : 3) << c.hearts;
        EXPECT_EQ(items->getTotalHeart(), c.heartsAfter) << c.hearts;
    }

    // A saved level above the table is read as the table's last one, 10, but the save itself keeps
    // its 12.
    store().setIntegerForKey("user_key_level", 12);
    EXPECT_EQ(levels->getLevel(), 10);
    // There is no next level to buy at the top, so the hearts are kept instead of being reset.
    items->setTotalHeart(500);
    EXPECT_FALSE(levels->checkLevelIsUpgrade());
    EXPECT_EQ(items->getTotalHeart(), 500);
    EXPECT_EQ(levels->getSavedLevel(), 12);
}

TEST_F(LevelTest, SavedCountsAndTimesAtTheEdgesOfTheirRangeDoNotOverflow) {
    // Any value can be in a save (written in by hand, or by a broken build): sums on them stop at the
    // edge of their type instead of overflowing.
    constexpr int INT_TOP = std::numeric_limits<int>::max();
    const std::string earliest = std::to_string(std::numeric_limits<int64_t>::min());
    const std::string latest = std::to_string(std::numeric_limits<int64_t>::max());
    store().setIntegerForKey("user_key_level", INT_TOP);
    // One more than the largest int has no int value, so the level must stay where it is.
    LvManager::getInstance()->upgradeLevel();
    EXPECT_EQ(LvManager::getInstance()->getSavedLevel(), INT_TOP);

    // The key is written out by hand: the item's name sits between the prefix and the suffix under
    // which its count is saved.
    store().setIntegerForKey("ADS_REWARD_ITEM_PREFIX_dress_COUNT_SUFIX", INT_TOP);
    AdsRewardDataManager::getInstance()->increaseItemSuccessCount("dress", 1);
    EXPECT_EQ(AdsRewardDataManager::getInstance()->getItemCurrentCount("dress"), INT_TOP);

    // The free store's day window and pause.
    const int64_t now = engine::Clock::nowMilliseconds() / 1000;
    // The day window began 1,000 seconds ago and is still open, so with four clicks counted the
    // result depends on the pause set next. All three times are in seconds.
    store().setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", std::to_string(now - 1000));
    store().setIntegerForKey("CLICK_ADS_COUNT_KEY", 4);
    store().setStringForKey("LAST_CLICK_ADS_TIME_KEY", latest);
    EXPECT_FALSE(AdsRewardLayer::isRewardAdsReady()) << "a pause that began in the far future still runs";
    store().setStringForKey("LAST_CLICK_ADS_TIME_KEY", earliest);
    EXPECT_TRUE(AdsRewardLayer::isRewardAdsReady()) << "a pause that began at the dawn of time is over";
    // The window is now over as well, so the store is ready again, and this call also saves the
    // present as the start of a new window.
    store().setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", earliest);
    EXPECT_TRUE(AdsRewardLayer::isRewardAdsReady());
    EXPECT_EQ(store().getStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", ""), std::to_string(now))
        << "a window that far away is over, and a new one begins";

    // The rate-us prompt's times and count.
    store().setStringForKey("first install game time key", earliest);
    // An install at the earliest time is long enough ago for the prompt; one in the far future is
    // not, so the answer below turns to false.
    EXPECT_TRUE(RatingGuideLayer::isShowRateCountTime());
    store().setStringForKey("first install game time key", latest);
    EXPECT_FALSE(RatingGuideLayer::isShowRateCountTime());
    store().setStringForKey("KEY_RATE_TIME", earliest);
    // Called only to run the time difference with an extreme saved value; the answer itself is not
    // checked.
    RatingGuideLayer::shouldShowRating();
    // The rating action counts itself, and a count already at the top must not wrap round to a
    // negative number.
    store().setIntegerForKey("KEY_RATE_POP_COUNT", INT_TOP);
    RatingGuideLayer::doIosRateAction();
    EXPECT_EQ(store().getIntegerForKey("KEY_RATE_POP_COUNT", 0), INT_TOP);
}

TEST_F(LevelTest, MissingOrEmptyTablesAreEmptyTables) {
    LvManager* levels = LvManager::getInstance();
    // With no table the cost of a level is 0. Seven hearts are more than that, so a bare
    // comparison would raise the level and drop them; the check must refuse first.
    TBXManager::getInstance()->setTotalHeart(7);
    // The three ways to have no rows: no file, a header with nothing below it, and nothing but
    // line ends.
    for (std::string path :
         {std::string("no/such/levels.csv"), writeFile("header.csv", "level,upgradeHeartNumber\r"),
          writeFile("blank.csv", "\r\n\r\n\r\n")}) {
        levels->reloadTable(path);
        EXPECT_EQ(levels->getMaxLevel(), 0) << path;
        EXPECT_EQ(levels->getLevel(), 0) << path;
        EXPECT_EQ(levels->getCurrentLevelHeartNum(), 0) << path;
        EXPECT_FALSE(levels->checkLevelIsUpgrade()) << path;
        EXPECT_EQ(levels->getCurrentAchievementName(), "") << path;
    }
    EXPECT_EQ(TBXManager::getInstance()->getTotalHeart(), 7);
}

TEST_F(DataTest, MissingHeaderOnlyOrBlankItemAndOfferTablesAreEmpty) {
    // The coins are saved apart from the item table, so they must survive every reload in this
    // test.
    TBXManager* items = TBXManager::getInstance();
    AdsRewardDataManager* offers = AdsRewardDataManager::getInstance();
    items->addCoin(12);
    for (std::string path : {std::string("no/such/items.csv"), writeFile("header.csv", "id,mode,sort,type\r"),
                             writeFile("blank.csv", "\r\n\r\n\r\n")}) {
        items->initConfig(path);
        EXPECT_TRUE(items->getItemCollector().empty()) << path;
        EXPECT_EQ(items->findCSVItem("bow", 1), nullptr) << path;
        // An item that isn't in the table reads 0 here, the same answer an unlocked one gives.
        EXPECT_EQ(items->isFree("bow", 1), 0) << path;
        EXPECT_EQ(items->getVGC("bow", 1), 0) << path;
        EXPECT_TRUE(items->getAllUnpurchasedItems().empty()) << path;
        offers->reloadTable(path);
        EXPECT_TRUE(offers->getRewardItemName().empty()) << path;
        EXPECT_EQ(offers->getRewardProductID("makeup"), "") << path;
    }
    EXPECT_EQ(items->getTotalCoin(), 12);
    // The offers are kept in a singleton, so the game's table is loaded again.
    offers->reloadTable("configs/AdsRewardConfig.csv");
}

TEST_F(LevelTest, TheGamesLevelTableRisesFromOne) {
    LvManager* levels = LvManager::getInstance();
    // Replaces the small table from SetUp; this test is about the game's real one.
    levels->reloadTable("configs/LevelFeelingConfig.csv");
    EXPECT_GE(levels->getMaxLevel(), 5);
    // The last level is left out, since nothing comes after it to pay for. A cost of 0 anywhere
    // below it would leave a level that can't be played through.
    for (int level = 1; level < levels->getMaxLevel(); ++level)
        EXPECT_GT(levels->getUpgradeHeartNumber(level), 0) << level;
}

TEST_F(DataTest, VideoUnlocksEndWithTheRunWhileBoughtAndGiftItemsStay) {
    TBXManager* items = TBXManager::getInstance();
    // The table's own mix: free items, coin items a game or two can pay for, video items and gifts.
    int kinds[4] = {};
    // Prices are negative, so the largest value is the cheapest item: of -30 and -15, max keeps
    // -15. If no item had a price, -1000 would stay and the check against -20 would fail.
    int cheapest = -1000;
    for (const auto& item : items->getItemCollector()) {
        const int kind = std::atoi(item->getType().c_str());
        // A type outside 0 to 3 is counted as free, which also keeps the index within the array.
        ++kinds[kind >= 0 && kind <= 3 ? kind : 0];
        if (kind == TBXManager::kTypeCoins) {
            const int price = std::atoi(item->getCoin().c_str());
            EXPECT_LE(price, 0) << item->getID(); // a positive change would be paid at random
            if (price < 0)
                cheapest = std::max(cheapest, price);
        }
    }
    // At least one coin item must cost 20 or less.
    EXPECT_GE(cheapest, -20); // one or two finished games (5 to 10 coins each) buy something
    EXPECT_GT(kinds[0] + kinds[3], kinds[1] + kinds[2]);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[2], 0);
    EXPECT_GT(kinds[3], 0);

    items->purchase("lipstick", 6); // a video item
    items->purchase("lipstick", 5); // a coin item
    items->purchase("lipstick", 8); // a gift
    // An isFree() of 0 means nothing has to be paid or watched any more. The video item reads 0
    // only until the restart, after which its type comes back.
    EXPECT_EQ(items->isFree("lipstick", 6), 0);
    restart();
    EXPECT_EQ(items->isFree("lipstick", 6), TBXManager::kTypeRewardedVideo);
    EXPECT_EQ(items->isFree("lipstick", 5), 0);
    EXPECT_TRUE(items->findCSVItem("lipstick", 8)->isPurchase());
}

TEST_F(DataTest, EveryItemIdIsUniqueAndNamesItsOwnIcon) {
    // The reward screens build an item's icon path from its id and unlock the item that path names, so an
    // id must end in the item's position within its category and a gift's picture must exist.
    TBXManager* items = TBXManager::getInstance();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The modes the free store can draw from; only their gifts need a store picture as well.
    std::set<std::string> offeredModes;
    for (const std::string& name : AdsRewardDataManager::getInstance()->getRewardItemName())
        offeredModes.insert(AdsRewardDataManager::getInstance()->getRewardItem(name)->getMode());
    std::set<std::string> ids;
    for (const auto& item : items->getItemCollector()) {
        const std::string id = item->getID();
        // insert() reports false in its second member if the id was already in the set.
        EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
        // The last two digits of the id give the position: id 3101 with sort "bow" and
        // "content/dress" becomes content/dress/bow/icon/1.png.
        const std::string icon = item->getIconUrl() + "/" + item->getSort() + "/icon/" +
                                 std::to_string(std::atoi(id.c_str()) % 100) + ".png";
        std::string sort;
        int index = 0;
        GotCSBLayer::parseItemIconPath(icon, sort, index);
        // Compares the objects themselves: the path has to lead back to this very item, not to one
        // with the same sort or number.
        EXPECT_EQ(items->findCSVItem(sort, index), item.get()) << id << " -> " << icon;
        // Gifts (type 3) and everything of mode 20 can be handed out, so their pictures have to
        // exist. Other items need only a correct path.
        const bool handedOut = item->getType() == "3" || item->getMode() == "20";
        if (handedOut) {
            EXPECT_TRUE(files.isFileExist(icon)) << id << " -> " << icon;
        }
        if (item->getType() == "3" && offeredModes.count(item->getMode())) {
            const std::string storeIcon = AdsRewardLayer::iconPathOf(item->getMode(), item->getSort(), id);
            EXPECT_TRUE(files.isFileExist(storeIcon)) << id << " -> " << storeIcon;
        }
    }
}

TEST_F(DataTest, OffersCountVideosAndDrawLockedGiftItemsOfTheirMode) {
    AdsRewardDataManager* offers = AdsRewardDataManager::getInstance();
    // Two rows share the name "bows", so the list of names has it twice, while a lookup by name
    // finds only the later row with target 2. No item belongs to mode 99, so "none" never has
    // anything to draw.
    offers->reloadTable(
        writeFile("offers.csv", "name,description,mode,target\rbows,x,3,3\rbows,y,3,2\rnone,z,99,x\r"));
    EXPECT_EQ(offers->getRewardItemName(), (std::vector<std::string>{"bows", "bows", "none"}));
    EXPECT_EQ(offers->getRewardItem("bows")->getTarget(), "2"); // the last row wins
    EXPECT_EQ(offers->getRewardItem("missing"), nullptr);

    offers->increaseItemSuccessCount("bows", 1);
    offers->increaseItemSuccessCount("bows", 1);
    EXPECT_EQ(offers->getItemCurrentCount("bows"), 2);
    EXPECT_EQ(store().getIntegerForKey("ADS_REWARD_ITEM_PREFIX_bows_COUNT_SUFIX"), 2);

    // Only locked gift items of mode 3 outside tool categories are drawn; the draw stays until collected.
    std::set<std::string> drawn;
    // The first request draws an item at random and saves it. Asking again, even after a restart,
    // must return the same one, or the promised gift would change between videos.
    const std::string first = offers->getRewardProductID("bows");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(offers->getRewardProductID("bows"), first);
    restart();
    EXPECT_EQ(offers->getRewardProductID("bows"), first);
    EXPECT_EQ(offers->getItemCurrentCount("bows"), 2);
    TBXManager* items = TBXManager::getInstance();
    // Each collected gift is unlocked, so the next draw is another one, until none is left: the offer
    // then names no item (it pays coins) and no owned gift is offered again (the table's size decides
    // when; every game adds gifts of its own).
    for (int round = 0; round < 64; ++round) {
        const std::string id = offers->getRewardProductID("bows");
        if (id.empty())
            break;
        CSVItem* item = items->findCSVItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getMode(), "3");
        EXPECT_EQ(item->getType(), "3");
        EXPECT_FALSE(item->isPurchase()) << id;
        EXPECT_TRUE(drawn.insert(id).second) << id << " offered again";
        // The gift has to be owned before the next draw, since only locked items are drawn;
        // otherwise the same one could come up again.
        items->purchase(id);
        // Forgets the saved draw and sets the video count back to 0. Without this the next request
        // would return the old id.
        offers->clearCurrentRewardItemData("bows");
        EXPECT_EQ(offers->getItemCurrentCount("bows"), 0);
    }
    // With fewer than two draws, the loop would have shown nothing about repeats.
    EXPECT_GE(drawn.size(), size_t(2));
    EXPECT_EQ(offers->getRewardProductID("bows"), "") << "with every gift collected, none is offered";
    EXPECT_EQ(store().getStringForKey("ADS_REWARD_ITEM_PREFIX_bows_REWARD_ID_SUFIX", "-"), "");
    // Collected gifts are saved, so a restart must not make them available for drawing again.
    restart();
    EXPECT_EQ(offers->getRewardProductID("bows"), "");
    EXPECT_EQ(offers->getRewardProductID("none"), "");
    offers->reloadTable("configs/AdsRewardConfig.csv");
}

} // namespace
} // namespace economy_test
