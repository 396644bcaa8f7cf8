// Loading a batch of pictures at once: each decoded once, side by side, into the same cache entries that
// single loads use; a missing file is reported and left out. Recording notes which pictures were asked
// for, found or loaded, so that a screen's next build can have them loaded beforehand. Pictures loaded in
// the background are uploaded a frame's share at a time, and a picture asked for at once while it waits
// is not decoded again. A preloader holds what it loaded ahead until it goes.
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_pages.h"
#include "engine/render/texture_preloader.h"
#include "tests/support/engine_driver.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using testing_support::EngineDriver;

namespace {

class TextureBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.glReady());
        dir = testing_support::processFolder("texture-batch");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
    /// A w x h PNG (3 x 2 unless said) whose every pixel is (shade, 255 - shade, 7, 255); returns its path.
    std::string writePicture(const std::string& name, uint8_t shade, int w = 3, int h = 2) {
        RefPtr<Image> image = adopt(new Image());
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = shade;
            px[i + 1] = uint8_t(255 - shade);
            px[i + 2] = 7;
            px[i + 3] = 255;
        }
        image->initWithRawData(px.data(), w, h, true);
        const std::string path = (dir / name).string();
        EXPECT_TRUE(image->saveToFile(path));
        return path;
    }
    static Color4B firstPixel(Texture2D* texture) {
        RefPtr<Image> back = texture->readPixels(); // autoreleased
        return back ? back->getPixel(0, 0) : Color4B();
    }

    EngineDriver driver;
    std::filesystem::path dir;
};

TEST_F(TextureBatchTest, EachPictureLoadsOnceIntoItsOwnEntry) {
    std::vector<std::string> paths;
    // More pictures than decoding threads, so that threads take several each.
    for (int i = 0; i < 20; ++i)
        paths.push_back(writePicture("p" + std::to_string(i) + ".png", uint8_t(i * 12)));
    std::vector<std::string> request = paths;
    request.push_back(paths[3]); // asked twice: one texture

    TextureCache& cache = TextureCache::getInstance();
    const size_t before = cache.getTextureCount();
    EXPECT_EQ(cache.addImages(request), request.size());
    EXPECT_EQ(cache.getTextureCount(), before + paths.size());
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(paths[size_t(i)]);
        Texture2D* texture = cache.getTextureForKey(paths[size_t(i)]);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(cache.addImage(paths[size_t(i)]), texture) << "a later single load finds the same texture";
        EXPECT_EQ(texture->getPixelsWide(), 3);
        EXPECT_EQ(texture->getPixelsHigh(), 2);
        EXPECT_TRUE(texture->isOpaque());
        EXPECT_EQ(firstPixel(texture), Color4B(uint8_t(i * 12), uint8_t(255 - i * 12), 7, 255));
    }
}

TEST_F(TextureBatchTest, PicturesAlreadyLoadedAreKeptAndMissingOnesReported) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string kept = writePicture("kept.png", 10);
    Texture2D* first = cache.addImage(kept);
    ASSERT_NE(first, nullptr);
    const std::string fresh = writePicture("fresh.png", 20);
    const std::string missing = (dir / "missing.png").string();
    driver.clearLog();

    EXPECT_EQ(cache.addImages({kept, missing, fresh, ""}), 2u);
    EXPECT_EQ(cache.getTextureForKey(kept), first);
    EXPECT_NE(cache.getTextureForKey(fresh), nullptr);
    EXPECT_EQ(cache.getTextureForKey(missing), nullptr);
    EXPECT_TRUE(driver.logContains("missing.png")) << "the missing file gives a log line";
    EXPECT_EQ(cache.addImages({}), 0u);
}

