// Every reader of our own file formats survives damaged files: tables, layouts and their timelines,
// armatures, slot skeletons and their atlases (the atlas text and its page pictures), particle systems,
// sprite atlases, the PNG and JPEG decoders, GIFs and the settings store are fed copies of real files
// from the built asset pack (and the test data), each damaged by the seeded mutator, and then used the
// way the game uses them. A case must end without a sanitizer report
// and within the time guard; a rejected file must be reported, never half-used.
//
// GAME_FUZZ_COUNT sets the cases per reader (default kDefaultCases), GAME_FUZZ_SEED the run's seed and
// GAME_FUZZ_ONLY one case number to replay. A case that dies or hangs names its reader, number and seed.
#include "durable_support.h"
#include "fuzz_mutator.h"
#include "tests/support/engine_driver.h"

#include "Component/extend/gif/GIFMovie.h"
#include "depends/component/data/AdsRewardDataManager.h"
#include "depends/component/data/CSVParse.h"
#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/plist.h"
#include "engine/io/settings_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/layout/widget_reader.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/armature_data.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/widget.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kDefaultCases = 150;
constexpr uint64_t kDefaultSeed = 1;
/// A case that takes longer than this counts as a hang. The slowest cases take well under a second alone,
/// and a few seconds under the sanitizers on a loaded machine.
constexpr int kCaseSecondsLimit = 60;
/// Frames each loaded file is played for.
constexpr int kPlayFrames = 6;
constexpr float kFrameSeconds = 1.0f / 30.0f;
/// Cases between two drains of the autorelease pool.
constexpr int kDrainEvery = 16;

/// The source tree, for the test data (set by the test defaults).
std::string sourceFolder() {
    const char* dir = std::getenv("GAME_SOURCE_DIR");
    return dir ? dir : "";
}

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

/// What a dying or hanging case prints, so that it can be replayed alone.
char g_currentCase[256] = "";

