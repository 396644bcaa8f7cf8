/*
 * Brings the game's shared singletons into a known state for a test and clears them afterwards. A
 * test gets a private folder, directs the file and settings services to it and to the built asset
 * pack, and sizes the design to the frame. Since the singletons outlive a single test, whatever
 * one test sets stays for the next until it is reset here.
 */
#include "launch_steps.h"

#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/skeleton/armature_data_manager.h"
#include "tests/support/engine_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace game_test {

namespace {
// Rises with every folder, so two made by one process with the same prefix still differ.
int s_folders = 0;
} // namespace

std::filesystem::path makePrivateFolder(const std::string& prefix) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(s_folders++));
    std::error_code ignored;
    // Clears leftovers of an earlier process that had the same id; it is no error if there are
    // none.
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

void useAssetPack(const std::filesystem::path& folder, bool folderFirst) {
    const char* assets = std::getenv("GAME_ASSETS");
    ASSERT_NE(assets, nullptr) << "GAME_ASSETS names the built asset pack";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(assets) + "/");
    std::vector<std::string> searched;
    // Searched before the pack, so a file in the private folder wins over a pack file of the same
    // name.
    if (folderFirst)
        searched.push_back(folder.string() + "/");
    for (const char* path : {"ui/", "res/", "content/", "sounds/"})
        searched.push_back(path);
    files.setSearchPaths(searched);
    files.setWritablePath(folder.string() + "/");
    // Drops lookups that were resolved through the previous search paths.
    files.purgeCachedEntries();
    engine::SettingsStore::getInstance().setFilePath((folder / "settings.json").string());
}

void useLaunchDesignSize() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    // The smaller ratio keeps the design at least 640 x 960: a 1536 x 2048 frame gives 2.133 and
    // so 720 x 960. The design has the frame's own shape, so NO_BORDER crops nothing.
    const float scale = std::min(frame.width / 640, frame.height / 960);
    gameFramework::SCREEN_SIZE = engine::Size(frame.width / scale, frame.height / scale);
    director->setDesignResolutionSize(gameFramework::SCREEN_SIZE.width, gameFramework::SCREEN_SIZE.height,
                                      engine::ResolutionPolicy::NO_BORDER);
}

void loadItemTable() {
    TBXManager::getInstance()->initConfig("configs/Kestro0047_TBX.csv");
}

void startFreshRun() {
    GameData* data = GameData::getInstance();
    data->setDressModel(nullptr);
    data->setDressManModel(nullptr);
    data->clearMakeUpSprite();
    data->clearIndexData();
    data->setLatestType("");
    data->setModeId(1);
}

void endDressedScreenTest(std::unique_ptr<testing_support::EngineDriver>& driver,
                          const std::filesystem::path& folder) {
    // Shared references are cleared while the driver still exists, and the folder goes last.
    ZQRewardManager::getInstance()->clearDelegates();
    GameData* data = GameData::getInstance();
    data->setDressModel(nullptr);
    data->setDressManModel(nullptr);
    data->clearMakeUpSprite();
    driver.reset();
    engine::ArmatureDataManager::getInstance().removeAll();
    engine::FileUtils::getInstance().setSearchPaths({});
    engine::SettingsStore::getInstance().sync(); // the last save is written before its folder goes
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace game_test
