/*
 * Forwards analytics calls to a Java object that registers itself through the native init function
 * at the end. init caches the object, its class and its method ids in the single instance. Each
 * later call asks callEnv for the current thread's JNI environment and is dropped when that is
 * null. Texts are turned into Java strings, and parameters into a java.util.HashMap, before the
 * call.
 */
#include "GameFramework/KestroLibrary/AnalyticsJNI.h"

#include "GameFramework/KestroLibrary/BridgeLog.h"
#include "GameFramework/KestroLibrary/JNIHelper.h"
#include "GameFramework/KestroLibrary/JniSupport.h"

#include <cstring>

AnalyticsJNI* AnalyticsJNI::m_pInstance = nullptr;

AnalyticsJNI* AnalyticsJNI::getInstance() {
    if (!m_pInstance)
        m_pInstance = new AnalyticsJNI(); // lives as long as the process
    return m_pInstance;
}

bool AnalyticsJNI::init(JNIEnv* env, jobject object) {
    bridgeLog("AnalyticsJNI::init");
    JNIHelper* helper = JNIHelper::getInstance();
    // Comes first because getJNIEnv, which callEnv relies on, works only once the VM is known. The
    // helper copes with a null env itself.
    helper->init(env);
    if (!env || !object) {
        bridgeLog("initial JNI Analytics class Failed!");
        return false;
    }
    // Frees the references of an earlier init, so initialising again does not leak them. It also
    // nulls _javaObject, so if a later step fails, reports are dropped instead of reaching the old
    // object.
    _javaClass = helper->rebindClass(env, object, _javaObject, _javaClass);
    if (!_javaClass) {
        bridgeLog("initial JNI Analytics class Failed!");
        return false;
    }
    // This deletes the local reference object, so the class had to be taken from it beforehand and
    // object must not be used below.
    _javaObject = helper->makeGlobalRef(env, object);
    if (!_javaObject) {
        bridgeLog("Cache JNI Analytics jobject Java Failed!");
        return false;
    }
    // The two sendEvent overloads differ only in their signature, which has to match the Java
    // declaration exactly.
    static constexpr jni::MethodSpec<AnalyticsJNI> METHODS[] = {
        {&AnalyticsJNI::_sendEvent, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         "JNI get Java method sendEvent(String, String) Failed!"},
        {&AnalyticsJNI::_sendEventWithMap, "sendEvent",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/util/HashMap;)V",
         "JNI get Java method sendEvent(String, HashMap) Failed!"},
        {&AnalyticsJNI::_setDebugMode, "setDebugMode", "(Z)V", "JNI get Java method setDubugMode Failed!"},
        {&AnalyticsJNI::_endSession, "endSession", "()V", "JNI get Java method endSession Failed!"},
        {&AnalyticsJNI::_getDebugMode, "getDebugMode", "()Z", "JNI get Java method getDebugMode Failed!"},
    };
    return jni::resolveMethods(env, _javaClass, *this, METHODS);
}

// The gate for the Java calls. A missing object is silent, as that is the normal state before
// init; a missing method or environment is logged. Ids are checked one by one, so one that is
// missing does not block calls whose ids are present.
JNIEnv* AnalyticsJNI::callEnv(jmethodID method, const char* name) const {
    if (!_javaObject)
        return nullptr; // not initialised: reports are dropped
    if (!method) {
        bridgeLog("AnalyticsJNI::%s() failed! the Java method was not resolved", name);
        return nullptr;
    }
    JNIEnv* env = JNIHelper::getInstance()->getJNIEnv();
    if (!env)
        bridgeLog("AnalyticsJNI::%s() failed! no JNI environment", name);
    return env;
}

void AnalyticsJNI::sendEvent(std::string eventName, std::string value) {
    if (!_javaObject)
        return;
    bridgeLog("AnalyticsJNI::sendEvent(std::string eventName, std::string value)");
    JNIEnv* env = callEnv(_sendEvent, "sendEvent");
    if (!env)
        return;
    jni::LocalRef<jstring> name = jni::newString(env, eventName);
    jni::LocalRef<jstring> text = jni::newString(env, value);
    // The Java overload takes three strings; the third is always sent empty.
    jni::LocalRef<jstring> empty = jni::newString(env, "");
    jni::callVoid(env, _javaObject, _sendEvent, "AnalyticsJNI::sendEvent", name.get(), text.get(),
                  empty.get());
}

