#pragma once
// Shared by the framework tests: an engine driver with a running scene, a scratch asset folder that the
// tests write small layouts into (it is the file root; the built asset pack is on the search paths), and
// a settings file of its own.
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "tests/engine/skeleton/rig_fixture.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace framework_test {

class FrameworkTest : public ::testing::Test {
protected:
    explicit FrameworkTest(int width = 640, int height = 960) : driver(width, height) {}

    void SetUp() override {
        ASSERT_TRUE(driver.glReady());
        char pattern[] = "/tmp/framework_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(scratch.string());
        files.setSearchPaths({scratch.string() + "/", assetPack() + "/"});
        engine::SettingsStore::getInstance().setFilePath((scratch / "settings.json").string());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        driver.step();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::SettingsStore::getInstance().sync(); // the last save is written before its folder goes
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    static std::string assetPack() {
        const char* assets = std::getenv("GAME_ASSETS");
        return assets ? assets : "assets";
    }
    /// Writes a file under the scratch folder (the relative path is the name the game loads).
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = scratch / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    /// The world-space centre of a node.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }

    testing_support::EngineDriver driver;
    std::filesystem::path scratch;
    engine::Scene* scene = nullptr;
};

/// The framework fixture with the engine skeleton tests' small model rig loaded and standing in the
/// running scene at rigAt (which a test may set in its constructor).
class RigTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        rig_fixture::usePictures();
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
            rig_fixture::dataFile("rig.armature.json")));
        armature = engine::Armature::create("rig");
        ASSERT_NE(armature, nullptr);
        armature->setPosition(rigAt);
        scene->addChild(armature);
        driver.step();
    }
    void TearDown() override {
        engine::ArmatureDataManager::getInstance().removeAll();
        FrameworkTest::TearDown();
    }

    engine::Vec2 rigAt;
    engine::Armature* armature = nullptr;
};

} // namespace framework_test
