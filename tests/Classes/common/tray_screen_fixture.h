#pragma once
// A decorating screen with a tool tray and a button bar (the make-up table, the spa) running on the
// virtual clock with the built asset pack, a private writable folder and saved settings, the launch's
// design size and the item table loaded as at launch, with no coins. Screen is the scene's content class
// (it has createScene, getToolPages and getButtonBar); the gtest base is a parameter, so that the tests with
// the platform's Java side can use its fixture. The fixture owns the driver and the folder; the director
// owns the scene.
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "depends/component/data/GameData.h"
#include "engine/core/clock.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/Classes/common/launch_steps.h"
#include "tests/Classes/common/tool_tray.h"
#include "tests/support/engine_driver.h"

#include <cstdint>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace game_test {

template <class Base, class Screen> class TrayScreenFixtureT : public Base {
protected:
    /// Names the private folder; the frame size may still be set by the test's constructor.
    explicit TrayScreenFixtureT(std::string folderPrefix) : _folderPrefix(std::move(folderPrefix)) {}

    void SetUp() override;
    void TearDown() override;

    /// Builds the scene, runs it and lets its entrance finish.
    void startScene();
    /// World centre of a tool's tray picture.
    engine::Vec2 toolCentre(Tool* tool) const { return game_test::toolCentre(tool); }
    /// World centre of the bar button of that name (the origin when there is none).
    engine::Vec2 buttonCentre(const std::string& name) const {
        return game_test::buttonCentre(scene->getButtonBar(), name);
    }
    /// Taps the bar's next button and waits for the page to turn.
    void nextPage() { game_test::nextPage(*driver, scene->getButtonBar()); }
    /// Drags a tool up out of the tray to `to` and leaves the finger down there.
    void pickUp(Tool* tool, engine::Vec2 to) { finger = game_test::pickUp(*driver, tool, to); }
    /// Moves the held finger so that the tool's response point lands on `target`.
    void moveResponseTo(Tool* tool, engine::Vec2 target) {
        finger = game_test::moveResponseTo(*driver, tool, finger, target);
    }
    void release() { game_test::release(*driver, finger); }
    long page() const { return scene->getToolPages()->getCurPageIndex(); }
    Tool* tool(int p, int i) const { return scene->getToolPages()->getTool(p, i); }

    /// The frame the driver makes; a test sets it before SetUp runs (in its constructor).
    int frameWidth = 640, frameHeight = 960;
    std::unique_ptr<testing_support::EngineDriver> driver;
    Screen* scene = nullptr;
    std::filesystem::path folder;
    engine::Vec2 finger;

private:
    std::string _folderPrefix;
};

inline constexpr int64_t TRAY_SCREEN_START_MS = 1'800'000'000'000;

template <class Base, class Screen> void TrayScreenFixtureT<Base, Screen>::SetUp() {
    Base::SetUp();
    folder = makePrivateFolder(_folderPrefix);
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    driver->setDrawing(true); // the tray lays its pages out when it is drawn
    ASSERT_NO_FATAL_FAILURE(useAssetPack(folder));
    engine::Clock::useVirtualClock(TRAY_SCREEN_START_MS);
    useLaunchDesignSize();
    loadItemTable();
    GameData::getInstance()->setModuleTotalCoin(0);
}

template <class Base, class Screen> void TrayScreenFixtureT<Base, Screen>::TearDown() {
    engine::SettingsStore::getInstance().flush();
    driver.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    Base::TearDown();
}

template <class Base, class Screen> void TrayScreenFixtureT<Base, Screen>::startScene() {
    engine::Scene* root = Screen::createScene();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->getChildren().empty());
    scene = dynamic_cast<Screen*>(root->getChildren().front());
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->runWithScene(root);
    driver->step();
    scene->onEnterTransitionDidFinish();
    driver->advance(1.0f);
}

} // namespace game_test
