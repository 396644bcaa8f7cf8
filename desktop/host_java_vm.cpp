#include "desktop/host_java_vm.h"

#include "GameFramework/KestroLibrary/JniSupport.h"

#include <vector>

namespace desktop {

namespace {

constexpr jint HOST_JNI_VERSION = JNI_VERSION_1_8;

} // namespace

std::unique_ptr<HostJavaVm> HostJavaVm::start(const JavaVmSettings& settings, std::string& error) {
    // The option strings must live until JNI_CreateJavaVM returns.
    std::vector<std::string> texts = {
        "-Djava.class.path=" + settings.classPath,
        "-Djava.library.path=" + settings.libraryPath,
        "-Dmakeover.dataDir=" + settings.dataDir,
        // SDL turns SIGINT and SIGTERM into a quit; -Xrs keeps the VM from installing handlers of its own for
        // them.
        "-Xrs",
    };
    if (settings.checkJni)
        texts.push_back("-Xcheck:jni");

    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        options[i].optionString = texts[i].data();

    JavaVMInitArgs args{};
    args.version = HOST_JNI_VERSION;
    args.nOptions = jint(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;

    std::unique_ptr<HostJavaVm> host(new HostJavaVm());
    void* env = nullptr;
    jint status = JNI_CreateJavaVM(&host->_vm, &env, &args);
    if (status != JNI_OK) {
        host->_vm = nullptr;
        error = "cannot start the Java VM (JNI_CreateJavaVM returned " + std::to_string(status) + ")";
        return nullptr;
    }
    host->_env = static_cast<JNIEnv*>(env);
    return host;
}

HostJavaVm::~HostJavaVm() {
    // The VM is left to end with the process: DestroyJavaVM waits for every non-daemon Java thread, and
    // the toolkit's event thread, once an alert has been shown, never ends on its own.
}

bool takeJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe(); // prints the stack trace and clears the exception
    env->ExceptionClear();
    return true;
}

bool HostJavaVm::callStaticVoid(const char* className, const char* methodName, std::string& error) {
    jni::LocalRef<jclass> cls(_env, _env->FindClass(className));
    if (takeJavaException(_env) || !cls) {
        error = std::string("Java class ") + className + " not found";
        return false;
    }
    jmethodID method = _env->GetStaticMethodID(cls.get(), methodName, "()V");
    if (takeJavaException(_env) || !method) {
        error = std::string("Java method ") + className + "." + methodName + "() not found";
        return false;
    }
    _env->CallStaticVoidMethod(cls.get(), method);
    if (takeJavaException(_env)) {
        error = std::string(className) + "." + methodName + "() threw";
        return false;
    }
    return true;
}

} // namespace desktop
