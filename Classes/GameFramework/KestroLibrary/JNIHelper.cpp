/*
 * Stores the process's Java VM in a static atomic and derives everything else from it. init has to
 * run before getJNIEnv can answer, and the overloads without an env parameter go through
 * getJNIEnv. Class and object lookups produce local references, which makeGlobalRef turns into
 * references a bridge can keep between native calls.
 */
#include "GameFramework/KestroLibrary/JNIHelper.h"

#include "GameFramework/KestroLibrary/BridgeLog.h"
#include "GameFramework/KestroLibrary/JniSupport.h"

std::atomic<JavaVM*> JNIHelper::stJavaVM{nullptr};

namespace {

constexpr jint ATTACH_VERSION = 0x10006; // JNI 1.6
constexpr const char* ATTACH_THREAD_NAME = "NativeThread";

} // namespace

JNIHelper* JNIHelper::getInstance() {
    static JNIHelper* instance = new JNIHelper(); // lives as long as the process
    return instance;
}

JNIHelper::~JNIHelper() {
    stJavaVM.store(nullptr);
}

// A failed call leaves a VM stored earlier in place.
void JNIHelper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        bridgeLog("get JavaVM Failed!");
        return;
    }
    stJavaVM.store(vm);
}

JNIEnv* JNIHelper::getJNIEnv() {
    JavaVM* vm = stJavaVM.load();
    if (!vm)
        return nullptr;
    JavaVMAttachArgs args{ATTACH_VERSION, const_cast<char*>(ATTACH_THREAD_NAME), nullptr};
    void* env = nullptr;
    // For a thread that is already attached this just returns its environment. An environment is
    // valid only on its own thread, so it is fetched for each call and not cached.
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(env);
}

// Takes over the local reference: obj is deleted even when NewGlobalRef fails, so the caller must
// not use it afterwards. A null obj is answered silently, a null env with a log line.
jobject JNIHelper::makeGlobalRef(JNIEnv* env, jobject obj) {
    if (!obj)
        return nullptr;
    if (!env) {
        bridgeLog("JNIHelper::makeGlobalRef() failed! no JNI environment");
        return nullptr;
    }
    jobject global = env->NewGlobalRef(obj);
    env->DeleteLocalRef(obj);
    return global;
}

jobject JNIHelper::makeGlobalRef(jobject obj) {
    return makeGlobalRef(getJNIEnv(), obj);
}

void JNIHelper::deleteGlobalRef(JNIEnv* env, jobject obj) {
    if (!obj)
        return;
    if (!env) {
        bridgeLog("JNIHelper::deleteGlobalRef() failed! no JNI environment");
        return;
    }
    env->DeleteGlobalRef(obj);
}

JNIEnv* JNIHelper::envForCall(bool ready, const char* failLine) {
    if (!ready) {
        // The text goes through "%s" so that a percent sign in it is not read as a format.
        bridgeLog("%s", failLine);
        return nullptr;
    }
    JNIEnv* env = getJNIEnv();
    if (!env)
        bridgeLog("%s no JNI environment", failLine);
    return env;
}

// The object passed in must not be the cached reference itself, since that one is deleted before
// the class is read.
jclass JNIHelper::rebindClass(JNIEnv* env, jobject object, jobject& cachedObject, jclass& cachedClass) {
    deleteGlobalRef(env, cachedObject);
    deleteGlobalRef(env, cachedClass);
    cachedObject = nullptr;
    cachedClass = nullptr;
    jclass cls = env->GetObjectClass(object);
    return cls ? static_cast<jclass>(makeGlobalRef(env, cls)) : nullptr;
}

void JNIHelper::deleteGlobalRef(jobject obj) {
    deleteGlobalRef(getJNIEnv(), obj);
}

jobject JNIHelper::getJObject(jclass cls) {
    JNIEnv* env = getJNIEnv();
    if (!env || !cls) {
        bridgeLog("JNIHelper::getJObject() failed! %s", env ? "no class" : "no JNI environment");
        return nullptr;
    }
    // AllocObject skips the constructors, so the object's fields hold Java's default values.
    jobject object = env->AllocObject(cls);
    if (jni::clearException(env, "JNIHelper::getJObject"))
        return nullptr;
    return makeGlobalRef(env, object);
}

// A class that cannot be found arrives as null in the other overload, which logs it and returns
// null.
jobject JNIHelper::getJObject(std::string className) {
    jni::LocalRef<jclass> cls(getJNIEnv(), getJClass(className));
    return getJObject(cls.get());
}

jclass JNIHelper::getJClass(std::string className) {
    JNIEnv* env = getJNIEnv();
    if (!env)
        return nullptr;
    // The name uses slashes. On a thread attached from native code, FindClass uses the system
    // class loader and so does not find the app's own classes.
    jclass cls = env->FindClass(className.c_str());
    if (jni::clearException(env, "JNIHelper::getJClass"))
        return nullptr;
    return cls;
}
