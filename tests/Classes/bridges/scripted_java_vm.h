#pragma once
// Starting the Java VM that the bridge tests and the monkey share: the game's jar and the bridge tests'
// script classes on the class path, the game library's folder on the library path, headless, with JNI
// calls checked (-Xcheck:jni) and the VM's own output on standard error. The caller owns the VM it gets.
// GAME_JAR, BRIDGE_TEST_JAR and GAME_LIBRARY_DIR are compiled in by the build.
#include <jni.h>

#include <string>
#include <vector>

namespace bridgetest {

/// Creates the VM and its first thread's environment; false, with the cause in error, when it cannot.
inline bool createScriptedJavaVm(JavaVM** vm, JNIEnv** env, std::string& error) {
    std::vector<std::string> texts = {
        std::string("-Djava.class.path=") + GAME_JAR + ":" + BRIDGE_TEST_JAR,
        std::string("-Djava.library.path=") + GAME_LIBRARY_DIR,
        "-Djava.awt.headless=true",
        "-Xcheck:jni",
        "-Xrs",
        "-XX:+DisplayVMOutputToStderr",
    };
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(options.size());
    args.options = options.data();
    void* created = nullptr;
    if (JNI_CreateJavaVM(vm, &created, &args) != JNI_OK) {
        *vm = nullptr;
        error = "JNI_CreateJavaVM failed";
        return false;
    }
    *env = static_cast<JNIEnv*>(created);
    return true;
}

} // namespace bridgetest
