#pragma once
/// The analytics bridge: holds the Java analytics object and the ids of its methods and makes the Java
/// calls. Before initialisation every report is dropped. Owns its two global references; the single
/// instance lives until the process ends. Engine thread.
#include <jni.h>

#include <map>
#include <string>

class AnalyticsJNI {
public:
    static AnalyticsJNI* getInstance();

    bool init(JNIEnv* env, jobject object);

    void sendEvent(std::string eventName, std::string value);
    /// Keys and values are cut at their first NUL byte.
    void sendEvent(std::string eventName, std::string value, std::map<std::string, std::string> params);
    void setDebugMode(bool debug);
    void endSession();
    bool getDebugMode();

    static AnalyticsJNI* m_pInstance;

private:
    AnalyticsJNI() = default;
    JNIEnv* callEnv(jmethodID method, const char* name) const;

    jclass _javaClass = nullptr;
    jobject _javaObject = nullptr;
    jmethodID _sendEvent = nullptr;
    jmethodID _sendEventWithMap = nullptr;
    jmethodID _endSession = nullptr;
    jmethodID _setDebugMode = nullptr;
    jmethodID _getDebugMode = nullptr;
};
