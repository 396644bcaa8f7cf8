/*
 * Builds a running screen for each test and takes it down again. Set-up creates the engine driver,
 * lays a private folder over the asset pack and then runs a scene with a background below a
 * content layer. Tests tap nodes at their centres and read notification counts from a map that the
 * observers fill. The director, the notification centre and GameData outlive a test, so tear-down
 * removes observers and timers and restores the share flag before the driver goes.
 */
#include "screen_fixture.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/GameResolution.h"
#include "depends/component/data/GameData.h"
#include "engine/core/scheduler.h"
#include "engine/input/notification_center.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/Classes/common/launch_steps.h"

#include <fstream>

using namespace engine;

namespace photo_test {

void ScreenFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    folder = game_test::makePrivateFolder("photo");
    ASSERT_NO_FATAL_FAILURE(game_test::useAssetPack(folder, /*folderFirst=*/true));
    gameFramework::SCREEN_SIZE = Director::getInstance()->getVisibleSize();
    GameData::getInstance()->canGetCoinByShare = true;

    scene = Scene::create();
    background = ColorLayer::create(Color4B(150, 200, 240, 255));
    content = Layer::create();
    scene->addChild(background, 0);
    scene->addChild(content, 50);
    Director::getInstance()->runWithScene(scene);
    frame();
}

void ScreenFixture::TearDown() {
    // The observers capture `this`, so they must be gone before the fixture is destroyed.
    for (auto& [name, count] : posts)
        NotificationCenter::getInstance().removeObserver(this, name);
    // A timer still pending on GameData could otherwise change the share flag in a later test.
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(GameData::getInstance());
    GameData::getInstance()->canGetCoinByShare = true;
    driver.reset();
    FileUtils::getInstance().setSearchPaths({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

Node* ScreenFixture::find(const std::string& name) const {
    return testing_support::findInRunningScene(name);
}

void ScreenFixture::tapNode(Node* node) {
    ASSERT_NE(node, nullptr);
    driver->tap(centreOf(node));
}

void ScreenFixture::watch(const std::string& name) {
    posts[name] = 0;
    NotificationCenter::getInstance().addObserver(this, name, [this, name](Ref*) { ++posts[name]; });
}

int ScreenFixture::posted(const std::string& name) const {
    // A name that was never watched reads as 0, just like one watched but not posted.
    auto it = posts.find(name);
    return it == posts.end() ? 0 : it->second;
}

void ScreenFixture::writeAsset(const std::string& name, const std::string& bytes) const {
    std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    // Lookups may be cached, so they are dropped to let the new file be found.
    FileUtils::getInstance().purgeCachedEntries();
}

bool ScreenFixture::inputLocked() const {
    Scene* running = Director::getInstance()->getRunningScene();
    return running && running->getChildByTag(GameHelper::LOCK_LAYER_TAG) != nullptr;
}

} // namespace photo_test
