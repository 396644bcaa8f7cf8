#pragma once
/// The share bridge: holds the Java share centre and the id of its shareWithImage method, and passes the
/// share result from the Java thread to the engine thread. Owns its two global references; the single
/// instance lives until the process ends.
#include <jni.h>

#include <string>

class ZQSocialNetworkJNI {
public:
    static ZQSocialNetworkJNI* getInstance();

    bool init(JNIEnv* env, jobject object);
    /// Hands the picture's path to the Java share centre; logs and does nothing before init.
    void shareWithImage(std::string path);
    /// Called on a Java thread: the facade's result callback runs on the engine thread.
    void onNetworkResult(int result);

    static ZQSocialNetworkJNI* m_pInstance;

private:
    ZQSocialNetworkJNI() = default;

    jclass _javaClass = nullptr;
    jobject _javaObject = nullptr;
    jmethodID _shareWithImage = nullptr;
};
