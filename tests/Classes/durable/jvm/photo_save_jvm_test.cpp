// A photo that cannot be written is never reported as saved: with the pictures folder impossible to make,
// the album folder impossible to make or read-only, or the disk full, the game hears "not saved", one log
// line names the cause, and nothing is recorded for sharing, shown to the gallery or shared.
#include "tests/Classes/bridges/jvm_fixture.h"
#include "tests/Classes/durable/durable_support.h"

#include "GameFramework/KestroLibrary/ZQSocialNetwork.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/io/settings_store.h"
#include "engine/render/image.h"
#include "tests/support/log_capture.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using bridgetest::javaLogContains;
using bridgetest::picturesDir;

constexpr const char* kShareKey = "ShareAndroid";
constexpr const char* kBefore = "the photo saved before";
/// Bytes a file may grow to while the disk is "full": less than any PNG.
constexpr rlim_t kFullDiskBytes = 32;

/// A picture whose PNG is far larger than kFullDiskBytes.
engine::RefPtr<engine::Image> makePicture() {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    image->initEmpty(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image->setPixel(x, y, {uint8_t(x * 37 + y), uint8_t(y * 91), uint8_t(x ^ y), 255});
    return image;
}

void makePlainFile(const fs::path& path) {
    std::ofstream(path) << "a plain file where a folder should be";
}

struct Failure {
    const char* name;
    /// Breaks saving in the pictures folder; returns a function that mends it, or none to skip the case.
    std::function<std::function<void()>(const fs::path& pictures)> breakIt;
    const char* logged; // part of the log line that must name the cause
};

class PhotoSaveFailureTest : public bridgetest::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        log.clear();
        engine::SettingsStore::getInstance().setStringForKey(kShareKey, kBefore);
    }
    void TearDown() override { JvmTest::TearDown(); }
    bool logged(const std::string& text) const { return log.contains(text); }
    /// The photos under a folder, whole or torn (a temporary is named after its photo).
    static int photosUnder(const fs::path& folder) {
        int n = 0;
        std::error_code ec;
        if (!fs::is_directory(folder))
            return 0;
        for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            n += it->path().filename().string().find(".png") != std::string::npos;
        return n;
    }

    testing_support::LogCapture log;
};

TEST_F(PhotoSaveFailureTest, PhotoThatCannotBeWrittenIsNeverReportedSaved) {
    const fs::path pictures = picturesDir();
    const bool readOnlyStops = durable::readOnlyFoldersStopUs(pictures.parent_path() / "probe");
    const Failure failures[] = {
        {"no pictures folder",
         [](const fs::path& p) -> std::function<void()> {
             fs::remove_all(p);
             makePlainFile(p);
             return [p] { fs::remove(p); };
         },
         "ZQSystemFunction::saveToAlbum() failed! no storage path"},
        {"album folder cannot be made",
         [](const fs::path& p) -> std::function<void()> {
             fs::create_directories(p);
             fs::remove_all(p / "default");
             fs::remove_all(p / "share");
             makePlainFile(p / "default");
             makePlainFile(p / "share");
             return [p] { fs::remove_all(p); };
         },
         "FileUtils::writeDataToFile: cannot create a file beside"},
        {"read-only album folder",
         [readOnlyStops](const fs::path& p) -> std::function<void()> {
             if (!readOnlyStops)
                 return nullptr; // root writes anyway; the case above stands in for it
             for (const char* folder : {"default", "share"}) {
                 fs::create_directories(p / folder);
                 fs::permissions(p / folder, fs::perms::owner_read | fs::perms::owner_exec);
             }
             return [p] {
                 fs::permissions(p / "default", fs::perms::owner_all);
                 fs::permissions(p / "share", fs::perms::owner_all);
                 fs::remove_all(p);
             };
         },
         "FileUtils::writeDataToFile: cannot create a file beside"},
        {"disk full",
         [](const fs::path& p) -> std::function<void()> {
             fs::create_directories(p);
             // Writes past the limit fail with EFBIG instead of stopping the process.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit old{};
             getrlimit(RLIMIT_FSIZE, &old);
             rlimit full = old;
             full.rlim_cur = kFullDiskBytes;
             setrlimit(RLIMIT_FSIZE, &full);
             return [p, old] {
                 setrlimit(RLIMIT_FSIZE, &old);
                 std::signal(SIGXFSZ, SIG_DFL);
                 fs::remove_all(p);
             };
         },
         "FileUtils::writeDataToFile: write failed"},
    };
    engine::RefPtr<engine::Image> picture = makePicture();
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        log.clear();
        bridgetest::script("clearLog", "()V");
        std::function<void()> mend = failure.breakIt(pictures);
        if (!mend) {
            std::printf("skipped \"%s\": read-only folders do not stop this user\n", failure.name);
            continue;
        }
        int calls = 0;
        bool reported = true;
        ZQSystemFunction().saveToAlbum(
            picture.get(),
            [&](bool saved) {
                ++calls;
                reported = saved;
            },
            "default");
        ZQSocialNetwork::getInstance()->shareWithImage(picture.get());
        const int left = photosUnder(pictures);
        mend();

        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(reported) << "a photo that is not on disk was reported saved";
        EXPECT_TRUE(logged(failure.logged));
        EXPECT_EQ(left, 0) << "a photo or a torn part of one was left";
        EXPECT_EQ(engine::SettingsStore::getInstance().getStringForKey(kShareKey), kBefore);
        EXPECT_FALSE(javaLogContains("gallery: ")) << "the gallery was told of a photo that is not there";
        EXPECT_FALSE(javaLogContains("share: ")) << "a photo that is not there was shared";
    }

    // Once the folder is usable again, saving works: no failure sticks.
    bool saved = false;
    ZQSystemFunction().saveToAlbum(
        picture.get(), [&](bool ok) { saved = ok; }, "default");
    EXPECT_TRUE(saved);
    EXPECT_EQ(photosUnder(pictures / "default"), 1);
}

} // namespace
