#pragma once
// The spa running on the virtual clock with the built asset pack, a private writable folder and saved
// settings, and the item table loaded as at launch. The gtest base is a parameter, so that the tests with
// the platform's Java side can use its fixture. Helpers find the tray's tools and the bar's buttons on
// screen, drive them with fingers and read the girl's pixels.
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
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/spa/SpaScene.h"
#include "tests/support/engine_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace spa_test {

template <class Base> class SpaFixtureT : public Base {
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
    /// Turns pages with the next button until the tray shows `target`.
    void goToPage(long target);
    /// Drags a tool up out of the tray to `to` and leaves the finger down there.
    void pickUp(Tool* tool, engine::Vec2 to);
    /// Moves the held finger so that the tool's response point lands on `target`.
    void moveResponseTo(Tool* tool, engine::Vec2 target);
    /// Rubs the held tool's response point over a grid of points around the face's middle.
    void rubFace(Tool* tool, int rows, int columns, float step);
    void release();
    /// Picks the tool up, rubs the face with it and lets it go.
    void useOnFace(Tool* tool, int rows = 6, int columns = 6, float step = 40);
    /// World position of a bone's origin (its picture's centre).
    engine::Vec2 boneWorld(const std::string& bone) const;
    /// The face's middle in world points.
    engine::Vec2 face() const { return boneWorld("facial_dullness"); }
    /// Screenshots at the current frame size go to /tmp/spa/<name>.png.
    void shot(const std::string& name);
    long page() const { return scene->getToolPages()->getCurPageIndex(); }
    Tool* tool(int p, int i) const { return scene->getToolPages()->getTool(p, i); }

    int frameWidth = 640, frameHeight = 960;
    std::unique_ptr<testing_support::EngineDriver> driver;
    SpaScene* scene = nullptr;
    std::filesystem::path folder;
    engine::Vec2 finger;
};

inline int s_fixtureCounter = 0;
inline constexpr int64_t START_MS = 1'800'000'000'000;

template <class Base> void SpaFixtureT<Base>::SetUp() {
    Base::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("spa-" + std::to_string(getpid()) + "-" + std::to_string(s_fixtureCounter++));
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories("/tmp/spa");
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
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const float scale = std::min(frame.width / 640, frame.height / 960);
    gameFramework::SCREEN_SIZE = engine::Size(frame.width / scale, frame.height / scale);
    director->setDesignResolutionSize(gameFramework::SCREEN_SIZE.width, gameFramework::SCREEN_SIZE.height,
                                      engine::ResolutionPolicy::NO_BORDER);
    TBXManager::getInstance()->initConfig("configs/Kestro0047_TBX.csv");
    GameData::getInstance()->setModuleTotalCoin(0);
}

template <class Base> void SpaFixtureT<Base>::TearDown() {
    engine::SettingsStore::getInstance().flush();
    driver.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    Base::TearDown();
}

template <class Base> void SpaFixtureT<Base>::startScene() {
    engine::Scene* root = SpaScene::createScene();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->getChildren().empty());
    scene = dynamic_cast<SpaScene*>(root->getChildren().front());
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->runWithScene(root);
    driver->step();
    scene->onEnterTransitionDidFinish();
    driver->advance(1.0f);
}

template <class Base> engine::Vec2 SpaFixtureT<Base>::toolCentre(Tool* t) const {
    engine::Sprite* normal = t->getNormalSprite();
    const engine::Size size = normal->getContentSize();
    return normal->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

template <class Base> engine::Vec2 SpaFixtureT<Base>::buttonCentre(const std::string& name) const {
    engine::Node* button = scene->getButtonBar()->getRootNode()->findByName(name);
    if (!button)
        return engine::Vec2(0, 0);
    const engine::Size size = button->getContentSize();
    return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

template <class Base> void SpaFixtureT<Base>::nextPage() {
    const engine::Vec2 at = buttonCentre("btn_next");
    ASSERT_NE(at, engine::Vec2(0, 0)) << "no next button";
    driver->tap(at);
    driver->advance(0.8f);
}

template <class Base> void SpaFixtureT<Base>::goToPage(long target) {
    while (page() < target) {
        const long before = page();
        nextPage();
        ASSERT_EQ(page(), before + 1);
    }
}

template <class Base> void SpaFixtureT<Base>::pickUp(Tool* t, engine::Vec2 to) {
    finger = toolCentre(t);
    driver->touchDown(0, finger);
    driver->step();
    for (int i = 1; i <= 10; ++i) {
        driver->touchMove(0, finger + (to - finger) * (i / 10.0f));
        driver->step();
    }
    finger = to;
    driver->advance(0.5f); // the use picture glides under the finger
}

template <class Base> void SpaFixtureT<Base>::moveResponseTo(Tool* t, engine::Vec2 target) {
    const engine::Vec2 offset = t->getReponsePos() - finger;
    finger = target - offset;
    driver->touchMove(0, finger);
    driver->step();
}

template <class Base> void SpaFixtureT<Base>::rubFace(Tool* t, int rows, int columns, float step) {
    const engine::Vec2 middle = face();
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k) {
            const int c = r % 2 == 0 ? k : columns - 1 - k; // back and forth, row by row
            moveResponseTo(
                t, middle + engine::Vec2((c - (columns - 1) / 2.0f) * step, ((rows - 1) / 2.0f - r) * step));
        }
}

template <class Base> void SpaFixtureT<Base>::release() {
    driver->touchUp(0, finger);
    driver->advance(0.6f);
}

template <class Base> void SpaFixtureT<Base>::useOnFace(Tool* t, int rows, int columns, float step) {
    pickUp(t, face());
    rubFace(t, rows, columns, step);
    release();
}

template <class Base> engine::Vec2 SpaFixtureT<Base>::boneWorld(const std::string& bone) const {
    engine::Armature* model = scene->getModel();
    engine::Bone* b = model ? model->getBone(bone) : nullptr;
    return b ? model->convertToWorldSpace(b->getPositionInArmature()) : engine::Vec2(0, 0);
}

template <class Base> void SpaFixtureT<Base>::shot(const std::string& name) {
    driver->saveScreenshot("/tmp/spa/" + name + ".png");
}

using SpaFixture = SpaFixtureT<::testing::Test>;

} // namespace spa_test
