#include "chocolate_fixture.h"

#include "GameFramework/GameResolution.h"
#include "engine/core/clock.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/chocolate/NailDecoSprite.h"

#include <unistd.h>

#include <cstdlib>

namespace chocolate_test {

namespace {
int s_counter = 0;
} // namespace

void ChocolateFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    folder = std::filesystem::temp_directory_path() /
             ("chocolate-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* assets = std::getenv("GAME_ASSETS");
    ASSERT_NE(assets, nullptr) << "GAME_ASSETS names the built asset pack";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(assets) + "/");
    files.setSearchPaths({"ui/", "res/", "content/", "sounds/"});
    files.setWritablePath(folder.string() + "/");
    files.purgeCachedEntries();
    engine::SettingsStore::getInstance().setFilePath((folder / "settings.json").string());
    engine::Clock::useVirtualClock(1'800'000'000'000);
    gameFramework::SCREEN_SIZE = engine::Director::getInstance()->getVisibleSize();
    NailDecoSprite::isHasDecoSelect = false;
    run(engine::Scene::create());
}

void ChocolateFixture::TearDown() {
    driver.reset();
    engine::SettingsStore::getInstance().flush();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void ChocolateFixture::run(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    driver->step(2);
}

engine::Scene* ChocolateFixture::running() const {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* ChocolateFixture::find(const std::string& name) const {
    engine::Scene* scene = running();
    return scene ? scene->findByName(name) : nullptr;
}

engine::Vec2 ChocolateFixture::centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

} // namespace chocolate_test
