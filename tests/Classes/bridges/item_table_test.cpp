// The table reader, the item rows and the item and currency manager.
#include "bridge_test_files.h"

#include "depends/component/data/CSVItem.h"
#include "depends/component/data/CSVParse.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

namespace {

using Cells = std::vector<std::string>;

// Uses a throwaway parser and loads no file, so each case below tests split() by itself.
Cells cellsOf(const std::string& record) {
    Cells cells;
    CSVParse().split(cells, record);
    return cells;
}

TEST(CSVParseTest, RecordsSplitIntoCellsAsWritten) {
    struct Case {
        std::string record;
        Cells cells;
    };
    // The cases fix the quoting rules. Spaces are kept, a comma at the end adds an empty last
    // cell, and a comma between quotes does not separate. A closing quote ends its cell at once:
    // "a""b" gives a, then b with the last quote left on it. An opening quote without a partner
    // gives an empty cell, and reading goes on behind it, so "ab,c gives three cells. Text between
    // a closing quote and the comma leaves an empty cell: "ab"x,c gives ab, nothing, c.
    const Case cases[] = {
        {"a,b,", {"a", "b", ""}},       {",a", {"", "a"}},           {",", {"", ""}},
        {" a , b", {" a ", " b"}},      {"\"a,b\",c", {"a,b", "c"}}, {"\"\"", {""}},
        {"\"a\"\"b\"", {"a", "b\""}},   {"\"abc", {"", "abc"}},      {"\"ab,c", {"", "ab", "c"}},
        {"\"ab\"x,c", {"ab", "", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellsOf(c.record), c.cells) << c.record;
}

TEST(CSVParseTest, LineEndsAndBlankLinesReadAlike) {
    bridgetest::TempFolder folder;
    for (const char* text :
         {"id,name\r\n1,x\r\n", "id,name\r1,x\r", "id,name\r\n\r\n1,x", "\r\nid,name\r\r1,x\r\n"}) {
        folder.write("t.csv", text);
        // Each round writes new text under the same file name, so the cached entries are purged
        // before the parser loads it.
        engine::FileUtils::getInstance().purgeCachedEntries();
        CSVParse parser;
        ASSERT_TRUE(parser.loadFile("t.csv", false));
        // The header counts as row 0, so the data row is row 1. The blank lines in the last two
        // texts add no rows.
        EXPECT_EQ(parser.getRows(), 2u);
        EXPECT_STREQ(parser.getDatas(1, "name"), "x");
    }
    std::vector<std::string> errors;
    // The sink is added after the loop above, so it counts none of those loads, and it keeps Error
    // messages alone so that other logging cannot upset the counts.
    const int sink = engine::addLogSink([&](engine::LogPriority p, const std::string&, const std::string& m) {
        if (p == engine::LogPriority::Error)
            errors.push_back(m);
    });
    folder.write("lf.csv", "id,name\n1,x\n2,y\n");
    CSVParse lf;
    ASSERT_TRUE(lf.loadFile("lf.csv", false));
    EXPECT_EQ(lf.getRows(), 1u) << "records still end at a carriage return only";
    // Commas still split the single record: its second cell runs from the comma after id to the
    // next comma, straight across the line feed.
    EXPECT_STREQ(lf.getData(0, 1), "name\n1");
    // ... but the table that ran together says so, once, with its path and why.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lf.csv"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("3 lines"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("carriage return"), std::string::npos) << errors[0];
    // The tables above, with CR or CR LF ends and blank lines, are not reported.
    errors.clear();
    for (const char* text : {"id,name\r\n1,x\r\n", "id,name\r1,x\r", "\r\nid,name\r\r1,x\r\n"}) {
        folder.write("t.csv", text);
        engine::FileUtils::getInstance().purgeCachedEntries();
        EXPECT_TRUE(CSVParse().loadFile("t.csv", false));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    engine::removeLogSink(sink);
    // create() answers null for a missing file and for an empty one alike, so a caller has to test
    // the pointer.
    EXPECT_EQ(CSVParse::create("missing.csv", false), nullptr);
    folder.write("empty.csv", "");
    EXPECT_EQ(CSVParse::create("empty.csv", false), nullptr);
}

TEST(CSVParseTest, LookupsByNameUseOnlyColumnsOfTheHeader) {
    bridgetest::TempFolder folder;
    // The header names two columns. Row 1 is one cell short and row 2 has one cell too many.
    folder.write("t.csv", "\xEF\xBB\xBFid,name\r1\r2,y,extra\r");
    CSVParse parser;
    ASSERT_TRUE(parser.loadFile("t.csv", false));
    EXPECT_EQ(parser.findColsData(1, "id"), -1); // the byte-order mark stays in the first header cell
    // Row 1 holds just the cell "1", so its name column has nothing to give; the answer is an
    // empty string and not null.
    EXPECT_STREQ(parser.getDatas(1, "name"), "");
    EXPECT_STREQ(parser.getDatas(2, "name"), "y");
    EXPECT_STREQ(parser.getDatas(0, "name"), "name");
    // The third cell has no header above it, so it is fetched by index.
    EXPECT_STREQ(parser.getData(2, 2), "extra");
    // Row 9 is past the end: the text lookup gives an empty string and the column lookup gives -1.
    EXPECT_STREQ(parser.getData(9, 0), "");
    EXPECT_EQ(parser.findColsData(9, "name"), -1);
}

class ItemTableTest : public testing::Test {
protected:
    void SetUp() override {
        // The settings path is set before the manager loads the table, so that purchases and
        // totals are stored in this test's own folder.
        engine::SettingsStore::getInstance().setFilePath(folder.path("data/settings.json"));
        // The rows differ where the tests look: the coin cell is empty, negative or positive, the
        // third type is written "3", " 3" and "03", and one row is a makeup_tool.
        folder.write("configs/items.csv", "id,mode,sort,type,coin,icon_url,res,extra\r\n"
                                          "dress_1,5,dress,1,,ui/dress,r1,e1\r\n"
                                          "dress_2,5,dress,2,-30,ui/dress,r2,e2\r\n"
                                          "dress_3,20,dress,3,,ui/dress,,\r\n"
                                          "brush_1,20,makeup_tool,3,,ui/tool,,\r\n"
                                          "hat_1,20,hat, 3,20,ui/hat,,\r\n"
                                          "hat_2,20,hat,03,,ui/hat,,\r\n");
        // The manager is one shared instance, so each test loads the table into it again.
        manager = TBXManager::getInstance();
        manager->initConfig("configs/items.csv");
    }
    bridgetest::TempFolder folder;
    TBXManager* manager = nullptr;
};

TEST_F(ItemTableTest, ItemsAreFoundByCategoryPositionAndById) {
    ASSERT_EQ(manager->getItemCollector().size(), 6u);
    // Positions count from 1 within a category, in table order. Position 0 also gives the first
    // dress, and 4, one past the three dresses, gives null.
    EXPECT_EQ(manager->findCSVItem("dress", 0)->getID(), "dress_1");
    EXPECT_EQ(manager->findCSVItem("dress", 1)->getID(), "dress_1");
    EXPECT_EQ(manager->findCSVItem("dress", 2)->getID(), "dress_2");
    EXPECT_EQ(manager->findCSVItem("dress", 4), nullptr);
    EXPECT_EQ(manager->findCSVItem("hat_2")->getSort(), "hat");
    CSVItem* item = manager->findCSVItem("dress_1");
    EXPECT_EQ(item->getData("extra"), "e1");
    EXPECT_EQ(item->getIconUrl(), "ui/dress");
    // The named getters and setters work on the same cells as getData() and insertData(), so a
    // change made one way is seen the other way.
    item->insertData("res", "changed");
    EXPECT_EQ(item->getRes(), "changed");
    item->setMode("7");
    EXPECT_EQ(item->getData("mode"), "7");
}

TEST_F(ItemTableTest, LocksPricesAndTheLaunchReset) {
    // For a row not yet bought, types 1 and 2 come back as they are and type 3 gives 0, which is
    // also the answer for a bought row.
    EXPECT_EQ(manager->isFree("dress", 1), 1);
    EXPECT_EQ(manager->isFree("dress", 2), 2);
    EXPECT_EQ(manager->isFree("dress", 3), 0);
    EXPECT_EQ(manager->getVGC("dress", 2), -30);
    // Either answer passes for a price written without a minus sign; the test does not settle
    // which one it is.
    const int positive = manager->getVGC("hat", 1);
    EXPECT_TRUE(positive == 20 || positive == 0);

    manager->purchase("dress", 1);
    manager->purchase("dress_2");
    EXPECT_EQ(manager->isFree("dress", 1), 0);
    EXPECT_EQ(manager->getVGC("dress", 2), 0);
    // Reading the table again does not undo purchases: dress_2 stays bought. unPurchaseAll(1) then
    // takes back dress_1, which is of type 1, and leaves dress_2, which is of type 2.
    manager->initConfig("configs/items.csv"); // the next launch
    manager->unPurchaseAll(1);
    EXPECT_EQ(manager->isFree("dress", 1), 1);
    EXPECT_EQ(manager->isFree("dress", 2), 0);
    manager->unPurchaseAll(2);
}

TEST_F(ItemTableTest, RewardListsSkipToolsAndMatchTheGiftKindExactly) {
    std::vector<std::string> ids;
    for (CSVItem* item : manager->getAllUnpurchasedItems())
        ids.push_back(item->getID());
    // Four rows look like type 3, but brush_1 is a tool, and the types of hat_1 and hat_2 are not
    // exactly the text "3".
    EXPECT_EQ(ids, (std::vector<std::string>{"dress_3"}));
    EXPECT_EQ(manager->getItemsByMode("20").size(), 3u); // dress_3, hat_1, hat_2: no tool
    // The mode 5 rows are dress_1 and dress_2, of types 1 and 2, so neither counts as a gift.
    EXPECT_EQ(manager->getUnpurchasedItemsByMode("5").size(), 0u);
}

TEST_F(ItemTableTest, CoinsAndHeartsAreSavedTotals) {
    const int start = manager->getTotalCoin();
    // Subtracting the unknown start makes the total exactly 20. Spending 50 then gives -30, so
    // addCoin() does not stop at zero.
    manager->addCoin(20 - start);
    manager->addCoin(-50);
    EXPECT_EQ(manager->getTotalCoin(), -30);
    manager->setTotalHeart(4);
    manager->addHeart(3);
    EXPECT_EQ(manager->getTotalHeart(), 7);
}

TEST_F(ItemTableTest, TotalsStopAtTheLimitsOfAnInt) {
    // A save can hold any total, also one written in by hand: earning stops at the largest int, spending
    // at the smallest, and everything between is plain arithmetic, negative totals included.
    constexpr int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    struct Case {
        int saved, change, expected;
    };
    const Case cases[] = {{MAX - 5, 10, MAX}, {MAX, 1, MAX},   {MAX, MAX, MAX},    {MIN + 5, -10, MIN},
                          {MIN, -1, MIN},     {MIN, MIN, MIN}, {MAX, -1, MAX - 1}, {MIN, 1, MIN + 1},
                          {20, -50, -30},     {-30, 40, 10},   {MIN, MAX, -1}};
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " + " + std::to_string(c.change));
        store.setIntegerForKey("data_key_coin", c.saved);
        manager->addCoin(c.change);
        EXPECT_EQ(manager->getTotalCoin(), c.expected);
        ASSERT_TRUE(store.sync());
        // A second store reads the file afresh, so this checks what sync() wrote and not the value
        // held in memory.
        EXPECT_EQ(engine::SettingsStore(store.getFilePath()).getIntegerForKey("data_key_coin", 0),
                  c.expected);
        store.setIntegerForKey("data_key_heart", c.saved);
        manager->addHeart(c.change);
        EXPECT_EQ(manager->getTotalHeart(), c.expected);
    }
}

TEST_F(ItemTableTest, BuyingWithCoinsNeedsTheWholePriceAndPaysOnce) {
    constexpr int MIN = std::numeric_limits<int>::min();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    CSVItem* dress = manager->findCSVItem("dress", 2);
    ASSERT_NE(dress, nullptr);
    dress->unPurchase();
    for (int saved : {29, -1, MIN}) { // a total far below 0 must not wrap round to a rich one
        SCOPED_TRACE(saved);
        store.setIntegerForKey("data_key_coin", saved);
        // Prices are passed negative, as the table has them: -30 asks for 30 coins, so 29 is one
        // short. A refused purchase must change neither the item nor the total.
        EXPECT_FALSE(manager->canAfford(-30));
        EXPECT_FALSE(manager->buyWithCoins(dress, -30));
        EXPECT_FALSE(dress->isPurchase());
        EXPECT_EQ(manager->getTotalCoin(), saved);
    }
    // Exactly the price is enough and leaves 0.
    store.setIntegerForKey("data_key_coin", 30);
    EXPECT_TRUE(manager->canAfford(-30));
    EXPECT_TRUE(manager->buyWithCoins(dress, -30));
    ASSERT_TRUE(store.sync());
    engine::SettingsStore onDisk(store.getFilePath());
    // The purchase is stored under the item's id. The defaults false and -1 differ from the
    // expected values, so a missing key fails the test.
    EXPECT_TRUE(onDisk.getBoolForKey("dress_2", false));
    EXPECT_EQ(onDisk.getIntegerForKey("data_key_coin", -1), 0);
    dress->unPurchase();
}

} // namespace
