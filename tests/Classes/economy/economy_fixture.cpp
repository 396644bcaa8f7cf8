/*
 * Gives every test a private folder, the asset pack, a fixed virtual time and freshly read
 * settings, and removes the folder afterwards. The scene part adds an engine driver and a running
 * scene on top, with helpers that find, tap and photograph nodes. The driver has to exist before
 * the base set-up and the scene, and it goes before the base tear-down.
 */
#include "economy_fixture.h"

#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/io/settings_store.h"
#include "tests/Classes/common/launch_steps.h"

#include <cstdlib>
#include <fstream>

namespace economy_test {

void EconomyFixture::SetUp() {
    folder = game_test::makePrivateFolder("economy");
    ASSERT_NO_FATAL_FAILURE(game_test::useAssetPack(folder));
    engine::Clock::useVirtualClock(START_MS);
    restart();
}

void EconomyFixture::TearDown() {
    // The store writes on a thread of its own: the folder goes once the last save is in it.
    engine::SettingsStore::getInstance().flush();
    engine::SettingsStore::getInstance().sync();
    // With an error code, a failed removal is reported there instead of thrown, so leftovers do
    // not fail a test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string EconomyFixture::settingsPath() const {
    return (folder / "settings.json").string();
}

void EconomyFixture::restart() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // Values still waiting belong to the current file, so they are flushed before the path is set.
    store.flush();
    store.setFilePath(settingsPath());
    game_test::loadItemTable();
    TBXManager::getInstance()->unPurchaseAll(TBXManager::kTypeRewardedVideo);
}

std::string EconomyFixture::writeFile(const std::string& name, const std::string& bytes) const {
    std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the path is returned. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

} // namespace economy_test

#include "GameFramework/GameResolution.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/common/VirtualCurrencyLayer.h"

namespace economy_test {

void SceneFixture::SetUp() {
    // The frame size is read here, so a derived fixture must set it before calling this method.
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    EconomyFixture::SetUp();
    engine::Director* director = engine::Director::getInstance();
    gameFramework::SCREEN_SIZE = director->getVisibleSize();
    newScene(true);
}

void SceneFixture::TearDown() {
    // Both are plain pointers that own nothing; they are cleared before the driver goes.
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
    driver->show(scene);
}

// A null node fails the test but ends just this method; the calling test runs on.
void SceneFixture::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    driver->tap(centreOf(node));
}

engine::Node* SceneFixture::find(const std::string& name) const {
    std::vector<engine::Node*> nodes;
    testing_support::collectNodes(scene, nodes);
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
