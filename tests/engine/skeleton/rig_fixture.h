#pragma once
// Shared by the armature and skeleton tests: the two-bone rigs of tests/data/skeleton draw flat-coloured
// 100 x 20 pictures (red upper arm, green lower arm, blue spare), written once per run into a temporary
// folder on the search paths, so that no picture needs to be kept in the source tree.
#include "engine/core/types.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "tests/engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rig_fixture {

inline const std::string& pictureFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/skeleton_rig_XXXXXX";
        std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
        const std::pair<const char*, engine::Color4B> pictures[] = {
            {"red.png", {255, 0, 0, 255}}, {"green.png", {0, 255, 0, 255}}, {"blue.png", {0, 0, 255, 255}}};
        for (const auto& [name, colour] : pictures) {
            engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
            image->initEmpty(100, 20);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 100; ++x)
                    image->setPixel(x, y, colour);
            image->saveToFile(dir + "/" + name);
        }
        return dir + "/";
    }();
    return folder;
}

/// Puts the picture folder on the search paths (idempotent).
inline void usePictures() {
    auto& files = engine::FileUtils::getInstance();
    for (const auto& p : files.getSearchPaths())
        if (p == pictureFolder())
            return;
    files.addSearchPath(pictureFolder(), true);
}

/// A fixture of tests/data/skeleton.
inline std::string dataFile(const std::string& name) {
    return engine_test::testData("skeleton/" + name);
}

inline void expectColor(engine::Color4B actual, engine::Color4B expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

constexpr engine::Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255},
    BLACK{0, 0, 0, 255};

} // namespace rig_fixture
