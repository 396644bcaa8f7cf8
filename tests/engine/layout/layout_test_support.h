#pragma once
// Shared set-up of the layout tests: the fixture folder tests/data/layout on the search paths, the
// pictures the fixtures name made in memory, a click sound written to a scratch folder, and a running scene.
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace layout_test {

using engine_test::addPicture;

/// A short silent mono 16-bit WAV.
inline std::string silentWav() {
    constexpr uint32_t RATE = 22050, SAMPLES = 2205;
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data(SAMPLES * 2, '\0');
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(RATE) +
           u32(RATE * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

inline bool near(engine::Vec2 a, engine::Vec2 b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.glReady());
        char pattern[] = "/tmp/layout_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = std::string(pattern) + "/";
        std::filesystem::create_directories(scratch + "sounds");
        std::ofstream(scratch + "sounds/layout_click.wav", std::ios::binary) << silentWav();
        auto& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(engine_test::testData(""));
        files.setSearchPaths({scratch});
        addPicture("layout/bg.png", 200, 100, {255, 0, 0, 255});
        addPicture("layout/bg_night.png", 100, 50, {0, 0, 255, 255});
        addPicture("layout/btn.png", 80, 40, {0, 255, 0, 255});
        addPicture("layout/star.png", 16, 16, {255, 255, 0, 255});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        driver.step();
        driver.clearLog();
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths({});
        std::filesystem::remove_all(scratch);
    }

    /// Log lines that contain every one of the given pieces.
    int linesWith(std::initializer_list<std::string> pieces) const {
        int n = 0;
        for (const std::string& line : driver.logLines()) {
            bool all = true;
            for (const std::string& p : pieces)
                all = all && line.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }
    std::string writeScratch(const std::string& name, const std::string& text) {
        std::ofstream(scratch + name, std::ios::binary) << text;
        return name;
    }

    /// The screen fixture on the running scene, fitted to the visible area, with its timeline run on it.
    void showScreen() {
        root = engine::LayoutLoader::createNode("layout/screen.csb");
        ASSERT_NE(root, nullptr);
        engine::LayoutLoader::fitToVisibleArea(root);
        scene->addChild(root);
        timeline = engine::LayoutLoader::createTimeline("layout/screen.csb");
        ASSERT_NE(timeline, nullptr);
        root->runAction(timeline);
    }

    testing_support::EngineDriver driver;
    std::string scratch;
    engine::Scene* scene = nullptr;
    engine::Node* root = nullptr;
    engine::Timeline* timeline = nullptr;
};

} // namespace layout_test