namespace {

/// The text up to its first NUL byte, as a C string would read it.
std::string cutAtNul(const std::string& text) {
    // The five bytes "ab", NUL, "cd" become "ab". Without the cut, newString would carry the NUL
    // and the rest across, since it goes by the string's size.
    return std::string(text.c_str(), std::strlen(text.c_str()));
}

} // namespace

void AnalyticsJNI::sendEvent(std::string eventName, std::string value,
                             std::map<std::string, std::string> params) {
    bridgeLog("AnalyticsJNI::sendEvent(std::string eventName, std::string value)2");
    JNIEnv* env = callEnv(_sendEventWithMap, "sendEvent");
    if (!env)
        return;
    jni::LocalRef<jstring> name = jni::newString(env, eventName);
    jni::LocalRef<jstring> text = jni::newString(env, value);

    // FindClass finds this class from a natively attached thread too, because it belongs to the
    // Java core library.
    jni::LocalRef<jclass> mapClass(env, env->FindClass("java/util/HashMap"));
    if (jni::clearException(env, "AnalyticsJNI::sendEvent") || !mapClass)
        return;
    // findMethod clears the exception of a failed lookup and answers null, so one check after both
    // lookups is enough.
    jmethodID mapInit = jni::findMethod(env, mapClass.get(), "<init>", "()V");
    jmethodID put = jni::findMethod(env, mapClass.get(), "put",
                                    "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    if (!mapInit || !put) {
        bridgeLog("AnalyticsJNI::sendEvent() failed! java.util.HashMap is not usable");
        return;
    }
    jni::LocalRef<jobject> map(env, env->NewObject(mapClass.get(), mapInit));
    if (jni::clearException(env, "AnalyticsJNI::sendEvent") || !map)
        return;
    // Keys that differ only after a NUL become equal once cut, and the later one in map order then
    // replaces the earlier entry.
    for (const auto& [key, entry] : params) {
        // Each text travels as its characters, so that it arrives intact whatever the Java side's
        // default character set is.
        jni::LocalRef<jstring> javaKey = jni::newString(env, cutAtNul(key));
        jni::LocalRef<jstring> javaValue = jni::newString(env, cutAtNul(entry));
        // put answers the value it replaced, which is a new local reference and so needs a holder
        // even though nobody reads it.
        jni::LocalRef<jobject> previous(
            env, env->CallObjectMethod(map.get(), put, javaKey.get(), javaValue.get()));
        // A pending exception must be cleared before further JNI calls. One failed entry drops the
        // whole event.
        if (jni::clearException(env, "AnalyticsJNI::sendEvent"))
            return;
    }
    jni::callVoid(env, _javaObject, _sendEventWithMap, "AnalyticsJNI::sendEvent", name.get(), text.get(),
                  map.get());
}

void AnalyticsJNI::setDebugMode(bool debug) {
    if (JNIEnv* env = callEnv(_setDebugMode, "setDebugMode"))
        jni::callVoid(env, _javaObject, _setDebugMode, "AnalyticsJNI::setDebugMode",
                      jboolean(debug ? JNI_TRUE : JNI_FALSE));
}

void AnalyticsJNI::endSession() {
    if (JNIEnv* env = callEnv(_endSession, "endSession"))
        jni::callVoid(env, _javaObject, _endSession, "AnalyticsJNI::endSession");
}

// False can also mean that the bridge is not initialised or that the method was not found.
bool AnalyticsJNI::getDebugMode() {
    JNIEnv* env = callEnv(_getDebugMode, "getDebugMode");
    return env && jni::callBool(env, _javaObject, _getDebugMode, "AnalyticsJNI::getDebugMode", false);
}

// The exported name spells out the Java package, class and method, so it has to change together
// with them. The result of init is not passed on; a failure shows only in the log.
extern "C" JNIEXPORT void JNICALL Java_com_kestro_library_analyticssdk_ZQAnalytics_nativeInit(JNIEnv* env,
                                                                                              jobject thiz) {
    AnalyticsJNI::getInstance()->init(env, thiz);
}
