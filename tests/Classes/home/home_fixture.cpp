#include "home_fixture.h"

#include "Component/controller/LoadingLayer.h"
#include "GameFramework/GameResolution.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

#include <unistd.h>

#include <cstdlib>

namespace home_test {

namespace {
int s_counter = 0;
} // namespace

void collectNodes(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node)
        return;
    out.push_back(node);
    for (engine::Node* child : node->getChildren())
        collectNodes(child, out);
}

void HomeFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    folder = std::filesystem::temp_directory_path() /
             ("home-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* assets = std::getenv("GAME_ASSETS");
    ASSERT_NE(assets, nullptr) << "GAME_ASSETS names the built asset pack";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(assets) + "/");
    files.setSearchPaths({"ui/", "res/", "content/", "sounds/"});
    files.setWritablePath(folder.string() + "/");
    files.purgeCachedEntries();
    store().setFilePath((folder / "settings.json").string());
    engine::Clock::useVirtualClock(START_MS);
    TBXManager::getInstance()->initConfig("configs/Kestro0047_TBX.csv");
    gameFramework::SCREEN_SIZE = engine::Director::getInstance()->getVisibleSize();
    run(engine::Scene::create());
}

void HomeFixture::TearDown() {
    driver.reset();
    store().flush();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

engine::SettingsStore& HomeFixture::store() const {
    return engine::SettingsStore::getInstance();
}

void HomeFixture::run(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    driver->step(2);
}

engine::Node* HomeFixture::find(const std::string& name) const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || name.empty())
        return scene;
    return scene->findByName(name);
}

engine::Vec2 HomeFixture::centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void HomeFixture::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    driver->tap(centreOf(node));
}

int HomeFixture::requestedScene() const {
    for (engine::Node* child : find("")->getChildren())
        if (auto* loading = dynamic_cast<LoadingLayer*>(child))
            return int(loading->getSceneType());
    return 0;
}

void HomeFixture::skipFirstRun() {
    store().setBoolForKey("count_sex_finish", true);
    store().setBoolForKey("count_age_finish", true);
    store().setBoolForKey("finishDialog", true);
    store().flush();
}

} // namespace home_test
