/*
 * Connects the Java share centre with the engine in both directions. The Java side first calls
 * nativeInit, which caches the object, its class and the method id. After that shareWithImage can
 * call into Java with a path, and the outcome returns through nativeNetworkResult to the engine
 * thread.
 */
#include "GameFramework/KestroLibrary/ZQSocialNetworkJNI.h"

#include "GameFramework/KestroLibrary/BridgeLog.h"
#include "GameFramework/KestroLibrary/EngineThread.h"
#include "GameFramework/KestroLibrary/JNIHelper.h"
#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/ZQSocialNetwork.h"

ZQSocialNetworkJNI* ZQSocialNetworkJNI::m_pInstance = nullptr;

ZQSocialNetworkJNI* ZQSocialNetworkJNI::getInstance() {
    // The static local is initialised once even when a Java thread and the engine thread arrive
    // together; the lambda fills m_pInstance in the same step.
    static ZQSocialNetworkJNI* instance = [] { return m_pInstance = new ZQSocialNetworkJNI(); }();
    return instance;
}

bool ZQSocialNetworkJNI::init(JNIEnv* env, jobject object) {
    JNIHelper* helper = JNIHelper::getInstance();
    helper->init(env);
    if (!env || !object) {
        bridgeLog("initial JNI SocialNetwork class Failed!");
        return false;
    }
    // A method id belongs to the class it was looked up in, so the old id is cleared before the
    // class is replaced. If a later step fails, shareWithImage finds null here and refuses the
    // call.
    _shareWithImage = nullptr;
    _javaClass = helper->rebindClass(env, object, _javaObject, _javaClass);
    if (!_javaClass) {
        bridgeLog("initial JNI SocialNetwork class Failed!");
        return false;
    }
    _javaObject = helper->makeGlobalRef(env, object);
    if (!_javaObject) {
        bridgeLog("Cache JNI jobject Java Failed!");
        return false;
    }
    _shareWithImage = jni::findMethod(env, _javaClass, "shareWithImage", "(Ljava/lang/String;)V");
    if (!_shareWithImage) {
        bridgeLog("JNI get Java method shareWithImage(String) Failed!");
        return false;
    }
    return true;
}

void ZQSocialNetworkJNI::shareWithImage(std::string path) {
    if (!_javaObject || !_shareWithImage) {
        bridgeLog("ZQSocialNetworkJNI::shareWithImage() failed! the share centre is not initialised");
        return;
    }
    JNIEnv* env = JNIHelper::getInstance()->getJNIEnv();
    if (!env) {
        bridgeLog("ZQSocialNetworkJNI::shareWithImage() failed! no JNI environment");
        return;
    }
    jni::LocalRef<jstring> text = jni::newString(env, path);
    jni::callVoid(env, _javaObject, _shareWithImage, "ZQSocialNetworkJNI::shareWithImage", text.get());
}

void ZQSocialNetworkJNI::onNetworkResult(int result) {
    bridgeLog("ZQSocialNetworkJNI::onNetworkResult");
    performInEngineThread([result] {
        // The callback is fetched when the task runs, so one set or cleared after the result
        // arrived still counts. Calling a copy lets the callback replace itself while it runs.
        std::function<void(int)> callback = ZQSocialNetwork::getInstance()->getOnSocialNeworkResult();
        if (callback) {
            callback(result);
            bridgeLog("ZQSocialNetworkJNI::onNetworkResult");
        }
    });
}

extern "C" JNIEXPORT void JNICALL
Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit(JNIEnv* env, jobject thiz) {
    ZQSocialNetworkJNI::getInstance()->init(env, thiz);
}

extern "C" JNIEXPORT void JNICALL
Java_com_common_android_social_1network_SocialNetworkCenter_nativeNetworkResult(JNIEnv*, jobject,
                                                                                jint result) {
    ZQSocialNetworkJNI::getInstance()->onNetworkResult(result);
}
