/*
 * Starts a real Java VM inside the test process and checks the bridge in both directions. Calls go
 * from C++ to static Java methods through callStaticVoid, and come back as a system property, a
 * folder path or an SDL quit event. The suite's tests share one VM, so each asserts first that it
 * started, and those that need the game library call its start method themselves instead of
 * relying on test order.
 */
#include "desktop/host_java_vm.h"
#include "desktop/java_services.h"

#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "platform/java_vm.h"

#include <SDL.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace desktop {
namespace {

// A process can start one Java VM only, so the suite shares one.
class HostJavaVmTest : public testing::Test {
protected:
    // The class path joins the game's jar and the tests' own jar with a colon. The data folder
    // given here is the one a later test expects to find as a Java property.
    static void SetUpTestSuite() {
        JavaVmSettings settings{std::string(GAME_JAR) + ":" + TEST_JAR, GAME_LIBRARY_DIR,
                                "/tmp/makeover-game-test-data", false};
        // The raw pointer now owns the VM until TearDownTestSuite deletes it. If the start failed
        // it is null and s_startError holds the reason, which each test prints.
        s_vm = HostJavaVm::start(settings, s_startError).release();
    }
    static void TearDownTestSuite() {
        delete s_vm;
        s_vm = nullptr;
    }
    static HostJavaVm* s_vm;
    static std::string s_startError;
};

HostJavaVm* HostJavaVmTest::s_vm = nullptr;
std::string HostJavaVmTest::s_startError;

TEST_F(HostJavaVmTest, JavaEntryLoadsTheGameLibraryIntoThisProcess) {
    ASSERT_NE(s_vm, nullptr) << s_startError;
    std::string error;
    ASSERT_TRUE(s_vm->callStaticVoid("org/makeover/game/GameLibrary", "start", error)) << error;
    // JNI_OnLoad of the library this test links ran: the Java side did not load a copy of its own.
    EXPECT_EQ(gameJavaVM(), s_vm->vm());
    EXPECT_EQ(gameJniEnv(), s_vm->env());
    // A second start is harmless.
    EXPECT_TRUE(s_vm->callStaticVoid("org/makeover/game/GameLibrary", "start", error)) << error;
}

TEST_F(HostJavaVmTest, HandsTheDataFolderToTheJavaSide) {
    ASSERT_NE(s_vm, nullptr) << s_startError;
    JNIEnv* env = s_vm->env();
    // JNI wants class names with slashes, not dots.
    jclass system = env->FindClass("java/lang/System");
    ASSERT_NE(system, nullptr);
    jmethodID getProperty =
        env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    ASSERT_NE(getProperty, nullptr);
    jstring name = env->NewStringUTF("makeover.dataDir");
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, name));
    ASSERT_NE(value, nullptr);
    const char* text = env->GetStringUTFChars(value, nullptr);
    EXPECT_STREQ(text, "/tmp/makeover-game-test-data");
    // The characters belong to the VM, so they are compared first and released before the string's
    // reference goes.
    env->ReleaseStringUTFChars(value, text);
    // No Java caller is waiting for this code to return, so its local references would otherwise
    // pile up in the shared VM.
    env->DeleteLocalRef(value);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(system);
}

// Tries a missing class, a missing method and a method that throws. The error text is cleared in
// between, so each search sees only the message of its own call.
TEST_F(HostJavaVmTest, MissingOrThrowingEntryIsAnErrorNotACrash) {
    ASSERT_NE(s_vm, nullptr) << s_startError;
    std::string error;
    EXPECT_FALSE(s_vm->callStaticVoid("org/makeover/game/NoSuchClass", "start", error));
    EXPECT_NE(error.find("NoSuchClass"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(s_vm->callStaticVoid("org/makeover/game/GameLibrary", "noSuchMethod", error));
    EXPECT_NE(error.find("noSuchMethod"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(s_vm->callStaticVoid("org/makeover/game/testing/Entries", "fail", error));
    EXPECT_NE(error.find("threw"), std::string::npos) << error;
    // The VM is still usable, with no exception left pending.
    EXPECT_FALSE(s_vm->env()->ExceptionCheck());
}

TEST_F(HostJavaVmTest, JavaServicesGetThePicturesFolderWithEveryCharacter) {
    ASSERT_NE(s_vm, nullptr) << s_startError;
    std::string error;
    ASSERT_TRUE(s_vm->callStaticVoid("org/makeover/game/GameLibrary", "start", error)) << error;
    // The process id keeps the folders of test runs going on at the same time apart.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("makeover-pictures-" + std::to_string(getpid()));
    // A character outside the Basic Multilingual Plane is where the VM's modified UTF-8 differs.
    const std::string pictures = base.string() + "/照片 \xF0\x9F\x98\x80/Pictures";
    ASSERT_TRUE(startJavaServices(s_vm->env(), pictures, "", error)) << error;
    // The path must come back byte for byte. Modified UTF-8 writes the four-byte character as two
    // surrogates of three bytes each, so a plain copy of the bytes in either form would not match.
    EXPECT_EQ(ZQSystemFunction().getSDCardPath(), pictures);
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    std::filesystem::remove_all(base, ignored);
}

TEST_F(HostJavaVmTest, JavaSideQuittingPostsTheQuitEventThatEndsTheFrameLoop) {
    ASSERT_NE(s_vm, nullptr) << s_startError;
    std::string error;
    ASSERT_TRUE(s_vm->callStaticVoid("org/makeover/game/GameLibrary", "start", error)) << error;
    // Bound before quit is called, so that the Java method has native code to reach.
    ASSERT_TRUE(bindHostNatives(s_vm->env(), error)) << error;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Empties the queue, so a quit event found below can only have been posted after this point.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    ASSERT_TRUE(s_vm->callStaticVoid("org/makeover/game/platform/DesktopHost", "quit", error)) << error;
    SDL_Event event{};
    bool quitPosted = false;
    // Drains the whole queue and remembers a quit seen anywhere in it, since other events may come
    // before or after.
    while (SDL_PollEvent(&event))
        quitPosted = quitPosted || event.type == SDL_QUIT;
    EXPECT_TRUE(quitPosted);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
} // namespace desktop
