// The item grid adapters: badges from the item table, the selection marker per category, addressing.
#include "grid_fixture.h"

#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace grid_test {
namespace {

// The tests name an item by its sort and number, so dress 2 is dress_2, the 30-coin item, and
// belongs to the second dress cell. Numbers start again at 1 for each sort. A price is stored as a
// negative amount and shown without the sign.
constexpr const char* TABLE = "id,mode,sort,type,coin,icon_url,res\r\n"
                              "dress_1,5,dress,1,,ui/dress,\r\n"    // unlocked by a video
                              "dress_2,5,dress,2,-30,ui/dress,\r\n" // 30 coins
                              "dress_3,5,dress,0,,ui/dress,\r\n"    // free
                              "dress_4,5,dress,2,,ui/dress,\r\n"    // a coin item without a price
                              "hat_1,5,hat,0,,ui/hat,\r\n"
                              "hat_2,5,hat,0,,ui/hat,\r\n";

class ItemAdapterTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        root = std::filesystem::temp_directory_path() / ("grid-items-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "configs");
        // The stream is a temporary: it closes at the end of this statement, so the whole table is
        // on disk before initConfig reads it.
        std::ofstream(root / "configs/items.csv", std::ios::binary) << TABLE;
        // The price label's font, as the asset pack provides it.
        std::filesystem::create_directories(root / "fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                   root / "fonts/shishangzhongheijianti.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        FileUtils& files = FileUtils::getInstance();
        files.setDefaultResourceRootPath(root.string() + "/");
        files.setSearchPaths({});
        files.setWritablePath(root.string() + "/");
        files.purgeCachedEntries();
        SettingsStore::getInstance().setFilePath((root / "settings.json").string());
        // The name is relative to the resource root, so the root has to be set before this call.
        TBXManager::getInstance()->initConfig("configs/items.csv");

        grid->setDirection(GridView::VERTICAL, 1);
        tbx = TBXAdapter::createWithFiles(
            grid, picture(20, 20, {90, 90, 90, 255}), picture(24, 24, {0, 200, 0, 255}),
            picture(30, 30, {250, 200, 0, 255}), picture(40, 40, {0, 0, 250, 255}), "", "");
    }
    // The item manager is a singleton, so purchases are undone here; otherwise the next test could
    // find its items unlocked. The folder goes last, after the settings have been written into it,
    // and the error code keeps a failed removal from throwing.
    void TearDown() override {
        TBXManager::getInstance()->unPurchaseAll(1);
        TBXManager::getInstance()->unPurchaseAll(2);
        GridFixture::TearDown();
        engine::SettingsStore::getInstance().sync(); // the last save is written before its folder goes
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Bare cells without children: a badge or marker found on one later was put there by the
    // adapter.
    std::vector<Node*> cells(int n) {
        std::vector<Node*> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(Node::create());
            out.back()->setContentSize(Size(100, 80));
        }
        return out;
    }
    // Takes a number counted from 1, as setChoose does, while getItem counts from 0. A marker that
    // was never made and one that is hidden both count as not shown.
    bool markerShown(long index) {
        Node* marker = tbx->getItem(index - 1)->getChildByTag(IAPAdapter::TAG_SELECTED);
        return marker && marker->isVisible();
    }

    std::filesystem::path root;
    TBXAdapter* tbx = nullptr;
};

TEST_F(ItemAdapterTest, VideoItemWithoutAReadyVideoShowsTheLockBadge) {
    tbx->setData(cells(4), "dress", 1);
    Node* cell = tbx->getItem(0);
    Node* lock = cell->getChildByTag(IAPAdapter::TAG_LOCK);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getPosition(), Vec2(75, 20));
    EXPECT_EQ(lock->getLocalZOrder(), 10);
    EXPECT_EQ(cell->getChildByTag(IAPAdapter::TAG_REWARD), nullptr);
    tbx->refresh(); // still no video: the lock is replaced by a lock, never doubled
    int locks = 0;
    for (Node* c : cell->getChildren())
        locks += c->getTag() == IAPAdapter::TAG_LOCK;
    EXPECT_EQ(locks, 1);
}

TEST_F(ItemAdapterTest, CoinItemShowsItsPriceAndOnlyAPricedItemGetsABadge) {
    tbx->setData(cells(4), "dress", 1);
    // Position 1 counted from 0 is dress_2, whose stored -30 appears on the label as 30.
    Node* badge = tbx->getItem(1)->getChildByTag(IAPAdapter::TAG_COIN);
    ASSERT_NE(badge, nullptr);
    EXPECT_FLOAT_EQ(badge->getScale(), 0.8f);
    EXPECT_EQ(badge->getPosition(), Vec2(75, 16));
    ASSERT_EQ(badge->getChildrenCount(), 1u);
    auto* price = dynamic_cast<Label*>(badge->getChildren().front());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "30");
    EXPECT_EQ(price->getOutlineSize(), 3);
    EXPECT_EQ(price->getPosition(), Vec2(15, 10));
    EXPECT_EQ(tbx->getItem(3)->getChildByTag(IAPAdapter::TAG_COIN), nullptr); // price 0
    EXPECT_EQ(tbx->getItem(2)->getChildByTag(IAPAdapter::TAG_COIN), nullptr); // free
    EXPECT_EQ(tbx->getItem(2)->getChildByTag(IAPAdapter::TAG_LOCK), nullptr);
}

