/*
 * Gives each test its own folder, settings file, clock and engine driver, then plays the make-up
 * screen through touches. SetUp has to come first, as the other methods use its driver; startScene
 * then puts the scene on the director and sets scene, which the position and page helpers read.
 * The drag helpers share finger, the last touch position: pickUp sets it, moveResponseTo shifts it
 * and release lifts there, so they are called in that order. TearDown saves the settings, drops
 * the driver and removes the folder.
 */
#include "makeup_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/GameResolution.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/clock.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "scenes/common/UIButtonLayer.h"

#include <unistd.h>

namespace makeup_test {

namespace {
// Joined with the process id in the folder name, so neither tests of one run nor test programs
// running side by side share saved files.
int s_counter = 0;
constexpr int64_t START_MS = 1'800'000'000'000;
} // namespace

void MakeUpFixture::SetUp() {
    folder = std::filesystem::temp_directory_path() /
             ("makeup-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++));
    std::filesystem::create_directories(folder);
    driver = std::make_unique<testing_support::EngineDriver>();
    ASSERT_TRUE(driver->glReady());
    const char* assets = std::getenv("GAME_ASSETS");
    // Checked before use because building a std::string from a null pointer is undefined.
    ASSERT_NE(assets, nullptr);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(assets) + "/");
    files.setSearchPaths({"ui/", "res/", "content/", "sounds/"});
    files.setWritablePath(folder.string() + "/");
    files.purgeCachedEntries();
    engine::SettingsStore::getInstance().setFilePath((folder / "settings.json").string());
    // A fixed start time keeps whatever depends on the clock the same from run to run.
    engine::Clock::useVirtualClock(START_MS);
    gameFramework::SCREEN_SIZE = engine::Director::getInstance()->getVisibleSize();
    TBXManager::getInstance()->initConfig("configs/Kestro0047_TBX.csv");
    GameData::getInstance()->setModuleTotalCoin(0);
}

// The settings are flushed while their folder still exists. The error_code form of remove_all
// reports a failure instead of throwing, so a leftover file fails no test.
void MakeUpFixture::TearDown() {
    engine::SettingsStore::getInstance().flush();
    driver.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A failed ASSERT returns from this function alone, not from the test that called it.
void MakeUpFixture::startScene() {
    engine::Scene* root = MakeUpScene::createScene();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->getChildren().empty());
    scene = dynamic_cast<MakeUpScene*>(root->getChildren().front());
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->runWithScene(root);
    driver->step();
    scene->onEnterTransitionDidFinish();
    driver->advance(1.0f);
}

engine::Vec2 MakeUpFixture::toolCentre(Tool* tool) const {
    engine::Sprite* normal = tool->getNormalSprite();
    const engine::Size size = normal->getContentSize();
    return normal->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

engine::Vec2 MakeUpFixture::buttonCentre(const std::string& name) const {
    engine::Node* button = scene->getButtonBar()->getRootNode()->findByName(name);
    // The point (0, 0) means that there is no such button; nextPage and the tests compare against
    // it before tapping.
    if (!button)
        return engine::Vec2(0, 0);
    const engine::Size size = button->getContentSize();
    return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void MakeUpFixture::nextPage() {
    const engine::Vec2 at = buttonCentre("btn_next");
    ASSERT_NE(at, engine::Vec2(0, 0)) << "no next button";
    driver->tap(at);
    driver->advance(0.8f);
}

// Drags in ten equal moves with a frame after each: over a distance of 200 points the finger
// advances 20 at a time, as a real drag would, instead of jumping.
void MakeUpFixture::pickUp(Tool* tool, engine::Vec2 to) {
    finger = toolCentre(tool);
    driver->touchDown(0, finger);
    driver->step();
    for (int i = 1; i <= 10; ++i) {
        driver->touchMove(0, finger + (to - finger) * (i / 10.0f));
        driver->step();
    }
    finger = to;
    driver->advance(0.5f); // the use picture glides under the finger
}

// Aims the tool's working point, not the finger. With the finger at (100, 200) and the response
// point at (110, 230) the offset is (10, 30), so a target of (300, 400) puts the finger at (290,
// 370).
void MakeUpFixture::moveResponseTo(Tool* tool, engine::Vec2 target) {
    const engine::Vec2 offset = tool->getReponsePos() - finger;
    finger = target - offset;
    driver->touchMove(0, finger);
    driver->step();
}

void MakeUpFixture::release() {
    driver->touchUp(0, finger);
    driver->advance(0.6f);
}

void MakeUpFixture::shot(const std::string& name) {
    driver->saveScreenshot("/tmp/makeup_" + name + ".png");
}

long MakeUpFixture::page() const {
    return scene->getToolPages()->getCurPageIndex();
}

} // namespace makeup_test
