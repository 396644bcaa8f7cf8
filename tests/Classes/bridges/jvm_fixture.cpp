/*
 * Runs the bridge tests around one Java VM. main() sends standard error to a file, starts the VM
 * and the Java services, runs the tests, then puts standard error back and ends the VM. The VM,
 * its environment and the script class sit in file-wide variables, through which the script
 * helpers make static Java calls. The pump functions run engine frames while Java threads answer,
 * and JvmTest looks after each test for pending exceptions and JNI warnings. A JNI environment
 * belongs to one thread, so these helpers must be called on the thread that ran main().
 */
#include "jvm_fixture.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"
#include "platform/java_vm.h"
#include "tests/Classes/bridges/scripted_java_vm.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace bridgetest {

namespace {

constexpr const char* SCRIPT_CLASS = "org/makeover/game/testing/BridgeScript";
constexpr float FRAME_SECONDS = 1.0f / 60;
// What -Xcheck:jni writes when native code misuses JNI.
constexpr const char* JNI_WARNING_MARKS[] = {"WARNING in native method", "JNI local refs"};

JavaVM* s_vm = nullptr;
JNIEnv* s_env = nullptr;
jclass s_script = nullptr;
std::string s_dataDir;

// The VM's own output goes to standard error, which is captured to a file so that each test can look
// for JNI warnings; what is captured is passed on to the real standard error.
int s_realStderr = -1;
std::string s_capturePath;
// Offset of the first captured byte not yet taken; it moves forward with each read, so no output
// is looked at twice.
long s_captureRead = 0;

// Returns what was written since the last call and copies it to the real standard error. If the
// file cannot be opened, the result is empty and the offset stays where it was.
std::string takeCapturedOutput() {
    std::fflush(stderr);
    std::string text;
    FILE* file = std::fopen(s_capturePath.c_str(), "rb");
    if (!file)
        return text;
    std::fseek(file, s_captureRead, SEEK_SET);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    s_captureRead += long(text.size());
    if (s_realStderr >= 0 && !text.empty())
        (void)!write(s_realStderr, text.data(), text.size());
    return text;
}

jmethodID scriptMethod(const char* method, const char* signature) {
    jmethodID id = s_env->GetStaticMethodID(s_script, method, signature);
    if (!id) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared. The caller gets null and must not make the call.
        s_env->ExceptionClear();
        ADD_FAILURE() << "no BridgeScript." << method << signature;
    }
    return id;
}

void failOnException(const char* method) {
    if (s_env->ExceptionCheck()) {
        // The description has to come before the clearing, which discards the exception. It goes
        // to standard error and so into the capture.
        s_env->ExceptionDescribe();
        s_env->ExceptionClear();
        ADD_FAILURE() << "BridgeScript." << method << " threw";
    }
}

// Stops at the first step that fails and says which one in error. The data folder comes first
// because picturesDir(), handed to the Java services below, lies inside it.
bool startVm(std::string& error) {
    // The process id keeps test runs at the same time apart; a folder left behind under the same
    // id is emptied first.
    s_dataDir = std::filesystem::temp_directory_path() / ("bridge-tests-" + std::to_string(getpid()));
    std::filesystem::remove_all(s_dataDir);
    std::filesystem::create_directories(s_dataDir);
    engine::FileUtils::getInstance().setWritablePath(s_dataDir + "/");

    if (!createScriptedJavaVm(&s_vm, &s_env, error))
        return false;

    jclass library = s_env->FindClass("org/makeover/game/GameLibrary");
    jmethodID start = library ? s_env->GetStaticMethodID(library, "start", "()V") : nullptr;
    if (!start) {
        error = "no GameLibrary.start";
        return false;
    }
    s_env->CallStaticVoidMethod(library, start);
    s_env->DeleteLocalRef(library);
    // Comparing the two VM pointers shows that the Java side's start() reached the library linked
    // into this program, and not just that it returned without an exception.
    if (s_env->ExceptionCheck() || gameJavaVM() != s_vm) {
        s_env->ExceptionDescribe();
        error = "the Java side did not load this game library";
        return false;
    }
    jclass services = s_env->FindClass("org/makeover/game/platform/PlatformServices");
    jmethodID startServices =
        services ? s_env->GetStaticMethodID(services, "start", "(Ljava/lang/String;Ljava/lang/String;)V")
                 : nullptr;
    if (!startServices) {
        error = "no PlatformServices.start";
        return false;
    }
    jni::LocalRef<jstring> pictures = jni::newString(s_env, picturesDir());
    jni::LocalRef<jstring> assets = jni::newString(s_env, "");
    s_env->CallStaticVoidMethod(services, startServices, pictures.get(), assets.get());
    s_env->DeleteLocalRef(services);
    if (s_env->ExceptionCheck()) {
        s_env->ExceptionDescribe();
        error = "PlatformServices.start threw";
        return false;
    }
    jclass script = s_env->FindClass(SCRIPT_CLASS);
    if (!script) {
        error = "no BridgeScript";
        return false;
    }
    // The class is used by each later script call, so it is held by a global reference, which
    // stays valid until main() deletes it.
    s_script = static_cast<jclass>(s_env->NewGlobalRef(script));
    s_env->DeleteLocalRef(script);
    return true;
}

} // namespace

JNIEnv* env() {
    return s_env;
}

std::string picturesDir() {
    return s_dataDir + "/Pictures";
}