TEST_F(TextureBatchTest, RecordingNotesEachPictureAskedForOnceInTheOrderOfFirstUse) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string a = writePicture("a.png", 1), b = writePicture("b.png", 2),
                      c = writePicture("c.png", 3), d = writePicture("d.png", 4);
    ASSERT_NE(cache.addImage(a), nullptr); // before recording: not noted, but already in the cache

    cache.startRecording();
    cache.addImage(b);
    cache.addImage(a); // found in the cache: still noted, the screen uses it
    cache.addImage(b);
    cache.addImages({c, a});
    cache.addImage((dir / "missing.png").string()); // asked for: noted, though nothing loads
    const std::vector<std::string> noted = cache.stopRecording();
    EXPECT_EQ(noted, (std::vector<std::string>{b, a, c, (dir / "missing.png").string()}));

    cache.addImage(d);
    cache.startRecording();
    EXPECT_TRUE(cache.stopRecording().empty()) << "a new recording starts empty; d came while none ran";
}

TEST_F(TextureBatchTest, BackgroundLoadsUploadAFramesShareAtATime) {
    TextureCache& cache = TextureCache::getInstance();
    // Large ones an eighth of a frame's share each, and tiny ones that count as much: eight a frame at most.
    const int side = 256;
    ASSERT_EQ(size_t(side) * side, TextureCache::UPLOAD_TEXELS_AT_LEAST);
    ASSERT_EQ(TextureCache::UPLOAD_TEXELS_AT_LEAST * 8, TextureCache::UPLOAD_TEXELS_PER_FRAME);
    constexpr int PICTURES = 20;
    std::vector<std::string> paths;
    for (int i = 0; i < PICTURES; ++i) {
        const int s = i % 2 ? side : 4;
        paths.push_back(writePicture("p" + std::to_string(i) + ".png", uint8_t(10 * i), s, s));
    }
    std::vector<int> arrivedAt(PICTURES, -1);
    int frame = 0;
    for (int i = 0; i < PICTURES; ++i)
        cache.addImageAsync(paths[size_t(i)], [&arrivedAt, &frame, i](Texture2D* texture) {
            EXPECT_NE(texture, nullptr);
            arrivedAt[size_t(i)] = frame;
        });
    // The worker decodes in its own time: this is long enough for it to decode them all before the first
    // frame, which then finds them all waiting (on a slower machine fewer wait, and the count holds too).
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::count(arrivedAt.begin(), arrivedAt.end(), -1) > 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++frame;
        driver.step();
    }
    std::map<int, int> perFrame;
    for (int at : arrivedAt) {
        ASSERT_GE(at, 0) << "a picture never arrived";
        ++perFrame[at];
    }
    for (const auto& [at, count] : perFrame)
        EXPECT_LE(count, 8) << "frame " << at;

    // A picture asked for at once while its background load waits: one texture, which the load gets too.
    const std::string late = writePicture("late.png", 99, side, side);
    Texture2D* got = nullptr;
    bool called = false;
    cache.addImageAsync(late, [&](Texture2D* texture) {
        got = texture;
        called = true;
    });
    Texture2D* now = cache.addImage(late);
    ASSERT_NE(now, nullptr);
    for (int i = 0; i < 2000 && !called; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        driver.step();
    }
    EXPECT_TRUE(called);
    EXPECT_EQ(got, now);
    EXPECT_EQ(cache.addImage(late), now);
}

TEST_F(TextureBatchTest, APreloaderHoldsWhatItLoadedThroughAPurgeUntilItGoes) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string a = writePicture("a.png", 10), b = writePicture("b.png", 20),
                      late = writePicture("late.png", 30);
    const std::string missing = (dir / "missing.png").string();
    auto stepUntil = [this](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            driver.step();
        }
        return done();
    };
    {
        TexturePreloader ahead;
        ahead.load({a, b, dir.string(), missing, a, ""}); // a folder and a missing file are passed over
        ASSERT_TRUE(stepUntil([&] { return ahead.getHeldCount() == 2; }));
        EXPECT_FALSE(driver.logContains("missing.png"));
        cache.removeUnusedTextures();
        ASSERT_NE(cache.getTextureForKey(a), nullptr) << "held through the purge";
        EXPECT_EQ(firstPixel(cache.getTextureForKey(b)), Color4B(20, 235, 7, 255));
        ahead.load({b}); // asked for before: not loaded or held twice
        driver.step(3);
        EXPECT_EQ(ahead.getHeldCount(), 2u);
        ahead.clear();
        EXPECT_EQ(ahead.getHeldCount(), 0u);
        cache.removeUnusedTextures();
        EXPECT_EQ(cache.getTextureForKey(a), nullptr) << "let go by the clear";
        ahead.load({a, late});
        ASSERT_TRUE(stepUntil([&] { return ahead.getHeldCount() == 2; }))
            << "asked for again after the clear";
        TexturePreloader gone;
        gone.load({writePicture("gone.png", 40)});
    } // `gone` goes before its load is uploaded
    ASSERT_TRUE(stepUntil([&] { return cache.getTextureForKey((dir / "gone.png").string()) != nullptr; }));
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(a), nullptr);
    EXPECT_EQ(cache.getTextureForKey((dir / "gone.png").string()), nullptr) << "a late load holds nothing";
}

