#include "economy_fixture.h"

#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace economy_test {

namespace {
int s_counter = 0;
constexpr const char* ITEM_TABLE = "configs/Kestro0047_TBX.csv";
} // namespace

void EconomyFixture::SetUp() {
    folder = std::filesystem::temp_directory_path() /
             ("economy-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* assets = std::getenv("GAME_ASSETS");
    ASSERT_NE(assets, nullptr) << "GAME_ASSETS names the built asset pack";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(assets) + "/");
    files.setSearchPaths({"ui/", "res/", "content/", "sounds/"});
    files.setWritablePath(folder.string() + "/");
    files.purgeCachedEntries();
    engine::SettingsStore::getInstance().setFilePath(settingsPath());
    engine::Clock::useVirtualClock(START_MS);
    restart();
}

void EconomyFixture::TearDown() {
    engine::SettingsStore::getInstance().flush();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string EconomyFixture::settingsPath() const {
    return (folder / "settings.json").string();
}

void EconomyFixture::restart() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.flush();
    store.setFilePath(settingsPath());
    TBXManager* items = TBXManager::getInstance();
    items->initConfig(ITEM_TABLE);
    items->unPurchaseAll(TBXManager::kTypeRewardedVideo);
}

std::string EconomyFixture::writeFile(const std::string& name, const std::string& bytes) const {
    std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

} // namespace economy_test
