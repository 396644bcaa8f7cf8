#pragma once
// The make-up table running on the virtual clock with the built asset pack, a private writable folder and
// saved settings, and the item table loaded as at launch. The gtest base is a parameter, so that the
// tests with the platform's Java side can use its fixture. Helpers find the tray's tools and buttons on
// screen and drive them with fingers.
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
#include "scenes/common/UIButtonLayer.h"
#include "scenes/makeup/MakeUpScene.h"
#include "tests/support/engine_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace makeup_test {

template <class Base> class MakeUpFixtureT : public Base {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds the scene, runs it and lets its entrance finish.
    void startScene();
    /// World centre of a tool's tray picture.
    engine::Vec2 toolCentre(Tool* tool) const;
    /// World centre of the bar button of that name (the origin when there is none).
    engine::Vec2 buttonCentre(const std::string& name) const;
    /// Taps the bar's next button and waits for the page to turn.
    void nextPage();
    /// Drags a tool up out of the tray to `to` and leaves the finger down there.
    void pickUp(Tool* tool, engine::Vec2 to);
    /// Moves the held finger so that the tool's response point lands on `target`.
    void moveResponseTo(Tool* tool, engine::Vec2 target);
    void release();
    /// Screenshots at the current frame size go to /tmp/makeup_<name>.png.
    void shot(const std::string& name);
    long page() const;

    /// The frame the driver makes; a test sets it before SetUp runs (in its constructor).
    int frameWidth = 640, frameHeight = 960;
    std::unique_ptr<testing_support::EngineDriver> driver;
    MakeUpScene* scene = nullptr;
    std::filesystem::path folder;
    engine::Vec2 finger;
};

inline int s_fixtureCounter = 0;
inline constexpr int64_t START_MS = 1'800'000'000'000;

template <class Base> void MakeUpFixtureT<Base>::SetUp() {
    Base::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("makeup-" + std::to_string(getpid()) + "-" + std::to_string(s_fixtureCounter++));
    std::filesystem::create_directories(folder);
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    driver->setDrawing(true); // the tray lays its pages out when it is drawn
    const char* assets = std::getenv("GAME_ASSETS");
    ASSERT_NE(assets, nullptr);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(assets) + "/");
    files.setSearchPaths({"ui/", "res/", "content/", "sounds/"});
    files.setWritablePath(folder.string() + "/");
    files.purgeCachedEntries();
    engine::SettingsStore::getInstance().setFilePath((folder / "settings.json").string());
    engine::Clock::useVirtualClock(START_MS);
    // The launch's resolution step: a design size of the frame's shape, at least 640 x 960.
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const float scale = std::min(frame.width / 640, frame.height / 960);
    gameFramework::SCREEN_SIZE = engine::Size(frame.width / scale, frame.height / scale);
    director->setDesignResolutionSize(gameFramework::SCREEN_SIZE.width, gameFramework::SCREEN_SIZE.height,
                                      engine::ResolutionPolicy::NO_BORDER);
    TBXManager::getInstance()->initConfig("configs/Kestro0047_TBX.csv");
    GameData::getInstance()->setModuleTotalCoin(0);
}

template <class Base> void MakeUpFixtureT<Base>::TearDown() {
    engine::SettingsStore::getInstance().flush();
    driver.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    Base::TearDown();
}

template <class Base> void MakeUpFixtureT<Base>::startScene() {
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

template <class Base> engine::Vec2 MakeUpFixtureT<Base>::toolCentre(Tool* tool) const {
    engine::Sprite* normal = tool->getNormalSprite();
    const engine::Size size = normal->getContentSize();
    return normal->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

template <class Base> engine::Vec2 MakeUpFixtureT<Base>::buttonCentre(const std::string& name) const {
    engine::Node* button = scene->getButtonBar()->getRootNode()->findByName(name);
    if (!button)
        return engine::Vec2(0, 0);
    const engine::Size size = button->getContentSize();
    return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

template <class Base> void MakeUpFixtureT<Base>::nextPage() {
    const engine::Vec2 at = buttonCentre("btn_next");
    ASSERT_NE(at, engine::Vec2(0, 0)) << "no next button";
    driver->tap(at);
    driver->advance(0.8f);
}

template <class Base> void MakeUpFixtureT<Base>::pickUp(Tool* tool, engine::Vec2 to) {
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

template <class Base> void MakeUpFixtureT<Base>::moveResponseTo(Tool* tool, engine::Vec2 target) {
    const engine::Vec2 offset = tool->getReponsePos() - finger;
    finger = target - offset;
    driver->touchMove(0, finger);
    driver->step();
}

template <class Base> void MakeUpFixtureT<Base>::release() {
    driver->touchUp(0, finger);
    driver->advance(0.6f);
}

template <class Base> void MakeUpFixtureT<Base>::shot(const std::string& name) {
    driver->saveScreenshot("/tmp/makeup_" + name + ".png");
}

template <class Base> long MakeUpFixtureT<Base>::page() const {
    return scene->getToolPages()->getCurPageIndex();
}

using MakeUpFixture = MakeUpFixtureT<::testing::Test>;

} // namespace makeup_test
