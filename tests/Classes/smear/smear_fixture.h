#pragma once
// Shared by the smear canvas tests: small pictures written once per run into a temporary folder on the
// search paths, a driver with a GL context, and pixel helpers. Canvas pixels are read upright (top row
// first) and premultiplied.
#include "engine/core/types.h"
#include "engine/io/file_utils.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace smear_fixture {

constexpr int TARGET_W = 64, TARGET_H = 48;

/// Every pixel of the target differs from its neighbours and from its mirror images.
inline engine::Color4B targetPixel(int x, int y) {
    return engine::Color4B(uint8_t(x * 4), uint8_t(y * 5), uint8_t(x < 16 && y < 12 ? 220 : 40), 255);
}

inline void writePicture(const std::string& path, int w, int h,
                         const std::function<engine::Color4B(int, int)>& pixel) {
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    image->initEmpty(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = pixel(x, y);
            // Images hold premultiplied pixels; saving writes them straight.
            image->setPixel(x, y,
                            engine::Color4B(uint8_t(c.r * c.a / 255), uint8_t(c.g * c.a / 255),
                                            uint8_t(c.b * c.a / 255), c.a));
        }
    ASSERT_TRUE(image->saveToFile(path));
}

inline const std::string& pictureFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/smear_pictures_XXXXXX";
        std::string dir = std::string(mkdtemp(pattern) ? pattern : "/tmp") + "/";
        using engine::Color4B;
        const Color4B white(255, 255, 255, 255), clear(0, 0, 0, 0), red(255, 0, 0, 255),
            green(0, 255, 0, 255);
        writePicture(dir + "target.png", TARGET_W, TARGET_H, targetPixel);
        writePicture(dir + "blue.png", TARGET_W, TARGET_H, [](int, int) { return Color4B(0, 0, 255, 255); });
        writePicture(dir + "brush8.png", 8, 8, [&](int, int) { return white; });
        writePicture(dir + "brush13.png", 13, 13, [&](int, int) { return white; });
        // Left half opaque, right half fully transparent.
        writePicture(dir + "half_brush.png", 8, 8, [&](int x, int) { return x < 4 ? white : clear; });
        writePicture(dir + "soft_brush.png", 8, 8, [](int, int) { return Color4B(255, 255, 255, 128); });
        // Stencils: left half opaque and right half at alpha 100; left fully transparent, right alpha 10;
        // a fully opaque one half the target's size; one twice the size, opaque in its top-left quarter.
        writePicture(dir + "stencil_halves.png", TARGET_W, TARGET_H,
                     [](int x, int) { return Color4B(255, 255, 255, x < TARGET_W / 2 ? 255 : 100); });
        writePicture(dir + "stencil_faint.png", TARGET_W, TARGET_H,
                     [](int x, int) { return Color4B(255, 255, 255, x < TARGET_W / 2 ? 0 : 10); });
        writePicture(dir + "stencil_small.png", TARGET_W / 2, TARGET_H / 2, [&](int, int) { return white; });
        writePicture(dir + "stencil_large.png", TARGET_W * 2, TARGET_H * 2,
                     [&](int x, int y) { return x < TARGET_W && y < TARGET_H ? white : clear; });
        writePicture(dir + "segment.png", TARGET_W, TARGET_H,
                     [&](int x, int) { return x < TARGET_W / 2 ? red : green; });
        writePicture(dir + "segment_swapped.png", TARGET_W, TARGET_H,
                     [&](int x, int) { return x < TARGET_W / 2 ? green : red; });
        return dir;
    }();
    return folder;
}

inline void usePictures() {
    auto& files = engine::FileUtils::getInstance();
    for (const auto& p : files.getSearchPaths())
        if (p == pictureFolder())
            return;
    files.addSearchPath(pictureFolder(), true);
}

/// The canvas's pixel at (x, y) from the top left.
inline engine::Color4B canvasPixel(const engine::RenderTexture* canvas, int x, int y) {
    engine::RefPtr<engine::Image> image = engine::adopt(canvas->newImage());
    return image ? image->getPixel(x, y) : engine::Color4B(1, 2, 3, 4);
}

inline void expectPixel(engine::Color4B actual, engine::Color4B expected, int tolerance = 1) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

constexpr engine::Color4B TRANSPARENT{0, 0, 0, 0};

/// A driver with GL and the pictures on the search paths.
class SmearTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.glReady());
        usePictures();
        glErrorsBefore = engine::glErrorCount();
    }
    void TearDown() override { EXPECT_EQ(engine::glErrorCount(), glErrorsBefore) << "GL errors were logged"; }
    testing_support::EngineDriver driver;
    int glErrorsBefore = 0;
};

} // namespace smear_fixture
