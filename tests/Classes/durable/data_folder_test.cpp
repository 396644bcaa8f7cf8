// The economy in a data folder that takes nothing: a folder that cannot be made, a read-only one or a
// full disk. Earning and buying go on in memory with a log line naming the cause, the save already on
// disk stays whole, and once the folder takes files again the next change saves everything.
#include "durable_support.h"

#include "depends/component/data/CSVItem.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

constexpr const char* kItemTable = "configs/Kestro0047_TBX.csv";
/// Bytes a file may grow to while the disk is "full": less than any save.
constexpr rlim_t kFullDiskBytes = 16;

struct Way {
    const char* name;
    /// Makes the folder take nothing; returns the mending function, or none when this user cannot be
    /// stopped this way.
    std::function<std::function<void()>(const fs::path& folder)> breakIt;
    bool saveOnDisk; // whether a save can be there already
    const char* logged;
};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(durable::assetFolder() + "/");
        files.setSearchPaths({});
        log.clear();
        TBXManager::getInstance()->initConfig(kItemTable);
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setWritablePath("");
        SettingsStore::getInstance().setFilePath("");
    }
    bool logged(const std::string& text) const { return log.contains(text); }
    /// A coin-priced item of the table.
    static CSVItem* pricedItem() {
        for (const auto& item : TBXManager::getInstance()->getItemCollector())
            if (std::atoi(item->getType().c_str()) == TBXManager::kTypeCoins)
                return item.get();
        return nullptr;
    }

    durable::ScratchFolder scratch;
    testing_support::LogCapture log;
};

TEST_F(DataFolderTest, EconomyGoesOnWithALogLineAndSavesOnceTheFolderTakesFilesAgain) {
    const bool readOnlyStops = durable::readOnlyFoldersStopUs(scratch.path("probe"));
    const Way ways[] = {
        {"folder cannot be made",
         [this](const fs::path& folder) -> std::function<void()> {
             durable::writeFile(folder.parent_path().string(),
                                "a plain file where the folder's parent should be");
             return [this, folder] {
                 fs::remove(folder.parent_path());
                 fs::create_directories(folder);
             };
         },
         false, "FileUtils::writeDataToFile: cannot create a file beside"},
        {"read-only folder",
         [readOnlyStops](const fs::path& folder) -> std::function<void()> {
             if (!readOnlyStops)
                 return nullptr; // root writes anyway; the case above stands in for it
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
             return [folder] { fs::permissions(folder, fs::perms::owner_all); };
         },
         true, "FileUtils::writeDataToFile: cannot create a file beside"},
        {"disk full",
         [](const fs::path&) -> std::function<void()> {
             std::signal(SIGXFSZ, SIG_IGN); // writes past the limit fail instead of ending the process
             rlimit old{};
             getrlimit(RLIMIT_FSIZE, &old);
             rlimit full = old;
             full.rlim_cur = kFullDiskBytes;
             setrlimit(RLIMIT_FSIZE, &full);
             return [old] {
                 setrlimit(RLIMIT_FSIZE, &old);
                 std::signal(SIGXFSZ, SIG_DFL);
             };
         },
         true, "FileUtils::writeDataToFile: write failed"},
    };
    CSVItem* item = pricedItem();
    ASSERT_NE(item, nullptr);
    TBXManager* economy = TBXManager::getInstance();
    int round = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const fs::path folder = scratch.path("round" + std::to_string(round++) + "/data");
        const std::string save = (folder / "settings.json").string();
        std::string before;
        if (way.saveOnDisk) {
            fs::create_directories(folder);
            SettingsStore earlier(save);
            earlier.setIntegerForKey("data_key_coin", 100);
            earlier.setIntegerForKey("data_key_heart", 3);
            ASSERT_TRUE(earlier.flush());
            ASSERT_TRUE(earlier.sync());
            before = durable::readFile(save);
        }
        engine::FileUtils::getInstance().setWritablePath(folder.string());
        SettingsStore::getInstance().setFilePath(save);
        const int coins = economy->getTotalCoin(), hearts = economy->getTotalHeart();
        EXPECT_EQ(coins, way.saveOnDisk ? 100 : 0);
        std::function<void()> mend = way.breakIt(folder);
        if (!mend) {
            std::printf("skipped \"%s\": read-only folders do not stop this user\n", way.name);
            continue;
        }
        log.clear();
        economy->addCoin(25);
        economy->purchase(item->getID());
        economy->addHeart(1);
        EXPECT_FALSE(SettingsStore::getInstance().sync()) << "the writes were to fail";
        const std::string onDisk = way.saveOnDisk ? durable::readFile(save) : "";
        const auto strays = durable::namesStartingWith(folder.string(), "settings.json.");
        mend();

        EXPECT_TRUE(logged(way.logged));
        EXPECT_EQ(economy->getTotalCoin(), coins + 25) << "the game lost what it could not save";
        EXPECT_EQ(economy->getTotalHeart(), hearts + 1);
        EXPECT_TRUE(item->isPurchase());
        EXPECT_EQ(onDisk, before) << "the save on disk was touched";
        EXPECT_TRUE(strays.empty()) << "a torn temporary was left: " << strays.front();

        economy->addCoin(1);
        ASSERT_TRUE(SettingsStore::getInstance().sync());
        SettingsStore reloaded(save);
        EXPECT_EQ(reloaded.getIntegerForKey("data_key_coin", -1), coins + 26);
        EXPECT_EQ(reloaded.getIntegerForKey("data_key_heart", -1), hearts + 1);
        EXPECT_TRUE(reloaded.getBoolForKey(item->getID(), false));
    }
}

} // namespace