TEST_F(TextureBatchTest, APreloaderPutsSmallPicturesOnASharedPageOrInTexturesOfTheirOwnAsItIsMade) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string shared = writePicture("shared.png", 50), own = writePicture("own.png", 60);
    TexturePreloader onPages;
    TexturePreloader apart(TextureCache::Placement::OwnTexture);
    onPages.load({shared});
    apart.load({own});
    for (int i = 0; i < 2000 && onPages.getHeldCount() + apart.getHeldCount() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver.step();
    }
    Texture2D* a = cache.getTextureForKey(shared);
    Texture2D* b = cache.getTextureForKey(own);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->isOnPage());
    EXPECT_FALSE(b->isOnPage());
    EXPECT_EQ(firstPixel(b), Color4B(60, 195, 7, 255));
}

/// A loader context that cannot be made current, as on a platform whose GL refuses a second context.
class RefusedLoaderContext : public LoaderGLContext {
public:
    bool makeCurrent() override { return false; }
    void release() override {}
};

TEST_F(TextureBatchTest, TheLoaderThreadMakesTheTexturesOfLargePicturesAndTheEngineThreadWhenItCannot) {
    TextureCache& cache = TextureCache::getInstance();
    // Wider than a page takes, a small one for a page, and a small one kept off the pages.
    const std::string large = writePicture("large.png", 70, TexturePages::MAX_SIDE + 1, 3);
    const std::string small = writePicture("small.png", 80), own = writePicture("own.png", 90);
    auto loadAll = [&](const std::vector<std::pair<std::string, TextureCache::Placement>>& loads) {
        size_t arrived = 0;
        for (const auto& [path, placement] : loads)
            cache.addImageAsync(
                path, [&arrived](Texture2D* texture) { arrived += texture != nullptr; }, placement);
        for (int i = 0; i < 2000 && arrived < loads.size(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            driver.step();
        }
        return arrived;
    };
    const size_t before = cache.getLoaderUploads();
    ASSERT_EQ(loadAll({{large, TextureCache::Placement::SharedPage},
                       {small, TextureCache::Placement::SharedPage},
                       {own, TextureCache::Placement::OwnTexture}}),
              3u);
    EXPECT_EQ(cache.getLoaderUploads(), before + 2) << "the large one and the one of its own";
    for (const auto& [path, shade] : {std::pair{large, 70}, {small, 80}, {own, 90}}) {
        SCOPED_TRACE(path);
        Texture2D* texture = cache.getTextureForKey(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->isOnPage(), path == small);
        EXPECT_TRUE(texture->isOpaque());
        EXPECT_EQ(firstPixel(texture), Color4B(uint8_t(shade), uint8_t(255 - shade), 7, 255))
            << "drawn in the engine thread's context";
    }
    EXPECT_EQ(cache.getTextureForKey(large)->getPixelsWide(), TexturePages::MAX_SIDE + 1);

    cache.setLoaderContext(std::make_unique<RefusedLoaderContext>());
    const std::string later = writePicture("later.png", 100, TexturePages::MAX_SIDE + 1, 3);
    ASSERT_EQ(loadAll({{later, TextureCache::Placement::OwnTexture}}), 1u);
    EXPECT_TRUE(driver.logContains("loader context cannot be made current"));
    EXPECT_EQ(cache.getLoaderUploads(), before + 2);
    EXPECT_EQ(firstPixel(cache.getTextureForKey(later)), Color4B(100, 155, 7, 255)) << "made here instead";
}

} // namespace
