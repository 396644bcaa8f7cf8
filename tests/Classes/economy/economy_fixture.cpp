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

#include "GameFramework/GameResolution.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/common/VirtualCurrencyLayer.h"

namespace economy_test {

void collectNodes(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node)
        return;
    out.push_back(node);
    for (engine::Node* child : node->getChildren())
        collectNodes(child, out);
}

void SceneFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    EconomyFixture::SetUp();
    engine::Director* director = engine::Director::getInstance();
    gameFramework::SCREEN_SIZE = director->getVisibleSize();
    newScene(true);
}

void SceneFixture::TearDown() {
    scene = nullptr;
    counter = nullptr;
    driver.reset();
    EconomyFixture::TearDown();
}

void SceneFixture::newScene(bool withCounter) {
    scene = engine::Scene::create();
    counter = nullptr;
    if (withCounter) {
        counter = VirtualCurrencyLayer::create();
        ASSERT_NE(counter, nullptr);
        scene->addChild(counter);
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    driver->step(2);
}

engine::Vec2 SceneFixture::centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void SceneFixture::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    driver->tap(centreOf(node));
}

engine::Node* SceneFixture::find(const std::string& name) const {
    std::vector<engine::Node*> nodes;
    collectNodes(scene, nodes);
    for (engine::Node* node : nodes)
        if (node->getName() == name)
            return node;
    return nullptr;
}

void SceneFixture::screenshot(const std::string& name) {
    const char* dir = std::getenv("ECONOMY_SHOTS");
    if (!dir)
        return;
    driver->saveScreenshot(std::string(dir) + "/" + name + "_" + std::to_string(frameWidth) + "x" +
                           std::to_string(frameHeight) + ".png");
}

} // namespace economy_test
