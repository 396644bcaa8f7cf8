#pragma once
/// The Java VM of the host process, in which the Java side runs and loads the game library. Owns the VM:
/// destroying it waits for the VM's non-daemon threads, so the Java side runs its threads as daemons.
/// A process can start one VM only (a destroyed VM cannot be made again). Made and used on the engine
/// thread, which stays attached as the VM's main thread.
#include <jni.h>

#include <memory>
#include <string>

namespace desktop {

struct JavaVmSettings {
    /// The jar (or folder) with the Java side's classes.
    std::string classPath;
    /// Where System.loadLibrary looks for the game library.
    std::string libraryPath;
    /// The game's writable folder, handed to the Java side as the property makeover.dataDir.
    std::string dataDir;
    /// Runs the VM with -Xcheck:jni, which reports misuse of JNI (and ends the VM on it).
    bool checkJni = false;
};

/// Clears a pending Java exception, its stack trace going to standard error; true when there was one.
bool takeJavaException(JNIEnv* env);

class HostJavaVm {
public:
    /// Starts the VM. Null, with the reason in error, when it cannot be made.
    static std::unique_ptr<HostJavaVm> start(const JavaVmSettings& settings, std::string& error);
    ~HostJavaVm();
    HostJavaVm(const HostJavaVm&) = delete;
    HostJavaVm& operator=(const HostJavaVm&) = delete;

    JavaVM* vm() const { return _vm; }
    /// The engine thread's environment.
    JNIEnv* env() const { return _env; }

    /// Calls a static method without arguments and result ("()V"), e.g. the Java side's entry point. The
    /// class name uses slashes ("org/makeover/game/GameLibrary"). False, with the reason in error, when the
    /// class or method is missing or the call throws (the Java stack trace goes to standard error).
    bool callStaticVoid(const char* className, const char* methodName, std::string& error);

private:
    HostJavaVm() = default;

    JavaVM* _vm = nullptr;
    JNIEnv* _env = nullptr;
};

} // namespace desktop
