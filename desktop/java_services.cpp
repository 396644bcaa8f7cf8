#include "desktop/java_services.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "desktop/host_java_vm.h"

namespace desktop {

namespace {

constexpr const char* SERVICES_CLASS = "org/makeover/game/platform/PlatformServices";
constexpr const char* START_METHOD = "start";
constexpr const char* START_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;)V";

} // namespace

bool startJavaServices(JNIEnv* env, const std::string& picturesDir, const std::string& assetsDir,
                       std::string& error) {
    // Deleted when it goes: the engine thread never returns to Java to free it.
    jni::LocalRef<jclass> cls(env, env->FindClass(SERVICES_CLASS));
    if (takeJavaException(env) || !cls) {
        error = std::string("Java class ") + SERVICES_CLASS + " not found";
        return false;
    }
    jmethodID start = env->GetStaticMethodID(cls.get(), START_METHOD, START_SIGNATURE);
    if (takeJavaException(env) || !start) {
        error = std::string("Java method ") + SERVICES_CLASS + "." + START_METHOD + " not found";
        return false;
    }
    // The folders cross as their characters: the VM's modified UTF-8 would cut a path at its first
    // character outside the Basic Multilingual Plane, and photos would go to another folder.
    jni::LocalRef<jstring> pictures = jni::newString(env, picturesDir);
    jni::LocalRef<jstring> assets = jni::newString(env, assetsDir);
    if (takeJavaException(env) || !pictures || !assets) {
        error = "cannot hand the folders to the Java side";
        return false;
    }
    env->CallStaticVoidMethod(cls.get(), start, pictures.get(), assets.get());
    if (takeJavaException(env)) {
        error = "the Java side's services failed to start";
        return false;
    }
    return true;
}

} // namespace desktop
