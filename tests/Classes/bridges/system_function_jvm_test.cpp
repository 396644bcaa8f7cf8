// The system-function bridge against the Java side: queries, photos saved into the pictures folder, the
// rating result, and the Java side taking the bridge away while the engine uses it.
#include "jvm_fixture.h"

#include "GameFramework/KestroLibrary/ZQAnalysis.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "engine/core/ref.h"
#include "engine/io/settings_store.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"

#include <filesystem>

namespace bridgetest {
namespace {

using SystemFunctionTest = JvmTest;

/// A small picture with a different colour in each corner and a half-transparent pixel.
engine::RefPtr<engine::Image> makePicture() {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    image->initEmpty(4, 3);
    image->setPixel(0, 0, {255, 0, 0, 255});
    image->setPixel(3, 0, {0, 255, 0, 255});
    image->setPixel(0, 2, {0, 0, 255, 255});
    image->setPixel(3, 2, {255, 255, 255, 255});
    return image;
}

TEST_F(SystemFunctionTest, QueriesAnswerWhatTheJavaSideSays) {
    ZQSystemFunction system;
    script("setOnline", "(Z)V", JNI_FALSE);
    EXPECT_FALSE(system.checkNetworkAvailable());
    script("setOnline", "(Z)V", JNI_TRUE);
    EXPECT_TRUE(system.checkNetworkAvailable());
    EXPECT_FALSE(system.isTablet());
    EXPECT_EQ(system.getSDCardPath(), picturesDir());
    EXPECT_EQ(system.getAppVersionString(), "1.0");
    EXPECT_FLOAT_EQ(system.densityScale(), 1.0f);
    system.setMultipleTouchEnabled(true);
    EXPECT_TRUE(system.isMultipleTouchEnabled());
    system.popAlertDialog("标题", "内容");
    EXPECT_TRUE(javaLogContains("alert: \"标题\" \"内容\""));
}

TEST_F(SystemFunctionTest, SavedPhotoIsAPngThatDecodesAndIsRecordedBeforeTheGalleryRefresh) {
    engine::RefPtr<engine::Image> picture = makePicture();
    bool called = false, saved = false, galleryBeforeDone = true;
    std::string path;
    ZQSystemFunction().saveToAlbum(
        picture.get(),
        [&](bool ok) {
            called = true;
            saved = ok;
            path = engine::SettingsStore::getInstance().getStringForKey("ShareAndroid");
            galleryBeforeDone = javaLogContains("gallery: ");
        },
        "default");
    ASSERT_TRUE(called);
    EXPECT_TRUE(saved);
    EXPECT_FALSE(galleryBeforeDone);
    EXPECT_TRUE(javaLogContains("gallery: " + path));

    const std::filesystem::path file(path);
    EXPECT_EQ(file.parent_path(), std::filesystem::path(picturesDir()) / "default");
    // Named after the wall-clock milliseconds, which need more than 32 bits.
    const long long millis = std::stoll(file.stem().string());
    EXPECT_GT(millis, 1'600'000'000'000LL);
    EXPECT_LE(millis, ZQAnalysis::currentTimeMillis());

    engine::RefPtr<engine::Image> decoded(engine::Image::createWithFile(path));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getWidth(), 4);
    EXPECT_EQ(decoded->getHeight(), 3);
    EXPECT_EQ(decoded->getPixel(0, 0), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(decoded->getPixel(3, 2), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(decoded->getPixel(1, 1).a, 0);
}

TEST_F(SystemFunctionTest, RatingResultRunsTheStoredCallbackOnTheEngineThreadEachTime) {
    int calls = 0;
    ZQSystemFunction system;
    system.go2MarketDetail([&] { ++calls; });
    system.go2MarketDetail({}); // an empty callback keeps the first
    // Each store visit answers once, and two results more come from a Java thread.
    script("ratingResultOnThread", "()V");
    script("ratingResultOnThread", "()V");
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(pumpUntil([&] { return calls == 4; }));
    pumpFor(0.1);
    EXPECT_EQ(calls, 4);
}

TEST_F(SystemFunctionTest, JavaTakingTheBridgeAwayWhileTheEngineUsesItIsSafe) {
    int ratings = 0;
    ZQSystemFunction().go2MarketDetail([&] { ++ratings; });
    constexpr jint ROUNDS = 300;
    script("startSystemFunctionChurn", "(I)V", ROUNDS);
    int calls = 0;
    while (scriptBool("churnRunning", "()Z")) {
        ZQSystemFunction system;
        system.checkNetworkAvailable(); // answers true whether the bridge is there or not
        system.getSDCardPath();
        system.isMultipleTouchEnabled();
        engine::Director::getInstance()->mainLoop(1.0f / 60); // queued rating results look the bridge up
        ++calls;
    }
    pumpFor(0.05);
    EXPECT_GT(calls, 0);
    // The bridge is back, and the callback went with the destroyed manager.
    EXPECT_EQ(ZQSystemFunction().getSDCardPath(), picturesDir());
    script("ratingResultOnThread", "()V");
    pumpFor(0.05);
    EXPECT_EQ(ratings, 0);
}

TEST_F(SystemFunctionTest, ManyCallsFromTheEngineThreadLeaveNoLocalReferencesBehind) {
    // The engine thread never returns to Java, so a leaked local reference would stay; -Xcheck:jni
    // reports when they pile up past the frame's capacity (checked in TearDown).
    ZQSystemFunction system;
    for (int i = 0; i < 2000; ++i) {
        system.getSDCardPath();
        system.refreshDCIM("/tmp/x.png");
        system.listAssetFiles("ui");
        ZQAnalysis::getInstance()->sendEvent("e", "v", {{"k", "w"}});
    }
    SUCCEED();
}

} // namespace
} // namespace bridgetest
