#include "screen_fixture.h"

#include "Component/helper/GameHelper.h"
#include "GameFramework/GameResolution.h"
#include "depends/component/data/GameData.h"
#include "engine/core/scheduler.h"
#include "engine/input/notification_center.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <unistd.h>

#include <fstream>

using namespace engine;

namespace photo_test {

namespace {
int s_counter = 0;
}

void ScreenFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    folder = std::filesystem::temp_directory_path() /
             ("photo-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* assets = std::getenv("GAME_ASSETS");
    ASSERT_NE(assets, nullptr) << "GAME_ASSETS names the built asset pack";
    FileUtils& files = FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(assets) + "/");
    files.setSearchPaths({folder.string() + "/", "ui/", "res/", "content/", "sounds/"});
    files.setWritablePath(folder.string() + "/");
    files.purgeCachedEntries();
    SettingsStore::getInstance().setFilePath((folder / "settings.json").string());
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
    for (auto& [name, count] : posts)
        NotificationCenter::getInstance().removeObserver(this, name);
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(GameData::getInstance());
    GameData::getInstance()->canGetCoinByShare = true;
    driver.reset();
    FileUtils::getInstance().setSearchPaths({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

Node* ScreenFixture::find(const std::string& name) const {
    Scene* running = Director::getInstance()->getRunningScene();
    return running ? running->findByName(name) : nullptr;
}

Vec2 ScreenFixture::centreOf(Node* node) {
    Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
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
    auto it = posts.find(name);
    return it == posts.end() ? 0 : it->second;
}

void ScreenFixture::writeAsset(const std::string& name, const std::string& bytes) const {
    std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    FileUtils::getInstance().purgeCachedEntries();
}

bool ScreenFixture::inputLocked() const {
    Scene* running = Director::getInstance()->getRunningScene();
    return running && running->getChildByTag(GameHelper::LOCK_LAYER_TAG) != nullptr;
}

} // namespace photo_test
