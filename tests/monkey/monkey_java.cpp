/*
 * Drives a Java VM over JNI on behalf of the monkey. start comes first: it creates the VM, puts
 * the answers on the stepped clock, starts the library and the services, and looks up the classes
 * that the later calls use. Those calls go through the one JNIEnv that start obtained, so they
 * belong on the thread it was obtained for. A Java exception in them is cleared and its
 * description added to _exception, which takeException hands over; failures during start are
 * reported through its error string instead.
 */
#include "tests/monkey/monkey_java.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "platform/java_vm.h"
#include "tests/Classes/bridges/scripted_java_vm.h"

#include <cstdarg>
#include <vector>

namespace monkey {

namespace {

constexpr const char* SCRIPT_CLASS = "org/makeover/game/testing/BridgeScript";
constexpr const char* ANSWERS_CLASS = "org/makeover/game/platform/Answers";
constexpr const char* LIBRARY_CLASS = "org/makeover/game/GameLibrary";
constexpr const char* SERVICES_CLASS = "org/makeover/game/platform/PlatformServices";
constexpr const char* STRAY_REWARD_NAME = "stray-video";

// Runs a static void method with two strings or with none. The choice hangs on a alone: b is
// passed on only when a is non-null, and signature must agree with that. On failure error is
// filled and the pending exception cleared, because most JNI functions may not be called while one
// is pending.
bool callStatic(JNIEnv* env, const char* className, const char* method, const char* signature,
                std::string& error, jstring a = nullptr, jstring b = nullptr) {
    jni::LocalRef<jclass> type(env, env->FindClass(className));
    jmethodID id = type.get() ? env->GetStaticMethodID(type.get(), method, signature) : nullptr;
    if (!id) {
        env->ExceptionClear();
        error = std::string("no ") + className + "." + method;
        return false;
    }
    if (a)
        env->CallStaticVoidMethod(type.get(), id, a, b);
    else
        env->CallStaticVoidMethod(type.get(), id);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        error = std::string(className) + "." + method + " threw";
        return false;
    }
    return true;
}

/// System.setErr(new PrintStream(OutputStream.nullOutputStream())): the Java side's log lines, one per
/// ad call, would drown the monkey's own report.
void silenceJavaStderr(JNIEnv* env) {
    jni::LocalRef<jclass> stream(env, env->FindClass("java/io/OutputStream"));
    jni::LocalRef<jclass> print(env, env->FindClass("java/io/PrintStream"));
    jni::LocalRef<jclass> system(env, env->FindClass("java/lang/System"));
    if (!stream.get() || !print.get() || !system.get()) {
        // Quieting is best effort: when a lookup fails the exception is dropped and System.err
        // stays as it was, and start goes on regardless.
        env->ExceptionClear();
        return;
    }
    jmethodID nullStream =
        env->GetStaticMethodID(stream.get(), "nullOutputStream", "()Ljava/io/OutputStream;");
    jmethodID make = env->GetMethodID(print.get(), "<init>", "(Ljava/io/OutputStream;)V");
    jmethodID setErr = env->GetStaticMethodID(system.get(), "setErr", "(Ljava/io/PrintStream;)V");
    if (!nullStream || !make || !setErr) {
        env->ExceptionClear();
        return;
    }
    jni::LocalRef<jobject> sink(env, env->CallStaticObjectMethod(stream.get(), nullStream));
    if (env->ExceptionCheck() || !sink.get()) {
        env->ExceptionClear();
        return;
    }
    jni::LocalRef<jobject> printer(env, env->NewObject(print.get(), make, sink.get()));
    if (env->ExceptionCheck() || !printer.get()) {
        env->ExceptionClear();
        return;
    }
    env->CallStaticVoidMethod(system.get(), setErr, printer.get());
    env->ExceptionClear();
}

} // namespace

bool JavaSide::start(const std::string& picturesDir, bool quiet, std::string& error) {
    if (!bridgetest::createScriptedJavaVm(&_vm, &_env, error))
        return false;
    if (quiet)
        silenceJavaStderr(_env);
    // Before anything can ask for an answer, so that none runs on the wall clock.
    if (!callStatic(_env, ANSWERS_CLASS, "useSteppedClock", "()V", error))
        return false;
    if (!callStatic(_env, LIBRARY_CLASS, "start", "()V", error))
        return false;
    // This can only be asked once GameLibrary.start has run. A null or different VM here means
    // that the game code linked into this program is not what the Java side is talking to.
    if (gameJavaVM() != _vm) {
        error = "the Java side did not load this game library";
        return false;
    }
    jni::LocalRef<jstring> pictures = jni::newString(_env, picturesDir);
    jni::LocalRef<jstring> assets = jni::newString(_env, "");
    if (!callStatic(_env, SERVICES_CLASS, "start", "(Ljava/lang/String;Ljava/lang/String;)V", error,
                    pictures.get(), assets.get()))
        return false;

    jni::LocalRef<jclass> script(_env, _env->FindClass(SCRIPT_CLASS));
    jni::LocalRef<jclass> answers(_env, _env->FindClass(ANSWERS_CLASS));
    if (!script.get() || !answers.get()) {
        _env->ExceptionClear();
        error = "no BridgeScript or Answers class";
        return false;
    }
    // The references from FindClass are local and LocalRef drops them when start returns. The
    // global ones keep both classes usable in later calls, and keep _advance valid, since a method
    // id lasts only as long as its class stays loaded.
    _script = static_cast<jclass>(_env->NewGlobalRef(script.get()));
    _answers = static_cast<jclass>(_env->NewGlobalRef(answers.get()));
    _advance = _env->GetStaticMethodID(_answers, "advance", "(J)V");
    if (!_advance) {
        _env->ExceptionClear();
        error = "no Answers.advance";
        return false;
    }
    return true;
}

