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

/// What the engine and the game write when a file they were asked for is missing or unreadable.
constexpr const char* MISSING_SIGNS[] = {
    "not found",     // images, atlases, armatures, skeletons, fonts, particle textures, slots, skins
    "no such file",  // property lists
    "missing asset", // a layout naming a picture, sound or font that the pack lacks
    "no sound file", // effects and music
    "no file ",      // whole-file reads
    "cannot load",   // sprites of the game's own classes, glyphs
    "cannot decode", // sounds
    "cannot open",   // file reads
    "cannot be loaded", "no frame named",
};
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

void ChocolateFixture::expectNoMissingAssets() const {
    for (const std::string& line : driver->logLines())
        for (const char* sign : MISSING_SIGNS)
            EXPECT_EQ(line.find(sign), std::string::npos) << line;
}

} // namespace chocolate_test
