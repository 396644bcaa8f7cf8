#include "platform/java_vm.h"

#include "engine/core/log.h"

#include <atomic>

namespace {

// Set once, when the Java side loads the library; read from any thread the bridges call from.
std::atomic<JavaVM*> s_javaVM{nullptr};

constexpr jint GAME_JNI_VERSION = JNI_VERSION_1_6;

} // namespace

JavaVM* gameJavaVM() {
    return s_javaVM.load();
}

JNIEnv* gameJniEnv() {
    JavaVM* vm = s_javaVM.load();
    if (!vm)
        return nullptr;
    void* env = nullptr;
    if (vm->GetEnv(&env, GAME_JNI_VERSION) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(env);
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    s_javaVM.store(vm);
    engine::logPrint(engine::LogPriority::Info, "game", "JNI_OnLoad: game library loaded by the Java VM");
    return GAME_JNI_VERSION;
}