// start may have failed at any stage, so each reference is tested before its release. The global
// references go before DestroyJavaVM, as _env cannot be used after it.
JavaSide::~JavaSide() {
    if (!_vm)
        return;
    if (_script)
        _env->DeleteGlobalRef(_script);
    if (_answers)
        _env->DeleteGlobalRef(_answers);
    // What the VM holds (open jars among them) is freed before the process ends, so that it is not
    // reported as leaked; its answer threads are daemons and do not hold it up.
    _vm->DestroyJavaVM();
}

void JavaSide::advance(int64_t milliseconds) {
    // The cast matches the J in the signature: variadic arguments are not converted to the Java
    // parameter type, so an integer of another width could be misread.
    _env->CallStaticVoidMethod(_answers, _advance, jlong(milliseconds));
    if (_env->ExceptionCheck()) {
        _env->ExceptionDescribe();
        _env->ExceptionClear();
        _exception += "Answers.advance threw; ";
    }
}

// Calls a static void method of the script class. The arguments after signature are handed on
// unchecked, so their number, order and JNI types must fit it: "(Ljava/lang/String;IZ)V" needs a
// jstring, a jint and a jboolean. A missing method or a throw does not stop the caller; it is only
// noted in _exception.
void JavaSide::call(const char* method, const char* signature, ...) {
    jmethodID id = _env->GetStaticMethodID(_script, method, signature);
    if (!id) {
        _env->ExceptionClear();
        _exception += std::string("no BridgeScript.") + method + "; ";
        return;
    }
    va_list args;
    va_start(args, signature);
    _env->CallStaticVoidMethodV(_script, id, args);
    va_end(args);
    if (_env->ExceptionCheck()) {
        _env->ExceptionDescribe();
        _env->ExceptionClear();
        _exception += std::string("BridgeScript.") + method + " threw; ";
    }
}

void JavaSide::setOutcome(const char* outcome) {
    // The local reference lives until the method ends, so the raw jstring taken from it stays
    // valid throughout the call.
    jni::LocalRef<jstring> text = jni::newString(_env, outcome);
    call("setOutcome", "(Ljava/lang/String;)V", text.get());
}

void JavaSide::setPauseMillis(int64_t milliseconds) {
    call("setPauseMillis", "(J)V", jlong(milliseconds));
}

void JavaSide::setVideoReady(bool ready) {
    call("setVideoReady", "(Z)V", ready ? JNI_TRUE : JNI_FALSE);
}

void JavaSide::setRefuse(bool refuse) {
    call("setRefuse", "(Z)V", refuse ? JNI_TRUE : JNI_FALSE);
}

void JavaSide::setOnline(bool online) {
    call("setOnline", "(Z)V", online ? JNI_TRUE : JNI_FALSE);
}

void JavaSide::strayReward(bool skipped) {
    jni::LocalRef<jstring> name = jni::newString(_env, STRAY_REWARD_NAME);
    call("rewardedOnThread", "(Ljava/lang/String;IZ)V", name.get(), jint(1), skipped ? JNI_TRUE : JNI_FALSE);
}

void JavaSide::strayShareResult(int result) {
    call("shareResultOnThread", "(I)V", jint(result));
}

void JavaSide::strayRatingResult() {
    call("ratingResultOnThread", "()V");
}

void JavaSide::strayWallReward(int points) {
    call("wallRewardOnThread", "(I)V", jint(points));
}

void JavaSide::strayAdLoaded(int kind) {
    call("loadedOnThread", "(I)V", jint(kind));
}

void JavaSide::strayAdFailed(int kind) {
    jni::LocalRef<jstring> message = jni::newString(_env, "no fill");
    call("failedOnThread", "(ILjava/lang/String;)V", jint(kind), message.get());
}

// The swap leaves _exception empty, so each fault is handed over once. Several faults since the
// last take come back joined in order, each ending in "; ".
std::string JavaSide::takeException() {
    std::string text;
    text.swap(_exception);
    return text;
}

} // namespace monkey