/// Also called from a signal handler, so it only writes.
void printCurrentCase() {
    static const char prefix[] = "\nfuzz case that failed: ";
    ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = write(STDERR_FILENO, g_currentCase, std::strlen(g_currentCase));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

#if !defined(__SANITIZE_ADDRESS__)
void printCaseAndDie(int signal) {
    printCurrentCase();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

/// Aborts the run when one case outlasts the limit: a hang would otherwise only show as a test timeout.
class Watchdog {
public:
    Watchdog() : _thread([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    void arm() {
        std::lock_guard<std::mutex> lock(_mutex);
        _deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kCaseSecondsLimit);
        _armed = true;
    }
    void disarm() {
        std::lock_guard<std::mutex> lock(_mutex);
        _armed = false;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(_mutex);
        while (!_stop) {
            _wake.wait_for(lock, std::chrono::milliseconds(200));
            if (_armed && std::chrono::steady_clock::now() > _deadline) {
                std::fprintf(stderr, "\nfuzz case took longer than %d s: %s\n", kCaseSecondsLimit,
                             g_currentCase);
                std::abort();
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::chrono::steady_clock::time_point _deadline;
    bool _armed = false, _stop = false;
    std::thread _thread;
};

/// The files under the asset pack (or a folder of it) whose names end in suffix, sorted.
std::vector<std::string> assetFiles(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().string();
        if (it->is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

class ReaderFuzz : public ::testing::Test {
protected:
    // A case that ends the process is named before it goes: after the sanitizer's report, or (in a build
    // without the sanitizers) on the fatal signal.
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(printCurrentCase);
#else
        for (int fatal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
            std::signal(fatal, printCaseAndDie);
#endif
    }

    void SetUp() override {
        ASSERT_TRUE(driver.glReady());
        assets = durable::assetFolder();
        ASSERT_FALSE(assets.empty()) << "GAME_ASSETS names the built asset pack";
        FileUtils& files = FileUtils::getInstance();
        files.setDefaultResourceRootPath(assets + "/");
        files.setSearchPaths({"ui/", "res/", "content/", "sounds/"});
        files.setWritablePath(scratch.path("data"));
        SettingsStore::getInstance().setFilePath(scratch.path("data/settings.json"));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        driver.step();
        setLogEcho(false); // thousands of rejected files; the sink still counts them
        sink = addLogSink([this](LogPriority, const std::string&, const std::string&) { ++logLines; });
    }

    void TearDown() override {
        removeLogSink(sink);
        setLogEcho(true);
        scene->removeAllChildren();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        ArmatureDataManager::getInstance().removeAll();
        TBXManager::getInstance()->initConfig("configs/Kestro0047_TBX.csv");
        LvManager::getInstance()->reloadTable("configs/LevelFeelingConfig.csv");
        AdsRewardDataManager::getInstance()->reloadTable("configs/AdsRewardConfig.csv");
        driver.step();
        FileUtils::getInstance().setSearchPaths({});
    }

    /// Runs `use` on count damaged copies of the seed files, one seed file after another; `use` tells
    /// whether the reader took the file. A reader whose files are "null with a log line" when rejected
    /// (mustLogRejections) may not refuse one silently.
    void fuzz(const std::string& reader, const std::vector<std::string>& seeds,
              const std::function<bool(const std::string& bytes, const std::string& seedPath)>& use,
              bool mustLogRejections = true) {
        ASSERT_FALSE(seeds.empty()) << reader << ": no files to start from";
        std::vector<std::string> originals;
        for (const auto& s : seeds)
            originals.push_back(durable::readFile(s));
        const int count = static_cast<int>(envNumber("GAME_FUZZ_COUNT", kDefaultCases));
        const uint64_t runSeed = static_cast<uint64_t>(envNumber("GAME_FUZZ_SEED", kDefaultSeed));
        const long only = envNumber("GAME_FUZZ_ONLY", -1);
        Watchdog watchdog;
        const auto start = std::chrono::steady_clock::now();
        double slowest = 0;
        std::string slowestCase;
        int ran = 0, accepted = 0, silent = 0;
        std::string firstSilent;
        for (int i = 0; i < count; ++i) {
            if (only >= 0 && i != only)
                continue;
            const size_t which = static_cast<size_t>(i) % seeds.size();
            std::snprintf(g_currentCase, sizeof g_currentCase,
                          "reader %s, GAME_FUZZ_ONLY=%d GAME_FUZZ_SEED=%llu (from %s)", reader.c_str(), i,
                          static_cast<unsigned long long>(runSeed), seeds[which].c_str());
            durable::Mutator mutator(durable::caseSeed(runSeed, reader, i));
            const std::string bytes = mutator.mutate(originals[which]);
            const auto caseStart = std::chrono::steady_clock::now();
            watchdog.arm();
            const int linesBefore = logLines;
            try {
                const bool taken = use(bytes, seeds[which]);
                accepted += taken;
                if (!taken && mustLogRejections && logLines == linesBefore && silent++ == 0)
                    firstSilent = g_currentCase;
            } catch (const std::exception& e) {
                // Nothing may leave the engine as an exception.
                ADD_FAILURE() << "exception \"" << e.what() << "\" from " << g_currentCase;
                return;
            }
            if (++ran % kDrainEvery == 0)
                AutoreleasePool::current().drain();
            watchdog.disarm();
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - caseStart).count();
            if (took > slowest) {
                slowest = took;
                slowestCase = g_currentCase;
            }
            if (HasFatalFailure())
                return;
        }
        AutoreleasePool::current().drain();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "%s: %d damaged files from %zu originals in %.1f s; %d loaded and used, %d log lines; slowest "
            "%.0f ms: %s\n",
            reader.c_str(), ran, seeds.size(), seconds, accepted, logLines, slowest * 1000,
            slowestCase.c_str());
        RecordProperty("cases", ran);
        EXPECT_EQ(silent, 0) << "files refused without a log line, the first: " << firstSilent;
    }

    /// Writes bytes under the scratch folder and returns the path.
    std::string put(const std::string& name, const std::string& bytes) {
        const std::string path = scratch.path(name);
        durable::writeFile(path, bytes);
        FileUtils::getInstance().purgeCachedEntries();
        return path;
    }

    /// Decodes a picture as the texture cache does, makes its texture and draws it; whether it decoded.
    bool decodeAndPlay(const std::string& bytes, const std::string& origin) {
        RefPtr<Image> image(Image::create());
        if (!image->initWithEncodedData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), origin))
            return false;
        RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
        if (texture)
            play(Sprite::createWithTexture(texture.get()), 1);
        return texture != nullptr;
    }

    void play(Node* node, int frames = kPlayFrames) {
        scene->addChild(node);
        driver.setDrawing(true);
        driver.step(frames, kFrameSeconds);
        driver.setDrawing(false);
        node->removeFromParent();
    }

    testing_support::EngineDriver driver;
    durable::ScratchFolder scratch;
    std::string assets;
    Scene* scene = nullptr;
    int sink = 0;
    int logLines = 0;
};

TEST_F(ReaderFuzz, TablesSurviveDamagedFiles) {
    fuzz(
        "tables", assetFiles(assets + "/configs", ".csv"),
        [&](const std::string& bytes, const std::string&) {
            const std::string path = put("table.csv", bytes);
            if (CSVParse* table = CSVParse::create(path, false)) { // autoreleased
                for (unsigned r = 0; r < table->getRows(); ++r)
                    for (unsigned c = 0; *table->getData(0, c) != '\0'; ++c)
                        table->getDatas(r, table->getData(0, c));
            }
            TBXManager* items = TBXManager::getInstance();
            items->initConfig(path);
            for (const auto& item : items->getItemCollector()) {
                items->isFree(item->getSort(), 1);
                items->getVGC(item->getSort(), 2);
                items->getUnpurchasedItemsByMode(item->getMode());
            }
            AdsRewardDataManager* offers = AdsRewardDataManager::getInstance();
            offers->reloadTable(path);
            for (const std::string& name : offers->getRewardItemName()) {
                offers->increaseItemSuccessCount(name, 1);
                offers->canGetItemReward(name);
                offers->getRewardProductID(name);
            }
            LvManager* levels = LvManager::getInstance();
            levels->reloadTable(path);
            levels->getUpgradeHeartNumber(levels->getLevel());
            levels->getCurrentLevelHeartNum();
            return !items->getItemCollector().empty();
        },
        false); // a table reads whatever text it is given
}

TEST_F(ReaderFuzz, LayoutsAndTimelinesSurviveDamagedFiles) {
    std::vector<std::string> seeds = assetFiles(assets, ".csb");
    for (const auto& s : assetFiles(sourceFolder() + "/tests/data/layout", ".csb"))
        seeds.push_back(s);
    seeds.push_back(sourceFolder() + "/tests/data/layout/widgets.json"); // the older widget files
    fuzz("layouts", seeds, [&](const std::string& bytes, const std::string& seed) {
        if (fs::path(seed).extension() == ".json") {
            RefPtr<Node> widgets(WidgetReader::createWidget(put("widgets.json", bytes)));
            if (widgets)
                play(widgets.get());
            return widgets != nullptr;
        }
        const std::string path = put("layout.csb", bytes);
        RefPtr<Node> root(LayoutLoader::createNode(path));
        RefPtr<Timeline> timeline(LayoutLoader::createTimeline(path));
        if (!root)
            return false;
        LayoutLoader::fitToVisibleArea(root.get());
        if (timeline) {
            root->runAction(timeline.get());
            if (!timeline->getAnimations().empty())
                timeline->play(timeline->getAnimations().front().name, true);
            else
                timeline->gotoFrameAndPlay(0, true);
        }
        play(root.get());
        return true;
    });
}

TEST_F(ReaderFuzz, ArmaturesSurviveDamagedFiles) {
    fuzz("armatures", assetFiles(assets, ".ExportJson"),
         [&](const std::string& bytes, const std::string& seed) {
             // Parsed under the original's name, so that its pictures are found.
             RefPtr<ArmatureFileData> data = ArmatureFileData::parse(bytes, seed);
             if (!data)
                 return false;
             for (const ArmatureData& armature : data->getArmatures()) {
                 RefPtr<Armature> node(Armature::create(data.get(), armature.name));
                 if (!node)
                     continue;
                 if (!armature.movements.empty())
                     node->getAnimation()->playWithIndex(0, -1, 1);
                 play(node.get());
             }
             return true;
         });
}

TEST_F(ReaderFuzz, SkeletonsSurviveDamagedFiles) {
    std::vector<std::string> seeds = assetFiles(assets + "/animations", "skeleton.json");
    std::map<std::string, RefPtr<SkeletonAtlas>> atlases;
    for (const auto& s : seeds)
        atlases[s] = SkeletonAtlas::load(fs::path(s).replace_extension(".atlas").string());
    fuzz("skeletons", seeds, [&](const std::string& bytes, const std::string& seed) {
        RefPtr<SkeletonData> data = SkeletonData::parse(bytes, seed, atlases[seed].get());
        if (!data)
            return false;
        RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithData(data.get()));
        if (!node)
            return false;
        if (!data->getAnimations().empty())
            node->setAnimation(0, data->getAnimations().back().name, true);
        if (data->getAnimations().size() > 1)
            node->addAnimation(1, data->getAnimations().front().name, false, 0.05f);
        play(node.get());
        return true;
    });
}

TEST_F(ReaderFuzz, SkeletonAtlasesSurviveDamagedFiles) {
    std::vector<std::string> seeds = assetFiles(assets + "/animations", "skeleton.atlas");
    // The pages are found beside the atlas: each original's folder gets a copy of its pages.
    for (const auto& s : seeds) {
        const fs::path folder = scratch.path("atlas") / fs::path(s).parent_path().filename();
        fs::create_directories(folder);
        for (const auto& page : fs::directory_iterator(fs::path(s).parent_path()))
            if (page.path().extension() == ".png")
                fs::copy_file(page.path(), folder / page.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
    std::map<std::string, std::string> json;
    for (const auto& s : seeds)
        json[s] = durable::readFile(fs::path(s).replace_extension(".json").string());
    fuzz("skeleton atlases", seeds, [&](const std::string& bytes, const std::string& seed) {
        const std::string path =
            put("atlas/" + fs::path(seed).parent_path().filename().string() + "/damaged.atlas", bytes);
        RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::load(path);
        if (!atlas)
            return false;
        RefPtr<SkeletonData> data = SkeletonData::parse(json[seed], seed, atlas.get());
        if (!data)
            return false;
        RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithData(data.get()));
        if (node)
            play(node.get(), 2);
        return true;
    });
}

TEST_F(ReaderFuzz, ParticleSystemsSurviveDamagedFiles) {
    std::vector<std::string> seeds = assetFiles(assets + "/particle", ".plist");
    for (const auto& s : assetFiles(assets + "/res/particle", ".plist"))
        seeds.push_back(s);
    for (const char* name : {"rising.plist", "embedded.plist", "circling.plist"})
        seeds.push_back(sourceFolder() + "/tests/data/particles/" + name);
    fuzz(
        "particles", seeds,
        [&](const std::string& bytes, const std::string& seed) {
            Value root = parsePropertyList(bytes.data(), bytes.size(), seed);
            if (root.getType() != Value::Type::Map)
                return false;
            ParticleConfig config;
            std::string reason;
            if (!readParticleConfig(root.asMap(), config, reason))
                return false;
            RefPtr<ParticleSystem> system(
                ParticleSystem::createWithConfig(config, fs::path(seed).parent_path().string() + "/"));
            if (system)
                play(system.get());
            return system != nullptr;
        },
        false); // the config's reason is returned, not logged, when it is read without its file
}

TEST_F(ReaderFuzz, SpriteAtlasesSurviveDamagedFiles) {
    // The test data's atlas names a 64 x 32 page beside it.
    RefPtr<Image> page(Image::create());
    page->initEmpty(64, 32);
    ASSERT_TRUE(page->saveToFile(scratch.path("atlas.png")));
    const std::string seed = sourceFolder() + "/tests/data/particles/atlas.plist";
    fuzz("sprite atlases", {seed}, [&](const std::string& bytes, const std::string&) {
        const std::string path = put("atlas.plist", bytes);
        SpriteFrameCache& cache = SpriteFrameCache::getInstance();
        const bool loaded = cache.addSpriteFramesWithFile(path);
        if (loaded) {
            for (const char* name : {"plain.png", "turned.png", "trimmed.png"})
                if (SpriteFrame* frame = cache.getSpriteFrameByName(name))
                    play(Sprite::createWithSpriteFrame(frame), 1);
        }
        cache.removeSpriteFrames();
        return loaded;
    });
}

/// The `count` smallest files of the list: small pictures keep the cases quick, and the decoder's paths
/// are the same at any size.
std::vector<std::string> smallest(std::vector<std::string> files, size_t count) {
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return fs::file_size(a) < fs::file_size(b) || (fs::file_size(a) == fs::file_size(b) && a < b);
    });
    files.resize(std::min(files.size(), count));
    return files;
}

/// Writes a small gradient picture (PNG or JPEG by the name's extension), for seeds of a shape the asset
/// pack does not have.
bool writeGradient(const std::string& path, int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t((x + y) * 4);
            p[3] = uint8_t(x < width / 2 ? 255 : 128 + y);
        }
    RefPtr<Image> image(Image::create());
    return image->initWithRawData(rgba.data(), width, height, false) && image->saveToFile(path);
}

/// Writes a small GIF with what the decoder must handle: a global and a local colour table,
/// transparency, the three disposal methods, an interlaced frame and a loop extension.
bool writeGif(const std::string& path) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif)
        return false;
    constexpr int kWidth = 12, kHeight = 10;
    GifColorType colours[4] = {{255, 255, 255}, {255, 0, 0}, {0, 160, 0}, {0, 0, 255}};
    ColorMapObject* global = GifMakeMapObject(4, colours);
    ColorMapObject* local = GifMakeMapObject(4, colours);
    bool ok = EGifPutScreenDesc(gif, kWidth, kHeight, 2, 0, global) == GIF_OK;
    unsigned char loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    unsigned char loopData[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loopData, loopData) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    const int disposals[] = {DISPOSE_DO_NOT, DISPOSE_BACKGROUND, DISPOSE_PREVIOUS, DISPOSAL_UNSPECIFIED};
    for (int f = 0; f < 4 && ok; ++f) {
        GraphicsControlBlock control{disposals[f], false, 5 + f * 3, f == 1 ? 0 : NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        EGifGCBToExtension(&control, ext);
        const int left = f, top = f, w = kWidth - 2 * f, h = kHeight - 2 * f;
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
             EGifPutImageDesc(gif, left, top, w, h, f == 2, f == 3 ? local : nullptr) == GIF_OK;
        std::vector<GifPixelType> row(static_cast<size_t>(w));
        for (int y = 0; y < h && ok; ++y) {
            for (int x = 0; x < w; ++x)
                row[size_t(x)] = static_cast<GifPixelType>((x + y + f) % 4);
            ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
        }
    }
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

TEST_F(ReaderFuzz, GifsSurviveDamagedFiles) {
    ASSERT_TRUE(writeGif(scratch.path("original.gif")));
    const std::string seed = scratch.path("original.gif");
    ASSERT_TRUE(GIFMovie::create(seed.c_str())) << "the original decodes";
    fuzz("gifs", {seed}, [&](const std::string& bytes, const std::string&) {
        const std::string path = put("damaged.gif", bytes);
        std::unique_ptr<GIFMovie> movie = GIFMovie::create(path.c_str());
        if (!movie)
            return false;
        for (int i = 0; i < movie->getGifCount() + 1; ++i)
            movie->getGifFrameByIndex(static_cast<unsigned>(i));
        movie->getGifFrameByIndex(0);
        for (uint32_t t = 0; t < 200; t += 17) {
            movie->setTime(t);
            movie->bitmap();
        }
        return true;
    });
}

TEST_F(ReaderFuzz, PngsSurviveDamagedFiles) {
    std::vector<std::string> seeds = smallest(assetFiles(assets, ".png"), 6);
    ASSERT_TRUE(writeGradient(scratch.path("gradient.png"), 37, 23));
    seeds.push_back(scratch.path("gradient.png"));
    fuzz("pngs", seeds,
         [&](const std::string& bytes, const std::string& seed) { return decodeAndPlay(bytes, seed); });
}

TEST_F(ReaderFuzz, JpegsSurviveDamagedFiles) {
    std::vector<std::string> seeds = assetFiles(assets, ".jpg");
    ASSERT_TRUE(writeGradient(scratch.path("gradient.jpg"), 41, 29));
    seeds.push_back(scratch.path("gradient.jpg"));
    fuzz("jpegs", seeds,
         [&](const std::string& bytes, const std::string& seed) { return decodeAndPlay(bytes, seed); });
}

TEST_F(ReaderFuzz, SkeletonAtlasPagesSurviveDamagedPictures) {
    // Each skeleton's atlas, read whole, over a damaged copy of its first page's picture.
    std::vector<std::string> seeds, atlasTexts, pageNames;
    for (const auto& s : assetFiles(assets + "/animations", "skeleton.atlas")) {
        const std::string text = durable::readFile(s);
        const nlohmann::json atlas = nlohmann::json::parse(text, nullptr, false);
        const nlohmann::json* pages =
            atlas.is_object() && atlas.contains("pages") ? &atlas["pages"] : nullptr;
        if (!pages || !pages->is_array() || pages->empty() ||
            !(*pages)[0].value("image", nlohmann::json()).is_string())
            continue;
        const std::string page = (*pages)[0]["image"].get<std::string>();
        const fs::path picture = fs::path(s).parent_path() / page;
        if (!fs::exists(picture))
            continue;
        seeds.push_back(picture.string());
        atlasTexts.push_back(text);
        pageNames.push_back(page);
    }
    seeds = std::vector<std::string>(seeds.begin(), seeds.begin() + std::min<size_t>(seeds.size(), 6));
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < seeds.size(); ++i)
        index[seeds[i]] = i;
    int run = 0;
    fuzz(
        "skeleton atlas pages", seeds,
        [&](const std::string& bytes, const std::string& seed) {
            const size_t i = index[seed];
            // A new folder each case: the texture cache keys pictures by path.
            const std::string folder = "pages/" + std::to_string(run++) + "/";
            put(folder + pageNames[i], bytes);
            const std::string atlasPath = put(folder + "skeleton.atlas", atlasTexts[i]);
            RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::load(atlasPath);
            const std::string json =
                durable::readFile((fs::path(seed).parent_path() / "skeleton.json").string());
            if (atlas) {
                RefPtr<SkeletonData> data = SkeletonData::parse(json, seed, atlas.get());
                if (data)
                    if (RefPtr<SkeletonAnimation> node{SkeletonAnimation::createWithData(data.get())})
                        play(node.get(), 1);
            }
            TextureCache::getInstance().removeAllTextures();
            return atlas != nullptr;
        },
        false); // an atlas whose page cannot be decoded may still be read, with the page's own log line
}