TEST_F(ItemAdapterTest, UnlockedCoinItemLosesItsBadgeButKeepsItsMarker) {
    tbx->setData(cells(4), "dress", 1);
    tbx->setChoose(2, "");
    // Choosing and buying both count from 1, so this is the cell that getItem(1) returns. After
    // the refresh the price badge has to be gone while the marker is still there.
    TBXManager::getInstance()->purchase("dress", 2);
    grid->refresh();
    Node* cell = tbx->getItem(1);
    EXPECT_EQ(cell->getChildByTag(IAPAdapter::TAG_COIN), nullptr);
    EXPECT_TRUE(markerShown(2));
}

TEST_F(ItemAdapterTest, ChosenCellIsRememberedPerCategory) {
    tbx->setData(cells(4), "dress", 1);
    // With no earlier choice in this category defaultChoose marks nothing, in spite of the 1 it is
    // given.
    tbx->defaultChoose(1, "");
    for (long i = 1; i <= 4; ++i)
        EXPECT_FALSE(markerShown(i)) << i;
    tbx->setChoose(3, "ignored");
    for (long i = 1; i <= 4; ++i)
        EXPECT_EQ(markerShown(i), i == 3) << i;
    EXPECT_EQ(tbx->getChooseIndex(), 3);

    tbx->setData(cells(2), "hat", 1);
    tbx->defaultChoose(1, "");
    EXPECT_EQ(tbx->getType(), "hat");
    EXPECT_EQ(tbx->getChooseIndex(), -1);
    EXPECT_FALSE(markerShown(1));
    EXPECT_FALSE(markerShown(2));

    // These are four new nodes, so the marker cannot have survived on a cell: the adapter
    // remembers number 3 for dress and marks the new third cell.
    tbx->setData(cells(4), "dress", 1);
    tbx->defaultChoose(1, "");
    for (long i = 1; i <= 4; ++i)
        EXPECT_EQ(markerShown(i), i == 3) << i;
    EXPECT_EQ(grid->getItemCount(), 4u); // the hat cells left the grid
}

TEST_F(ItemAdapterTest, CellsAreAddressedFromZeroOnlyByGetItem) {
    tbx->setData(cells(3), "hat", 1);
    frame();
    Node* first = tbx->getItem(0);
    EXPECT_EQ(first, grid->getItemNode(1));
    EXPECT_EQ(tbx->getItem(3), nullptr);
    EXPECT_EQ(tbx->getItem(-1), nullptr);
    // The same cell is 0 for getItem and 1 for getIndexByNode; a node that is not in the grid and
    // a null node both give -1, which is no valid number in either count.
    EXPECT_EQ(tbx->getIndexByNode(first), 1);
    EXPECT_EQ(tbx->getIndexByNode(Node::create()), -1);
    EXPECT_EQ(tbx->getIndexByNode(nullptr), -1);
    EXPECT_EQ(tbx->getItemWorldPos(1), Vec2(270, 590));
    EXPECT_EQ(tbx->getItems().size(), 3u);
    EXPECT_EQ(tbx->getLastSelected(), 0);
}

TEST_F(ItemAdapterTest, PressDimsTheCellAndReportsEachPhase) {
    tbx->setData(cells(3), "hat", 1);
    frame();
    std::vector<int> phases;
    // Phases arrive as 0 for down, 1 for up and 2 for cancel. The tap gives 0, 1; the 20-point
    // drag passes the ten-point limit and gives 0, 2, with nothing more at the release.
    tbx->setTouchEventCall([&](Node*, TBXAdapter::TouchEventType t) { phases.push_back(t); });
    Vec2 p(270, 590);
    driver->touchDown(0, p);
    EXPECT_EQ(tbx->getItem(0)->getOpacity(), 150);
    driver->touchUp(0, p);
    EXPECT_EQ(tbx->getItem(0)->getOpacity(), 255);
    driver->touchDown(0, p);
    driver->touchMove(0, p + Vec2(0, 20));
    EXPECT_EQ(tbx->getItem(0)->getOpacity(), 255);
    driver->touchUp(0, p + Vec2(0, 20));
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 0, 2}));
}

} // namespace
} // namespace grid_test
