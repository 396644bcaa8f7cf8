#pragma once
// What the engine's tests share: the test data folder, pictures made in memory, a colour check with a
// tolerance, and a running scene that is drawn (through the driver's surfaceless context) and read back.
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace engine_test {

/// A file below tests/data ("particles/x.plist"): under GAME_TEST_DATA when the test runner sets it, else
/// found from this header's place in the source tree.
inline std::string testData(const std::string& relative) {
    if (const char* root = std::getenv("GAME_TEST_DATA"))
        return std::string(root) + "/" + relative;
    const std::string here = __FILE__; // .../tests/engine/engine_test_support.h
    return here.substr(0, here.rfind("/engine/")) + "/data/" + relative;
}

/// RGBA bytes of a w × h picture coloured by colourAt(x, y), rows from the top.
inline std::vector<uint8_t> pixelsOf(int w, int h,
                                     const std::function<engine::Color4B(int x, int y)>& colourAt) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = colourAt(x, y);
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return px;
}

inline engine::RefPtr<engine::Texture2D>
textureOf(int w, int h, const std::function<engine::Color4B(int x, int y)>& colourAt) {
    engine::RefPtr<engine::Texture2D> t = engine::adopt(new engine::Texture2D());
    t->initWithData(pixelsOf(w, h, colourAt).data(), w, h, true);
    return t;
}

inline engine::RefPtr<engine::Texture2D> solidTexture(int w, int h, engine::Color4B c) {
    return textureOf(w, h, [c](int, int) { return c; });
}

/// Top half red, bottom half blue: shows whether a picture comes out upright.
inline engine::RefPtr<engine::Texture2D> topRedBottomBlue(int w, int h) {
    return textureOf(w, h, [h](int, int y) {
        return y < h / 2 ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 0, 255, 255);
    });
}

inline engine::RefPtr<engine::Image> solidImage(int w, int h, engine::Color4B c) {
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    image->initWithRawData(pixelsOf(w, h, [c](int, int) { return c; }).data(), w, h, true);
    return image;
}

/// Registers a flat picture in the texture cache under a name, as if it had been loaded from that file.
inline void addPicture(const std::string& name, int w, int h, engine::Color4B c) {
    engine::TextureCache::getInstance().addImage(solidImage(w, h, c).get(), name);
}

inline void expectColor(engine::Color4B actual, engine::Color4B expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

/// An empty scene running on the director after one drawn frame; tests add their nodes to `scene` and read
/// the frame back through `driver`. A fixture that sets up more calls this SetUp first and stops when it
/// failed (no GL context).
class DrawnSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.glReady());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        driver.step();
    }

    testing_support::EngineDriver driver;
    engine::Scene* scene = nullptr;
};

/// A running scene stepped frame by frame without drawing; the director is reset at the end.
class SteppedSceneTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        director = engine::Director::getInstance();
        director->setRenderEnabled(false);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0); // the scene enters
    }
    void TearDown() override { director->reset(); }

    void frames(int n, float dt = FRAME) {
        for (int i = 0; i < n; ++i)
            director->mainLoop(dt);
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

} // namespace engine_test
