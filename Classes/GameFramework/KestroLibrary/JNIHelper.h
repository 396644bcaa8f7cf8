#pragma once
/// Keeps the Java VM of the process and gives each Java bridge a JNI environment for the calling thread and
/// global references that outlive a native call. Knows no Java class. The VM belongs to the host; the
/// helper only borrows it.
#include <jni.h>

#include <atomic>
#include <string>

class JNIHelper {
public:
    static JNIHelper* getInstance();
    virtual ~JNIHelper();

    /// Keeps the VM that env belongs to.
    virtual void init(JNIEnv* env);

    /// The calling thread's environment, attaching the thread as "NativeThread" when needed (it stays
    /// attached until it ends). Null before init or when attaching fails.
    JNIEnv* getJNIEnv();
    /// The environment for a bridge's call into Java: null with `failLine` logged when the bridge is not
    /// `ready` (its object or method is missing), null with "<failLine> no JNI environment" when there is
    /// none for this thread.
    JNIEnv* envForCall(bool ready, const char* failLine);

    /// A global reference to obj; the local reference obj is deleted. Null for a null obj or environment.
    jobject makeGlobalRef(JNIEnv* env, jobject obj);
    jobject makeGlobalRef(jobject obj);
    void deleteGlobalRef(JNIEnv* env, jobject obj);
    void deleteGlobalRef(jobject obj);

    /// For a bridge that is initialised (again): deletes the object and class it cached before, sets both
    /// to null and answers a global reference to the class of `object`, or null.
    jclass rebindClass(JNIEnv* env, jobject object, jobject& cachedObject, jclass& cachedClass);

    /// A new object of the class, made without running a constructor, as a global reference.
    jobject getJObject(jclass cls);
    jobject getJObject(std::string className);
    /// The class by name ("a/b/C"), as a local reference; null when there is none.
    jclass getJClass(std::string className);

    static std::atomic<JavaVM*> stJavaVM;

private:
    JNIHelper() = default;
};
