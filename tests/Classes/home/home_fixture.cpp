/*
 * Starts the engine driver, sets up a private folder with the asset pack, fixes the clock and
 * loads the item table, so that a scene run afterwards finds all of it ready. The helpers then
 * show scenes, look up nodes and tap them through that one driver. TearDown stops the driver
 * before it removes the folder.
 */
#include "home_fixture.h"

#include "Component/controller/LoadingLayer.h"
#include "GameFramework/GameResolution.h"
#include "engine/core/clock.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/Classes/common/launch_steps.h"

namespace home_test {

void HomeFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    folder = game_test::makePrivateFolder("home");
    // A fatal failure inside a helper ends only that helper, so it is passed on here to stop
    // SetUp.
    ASSERT_NO_FATAL_FAILURE(game_test::useAssetPack(folder));
    engine::Clock::useVirtualClock(START_MS);
    game_test::loadItemTable();
    gameFramework::SCREEN_SIZE = engine::Director::getInstance()->getVisibleSize();
    run(engine::Scene::create());
}

void HomeFixture::TearDown() {
    driver.reset();
    // Pending saves are written while their folder still exists; the store is a singleton and
    // outlives the driver.
    store().flush();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

engine::SettingsStore& HomeFixture::store() const {
    return engine::SettingsStore::getInstance();
}

void HomeFixture::run(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    driver->show(scene);
}

engine::Node* HomeFixture::find(const std::string& name) const {
    return testing_support::findInRunningScene(name);
}

void HomeFixture::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    driver->tap(centreOf(node));
}

int HomeFixture::requestedScene() const {
    auto* loading = testing_support::firstChildOfType<LoadingLayer>(find(""));
    return loading ? int(loading->getSceneType()) : 0;
}

void HomeFixture::skipFirstRun() {
    store().setBoolForKey("count_sex_finish", true);
    store().setBoolForKey("count_age_finish", true);
    store().setBoolForKey("finishDialog", true);
    store().flush();
}

} // namespace home_test
