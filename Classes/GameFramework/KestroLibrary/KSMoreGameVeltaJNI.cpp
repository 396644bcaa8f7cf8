#include "GameFramework/KestroLibrary/KSMoreGameVeltaJNI.h"

#include "GameFramework/KestroLibrary/BridgeLog.h"
#include "GameFramework/KestroLibrary/EngineThread.h"
#include "GameFramework/KestroLibrary/JNIHelper.h"
#include "GameFramework/KestroLibrary/JniSupport.h"

KSMoreGameVeltaJNI* KSMoreGameVeltaJNI::m_pInstance = nullptr;

KSMoreGameVeltaJNI* KSMoreGameVeltaJNI::getInstance() {
    static KSMoreGameVeltaJNI* instance = [] { return m_pInstance = new KSMoreGameVeltaJNI(); }();
    return instance;
}

bool KSMoreGameVeltaJNI::init(JNIEnv* env, jobject object) {
    // The VM was kept by an earlier bridge's initialiser.
    if (!env || !object) {
        bridgeLog("get KSMoreGameVeltaJNI class Failed!");
        return false;
    }
    JNIHelper* helper = JNIHelper::getInstance();
    _javaClass = helper->rebindClass(env, object, _javaObject, _javaClass);
    if (!_javaClass) {
        bridgeLog("get KSMoreGameVeltaJNI class Failed!");
        return false;
    }
    static constexpr jni::MethodSpec<KSMoreGameVeltaJNI> METHODS[] = {
        {&KSMoreGameVeltaJNI::_showMoreGameIcon, "showMoreGameIcon", "(IIII)V",
         "JNI get Java method showMoreGameIcon(int width, int height, int x, int y) Failed!"},
        {&KSMoreGameVeltaJNI::_hasMoreGameIcon, "hasMoreGameIcon", "()Z",
         "JNI get Java method _hasMoreGameIcon() Failed!"},
        {&KSMoreGameVeltaJNI::_hideMoreGameIcon, "hideMoreGameIcon", "()V",
         "JNI get Java method _hideMoreGameIcon() Failed!"},
        {&KSMoreGameVeltaJNI::_showMoreGame, "showMoreGame", "()V",
         "JNI get Java method showMoreGame() Failed!"},
        {&KSMoreGameVeltaJNI::_hasMoreGame, "hasMoreGame", "()Z",
         "JNI get Java method _hasMoreGame() Failed!"},
        {&KSMoreGameVeltaJNI::_showIntegralWall, "showIntegralWall", "()V",
         "JNI get Java method _showIntegralWall() Failed!"},
        {&KSMoreGameVeltaJNI::_hasIntegralWall, "hasIntegralWall", "()Z",
         "JNI get Java method _hasIntegralWall() Failed!"},
    };
    if (!jni::resolveMethods(env, _javaClass, *this, METHODS))
        return false;
    _javaObject = helper->makeGlobalRef(env, object);
    if (!_javaObject) {
        bridgeLog("Cache stSFJava Failed!");
        return false;
    }
    return true;
}

JNIEnv* KSMoreGameVeltaJNI::callEnv(jmethodID method, const char* failLine) const {
    return JNIHelper::getInstance()->envForCall(_javaObject && method, failLine);
}

void KSMoreGameVeltaJNI::showMoreGameIcon(int width, int height, int x, int y) {
    if (JNIEnv* env = callEnv(_showMoreGameIcon,
                              "JNI call showMoreGameIcon(int width, int height, int x , int y) Failed!"))
        jni::callVoid(env, _javaObject, _showMoreGameIcon, "KSMoreGameVeltaJNI::showMoreGameIcon",
                      jint(width), jint(height), jint(x), jint(y));
}

bool KSMoreGameVeltaJNI::hasMoreGameIcon() {
    JNIEnv* env = callEnv(_hasMoreGameIcon, "JNI call hasMoreGameIcon() Failed!");
    return env &&
           jni::callBool(env, _javaObject, _hasMoreGameIcon, "KSMoreGameVeltaJNI::hasMoreGameIcon", false);
}

void KSMoreGameVeltaJNI::hideMoreGameIcon() {
    if (JNIEnv* env = callEnv(_hideMoreGameIcon, "JNI call hideMoreGameIcon() Failed!"))
        jni::callVoid(env, _javaObject, _hideMoreGameIcon, "KSMoreGameVeltaJNI::hideMoreGameIcon");
}

void KSMoreGameVeltaJNI::showMoreGame() {
    if (JNIEnv* env = callEnv(_showMoreGame, "JNI call showMoreGame() Failed!")) {
        bridgeLog("JNI call showMoreGame() ---->!");
        jni::callVoid(env, _javaObject, _showMoreGame, "KSMoreGameVeltaJNI::showMoreGame");
    }
}

bool KSMoreGameVeltaJNI::hasMoreGame() {
    JNIEnv* env = callEnv(_hasMoreGame, "JNI call hasMoreGame() Failed!");
    return env && jni::callBool(env, _javaObject, _hasMoreGame, "KSMoreGameVeltaJNI::hasMoreGame", false);
}

void KSMoreGameVeltaJNI::showIntegralWall(std::function<void(int)> onReward) {
    _onReward = std::move(onReward);
    if (JNIEnv* env = callEnv(_showIntegralWall, "JNI call showIntegralWall() Failed!"))
        jni::callVoid(env, _javaObject, _showIntegralWall, "KSMoreGameVeltaJNI::showIntegralWall");
}

bool KSMoreGameVeltaJNI::hasIntegralWall() {
    JNIEnv* env = callEnv(_hasIntegralWall, "JNI call hasIntegralWall() Failed!");
    return env &&
           jni::callBool(env, _javaObject, _hasIntegralWall, "KSMoreGameVeltaJNI::hasIntegralWall", false);
}

void KSMoreGameVeltaJNI::onIntegralWallReward(int points) {
    bridgeLog("JNI onIntegralWallReward");
    performInEngineThread([points] {
        KSMoreGameVeltaJNI* bridge = KSMoreGameVeltaJNI::getInstance();
        if (bridge->_onReward) {
            bridgeLog("JNI onIntegralWallReward in");
            bridge->_onReward(points);
        }
    });
}

extern "C" JNIEXPORT void JNICALL Java_com_kestro_libvelta_moregame_KSMoreGame_nativeInit(JNIEnv* env,
                                                                                          jobject thiz) {
    KSMoreGameVeltaJNI::getInstance()->init(env, thiz);
}

extern "C" JNIEXPORT void JNICALL
Java_com_kestro_libvelta_moregame_KSMoreGame_integralWallReward(JNIEnv*, jobject, jint points) {
    KSMoreGameVeltaJNI::getInstance()->onIntegralWallReward(points);
}