TEST_F(ReaderFuzz, SettingsStoreSurvivesDamagedFiles) {
    // A saved game from a play: every kind of value the game keeps.
    const std::string original = scratch.path("original.json");
    {
        SettingsStore store(original);
        store.setIntegerForKey("data_key_coin", 1250);
        store.setIntegerForKey("data_key_heart", 7);
        store.setIntegerForKey("user_key_level", 3);
        store.setBoolForKey("lipstick_3", true);
        store.setBoolForKey("dress_2", false);
        store.setFloatForKey("music_volume", 0.75f);
        store.setStringForKey("ShareAndroid", "/home/player/Pictures/share/1767000000000.png");
        store.setStringForKey("名字", "小红");
        ASSERT_TRUE(store.flush());
    }
    fuzz("settings", {original}, [&](const std::string& bytes, const std::string&) {
        const std::string path = scratch.path("store/settings.json");
        fs::remove_all(scratch.path("store"));
        fs::create_directories(scratch.path("store"));
        durable::writeFile(path, bytes);
        SettingsStore store(path);
        store.getIntegerForKey("data_key_coin", -1);
        store.getBoolForKey("lipstick_3");
        store.getFloatForKey("music_volume");
        store.getDoubleForKey("user_key_level");
        store.getStringForKey("ShareAndroid");
        store.setIntegerForKey("data_key_coin", 5);
        // A damaged file is set aside, never overwritten, and the game carries on with what it could read.
        if (!store.flush())
            ADD_FAILURE() << "a damaged save stopped the next one";
        const auto aside = durable::namesStartingWith(scratch.path("store"), "settings.json.bad-");
        if (!aside.empty() && durable::readFile(scratch.path("store/" + aside.front())) != bytes)
            ADD_FAILURE() << "the damaged file was changed when it was set aside";
        return aside.empty();
    });
}

} // namespace
