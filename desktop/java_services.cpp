#include "desktop/java_services.h"

#include "GameFramework/KestroLibrary/JniSupport.h"
#include "desktop/host_java_vm.h"

#include <SDL.h>

namespace desktop {

namespace {

constexpr const char* SERVICES_CLASS = "org/makeover/game/platform/PlatformServices";
constexpr const char* START_METHOD = "start";
constexpr const char* START_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* HOST_CLASS = "org/makeover/game/platform/DesktopHost";

/// DesktopHost.nativeQuit, on any Java thread: the frame loop ends on the quit event as when the window
/// closes (SDL_PushEvent may be called from any thread).
void JNICALL nativeQuit(JNIEnv*, jclass) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

} // namespace

bool bindHostNatives(JNIEnv* env, std::string& error) {
    jni::LocalRef<jclass> cls(env, env->FindClass(HOST_CLASS));
    if (takeJavaException(env) || !cls) {
        error = std::string("Java class ") + HOST_CLASS + " not found";
        return false;
    }
    JNINativeMethod methods[] = {
        {const_cast<char*>("nativeQuit"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeQuit)}};
    if (env->RegisterNatives(cls.get(), methods, 1) != JNI_OK || takeJavaException(env)) {
        error = std::string("cannot bind the natives of ") + HOST_CLASS;
        return false;
    }
    return true;
}

bool startJavaServices(JNIEnv* env, const std::string& picturesDir, const std::string& assetsDir,
                       std::string& error) {
    if (!bindHostNatives(env, error))
        return false;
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
