#include "desktop/java_services.h"

#include "GameFramework/KestroLibrary/JniSupport.h"

namespace desktop {

namespace {

constexpr const char* SERVICES_CLASS = "org/makeover/game/platform/PlatformServices";
constexpr const char* START_METHOD = "start";
constexpr const char* START_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;)V";

/// Deletes a local reference when it goes: the engine thread never returns to Java to free it.
struct LocalRef {
    JNIEnv* env;
    jobject ref;
    ~LocalRef() {
        if (ref)
            env->DeleteLocalRef(ref);
    }
};

bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

} // namespace

bool startJavaServices(JNIEnv* env, const std::string& picturesDir, const std::string& assetsDir,
                       std::string& error) {
    LocalRef cls{env, env->FindClass(SERVICES_CLASS)};
    if (threw(env) || !cls.ref) {
        error = std::string("Java class ") + SERVICES_CLASS + " not found";
        return false;
    }
    jmethodID start = env->GetStaticMethodID(static_cast<jclass>(cls.ref), START_METHOD, START_SIGNATURE);
    if (threw(env) || !start) {
        error = std::string("Java method ") + SERVICES_CLASS + "." + START_METHOD + " not found";
        return false;
    }
    // The folders cross as their characters: the VM's modified UTF-8 would cut a path at its first
    // character outside the Basic Multilingual Plane, and photos would go to another folder.
    jni::LocalRef<jstring> pictures = jni::newString(env, picturesDir);
    jni::LocalRef<jstring> assets = jni::newString(env, assetsDir);
    if (threw(env) || !pictures || !assets) {
        error = "cannot hand the folders to the Java side";
        return false;
    }
    env->CallStaticVoidMethod(static_cast<jclass>(cls.ref), start, pictures.get(), assets.get());
    if (threw(env)) {
        error = "the Java side's services failed to start";
        return false;
    }
    return true;
}

} // namespace desktop
