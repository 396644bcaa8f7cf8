#pragma once
/// RAII and text conversion for the Java bridges. A LocalRef deletes its local reference when it goes, so
/// the engine thread, which stays attached to the VM and never returns to Java, piles up no references.
/// Text crosses as UTF-16, so every character arrives intact (also those outside the Basic Multilingual
/// Plane, which the VM's modified UTF-8 would spell differently); bytes that are not UTF-8 become U+FFFD.
#include "GameFramework/KestroLibrary/BridgeLog.h"

#include <jni.h>

#include <cstddef>

#include <string>
#include <utility>

namespace jni {

template <class T> class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : _env(other._env), _ref(std::exchange(other._ref, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            _env = other._env;
            _ref = std::exchange(other._ref, nullptr);
        }
        return *this;
    }
    ~LocalRef() { reset(); }

    T get() const { return _ref; }
    explicit operator bool() const { return _ref != nullptr; }
    /// Gives the reference up without deleting it.
    T release() { return std::exchange(_ref, nullptr); }
    void reset() {
        if (_env && _ref)
            _env->DeleteLocalRef(_ref);
        _ref = nullptr;
    }

private:
    JNIEnv* _env = nullptr;
    T _ref = nullptr;
};

/// Clears a pending Java exception, printing its stack trace and one log line naming where it came from.
/// Returns true when there was one.
bool clearException(JNIEnv* env, const char* where);

/// A new Java string with the text's characters; null (and a log line) when the VM cannot make it.
LocalRef<jstring> newString(JNIEnv* env, const std::string& utf8);
/// The string's characters as UTF-8; "" for a null string.
std::string toStdString(JNIEnv* env, jstring text);

/// The method's id, or null when the class has none (the lookup's NoSuchMethodError is cleared).
jmethodID findMethod(JNIEnv* env, jclass cls, const char* name, const char* signature);

/// One Java method that a bridge looks up when it is initialised: the member that keeps its id, its name
/// and signature, and the line logged when the class lacks it.
template <class Bridge> struct MethodSpec {
    jmethodID Bridge::*id;
    const char* name;
    const char* signature;
    const char* missingLine;
};

/// Looks the methods up in order and keeps their ids in `bridge`. The first one the class lacks logs its
/// line and the answer is false. Every id is cleared first, so none survives from an earlier class.
template <class Bridge, std::size_t N>
bool resolveMethods(JNIEnv* env, jclass cls, Bridge& bridge, const MethodSpec<Bridge> (&methods)[N]) {
    for (const MethodSpec<Bridge>& method : methods)
        bridge.*method.id = nullptr;
    for (const MethodSpec<Bridge>& method : methods) {
        bridge.*method.id = findMethod(env, cls, method.name, method.signature);
        if (!(bridge.*method.id)) {
            bridgeLog("%s", method.missingLine);
            return false;
        }
    }
    return true;
}

/// Calls on an object with the exception check that every call needs; a call that throws gives the
/// fallback and one log line naming `where`. Arguments are passed as JNI takes them (jstring, jint...).
template <class... Args>
void callVoid(JNIEnv* env, jobject obj, jmethodID method, const char* where, Args... args) {
    env->CallVoidMethod(obj, method, args...);
    clearException(env, where);
}

template <class... Args>
bool callBool(JNIEnv* env, jobject obj, jmethodID method, const char* where, bool fallback, Args... args) {
    const jboolean result = env->CallBooleanMethod(obj, method, args...);
    return clearException(env, where) ? fallback : result == JNI_TRUE;
}

template <class... Args>
jint callInt(JNIEnv* env, jobject obj, jmethodID method, const char* where, jint fallback, Args... args) {
    const jint result = env->CallIntMethod(obj, method, args...);
    return clearException(env, where) ? fallback : result;
}

template <class... Args>
jfloat callFloat(JNIEnv* env, jobject obj, jmethodID method, const char* where, jfloat fallback,
                 Args... args) {
    const jfloat result = env->CallFloatMethod(obj, method, args...);
    return clearException(env, where) ? fallback : result;
}

/// A String result as UTF-8; "" when Java returns null or throws.
template <class... Args>
std::string callString(JNIEnv* env, jobject obj, jmethodID method, const char* where, Args... args) {
    LocalRef<jstring> result(env, static_cast<jstring>(env->CallObjectMethod(obj, method, args...)));
    if (clearException(env, where))
        return "";
    return toStdString(env, result.get());
}

/// UTF-8 to UTF-16 and back, as the two functions above use them.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const char16_t* text, size_t length);

} // namespace jni