// The arguments go to Java unchecked, so their C++ types must match the signature; this is why
// callers write jint(5) or JNI_TRUE. An unknown method is recorded as a test failure and nothing
// is called.
void script(const char* method, const char* signature, ...) {
    jmethodID id = scriptMethod(method, signature);
    if (!id)
        return;
    va_list args;
    va_start(args, signature);
    s_env->CallStaticVoidMethodV(s_script, id, args);
    va_end(args);
    failOnException(method);
}

bool scriptBool(const char* method, const char* signature, ...) {
    jmethodID id = scriptMethod(method, signature);
    if (!id)
        return false;
    va_list args;
    va_start(args, signature);
    jboolean result = s_env->CallStaticBooleanMethodV(s_script, id, args);
    va_end(args);
    failOnException(method);
    return result == JNI_TRUE;
}

std::string scriptString(const char* method, const char* signature, ...) {
    jmethodID id = scriptMethod(method, signature);
    if (!id)
        return "";
    va_list args;
    va_start(args, signature);
    // The wrapper owns the returned local reference and frees it on return, so that repeated calls
    // do not pile up references.
    jni::LocalRef<jstring> result(s_env,
                                  static_cast<jstring>(s_env->CallStaticObjectMethodV(s_script, id, args)));
    va_end(args);
    failOnException(method);
    return jni::toStdString(s_env, result.get());
}

bool javaLogContains(const std::string& text) {
    jni::LocalRef<jstring> javaText = jni::newString(s_env, text);
    return scriptBool("logContains", "(Ljava/lang/String;)Z", javaText.get());
}

// Sets each switch again instead of counting on defaults, because the Java side lives on from test
// to test and keeps what an earlier one set.
void readyRewardedVideos(jlong pauseMillis) {
    ZQAdsManager::getInstance()->setGamePrepared(true);
    script("setOnline", "(Z)V", JNI_TRUE);
    script("setVideoReady", "(Z)V", JNI_TRUE);
    script("setRefuse", "(Z)V", JNI_FALSE);
    script("setPauseMillis", "(J)V", pauseMillis);
    setVideoOutcome("REWARDED");
}

void setVideoOutcome(const char* outcome) {
    // The temporary string reference lives until the end of the whole statement, so it is still
    // valid during the Java call.
    script("setOutcome", "(Ljava/lang/String;)V", jni::newString(s_env, outcome).get());
}

bool frameUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        if (done())
            return true;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asks once more, since the last frame may have brought the answer.
    return done();
}

// Asks done() before looking at the clock, so a condition that already holds succeeds even with no
// time left. Each turn moves the engine on by 1/60 s but sleeps 1 ms, so engine time can run ahead
// of the timeout's clock.
bool pumpUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine::Director::getInstance()->mainLoop(FRAME_SECONDS);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void pumpFor(double seconds) {
    // The condition never holds, so the full time is used up.
    pumpUntil([] { return false; }, seconds);
}

void JvmTest::SetUp() {
    // Drops output from before this test, so that an earlier JNI warning is not blamed on it.
    takeCapturedOutput();
    script("clearLog", "()V");
}

void JvmTest::TearDown() {
    // Work a test left queued runs now, while its listeners still exist.
    engine::Director::getInstance()->mainLoop(FRAME_SECONDS);
    EXPECT_FALSE(s_env->ExceptionCheck()) << "a Java exception was left pending";
    s_env->ExceptionClear();
    // Taken after the last frame, so that warnings from queued work count too.
    const std::string output = takeCapturedOutput();
    for (const char* mark : JNI_WARNING_MARKS)
        EXPECT_EQ(output.find(mark), std::string::npos) << "the VM reported misuse of JNI: " << mark;
}

} // namespace bridgetest

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no VM, so this leaves before one is started.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    // Capture standard error (the VM's output goes there) from before the VM starts.
    bridgetest::s_capturePath =
        std::filesystem::temp_directory_path() / ("bridge-tests-stderr-" + std::to_string(getpid()));
    bridgetest::s_realStderr = dup(STDERR_FILENO);
    int capture = open(bridgetest::s_capturePath.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_APPEND, 0600);
    if (capture < 0 || bridgetest::s_realStderr < 0) {
        std::perror("bridge tests: cannot capture standard error");
        return 1;
    }
    // From here on, whatever the process writes to standard error lands in the file. Descriptor 2
    // keeps the file open, so the first descriptor can be closed.
    dup2(capture, STDERR_FILENO);
    close(capture);

    std::string error;
    if (!bridgetest::startVm(error)) {
        // Passes on what the VM wrote while failing to start. The message itself goes to standard
        // output, because standard error is still captured.
        bridgetest::takeCapturedOutput();
        std::fprintf(stdout, "bridge tests: %s\n", error.c_str());
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    bridgetest::takeCapturedOutput();
    // Standard error back, so that the sanitizers' reports at exit are seen.
    dup2(bridgetest::s_realStderr, STDERR_FILENO);
    std::filesystem::remove(bridgetest::s_capturePath);
    // With an error code passed in, a folder that cannot be removed does not throw and the test
    // result stands.
    std::error_code ignored;
    std::filesystem::remove_all(bridgetest::s_dataDir, ignored);
    // The VM goes before the process ends, so that what it holds (open jars among them) is freed and
    // not reported as leaked; its answer threads are daemons and do not hold it up.
    bridgetest::s_env->DeleteGlobalRef(bridgetest::s_script);
    bridgetest::s_vm->DestroyJavaVM();
    return result;
}
