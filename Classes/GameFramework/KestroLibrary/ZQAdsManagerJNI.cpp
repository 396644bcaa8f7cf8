#include "GameFramework/KestroLibrary/ZQAdsManagerJNI.h"

#include "GameFramework/KestroLibrary/BridgeLog.h"
#include "GameFramework/KestroLibrary/EngineThread.h"
#include "GameFramework/KestroLibrary/JNIHelper.h"
#include "GameFramework/KestroLibrary/JniSupport.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"

ZQAdsManagerJNI* ZQAdsManagerJNI::m_pInstance = nullptr;

namespace {

std::once_flag s_instanceOnce;

} // namespace

ZQAdsManagerJNI* ZQAdsManagerJNI::getInstance() {
    // The first use may come from a Java thread (navtiveInit, an early event) or from the launch.
    std::call_once(s_instanceOnce, [] { m_pInstance = new ZQAdsManagerJNI(); });
    return m_pInstance;
}

void ZQAdsManagerJNI::releaseReferences(JNIEnv* env) {
    JNIHelper::getInstance()->deleteGlobalRef(env, _adsJava);
    JNIHelper::getInstance()->deleteGlobalRef(env, _adsClass);
    _adsJava = nullptr;
    _adsClass = nullptr;
    for (jmethodID* id :
         {&_preloadAllAds, &_show, &_showBannerAds, &_showInterstitialAds, &_showCrosspromoAds,
          &_showRewardedAds, &_showExit, &_showNative, &_hideNative, &_setBannerAdsVisibility,
          &_removeBannerAds, &_setLayout, &_setDebugMode, &_setAdsActive, &_isRewardAdsAvailable,
          &_isAdsVersionPack, &_getSwitchState, &_showRatingntrance})
        *id = nullptr;
}

bool ZQAdsManagerJNI::init(JNIEnv* env, jobject adsObject) {
    std::lock_guard lock(_mutex);
    JNIHelper* helper = JNIHelper::getInstance();
    helper->init(env);
    if (!env || !adsObject) {
        bridgeLog("initial JNI BannerAds class Failed!");
        return false;
    }
    // A later initialisation replaces what an earlier one cached.
    releaseReferences(env);

    jclass cls = env->GetObjectClass(adsObject);
    if (!cls) {
        bridgeLog("initial JNI BannerAds class Failed!");
        return false;
    }
    _adsClass = static_cast<jclass>(helper->makeGlobalRef(env, cls));
    _adsJava = helper->makeGlobalRef(env, adsObject);
    bridgeLog("Cache JNI jobject Java _adsJava");
    if (!_adsJava) {
        bridgeLog("Cache JNI jobject Java Failed!");
        return false;
    }

    static constexpr jni::MethodSpec<ZQAdsManagerJNI> REQUIRED[] = {
        {&ZQAdsManagerJNI::_preloadAllAds, "preloadAllAds", "()V", "JNI get Java method preload Failed!"},
        {&ZQAdsManagerJNI::_show, "show", "(I)V", "JNI get Java method show Failed!"},
        {&ZQAdsManagerJNI::_showBannerAds, "showBannerAds", "()V",
         "JNI get Java method showBannerAds Failed!"},
        {&ZQAdsManagerJNI::_showNative, "showNative", "(IIII)V", "JNI get Java method showNative Failed!"},
        {&ZQAdsManagerJNI::_hideNative, "hideNative", "()V", "JNI get Java method hideNative Failed!"},
        {&ZQAdsManagerJNI::_showInterstitialAds, "showInterstitialAds", "(Ljava/lang/String;)V",
         "JNI get Java method showInterstitialAds Failed!"},
        {&ZQAdsManagerJNI::_showCrosspromoAds, "showCrosspromoAds", "()V",
         "JNI get Java method showCrosspromoAds Failed!"},
        {&ZQAdsManagerJNI::_showRewardedAds, "showRewardedAds", "()Z",
         "JNI get Java method showRewardedAds Failed!"},
        {&ZQAdsManagerJNI::_setBannerAdsVisibility, "setBannerAdsVisibility", "(Z)V",
         "JNI get Java method setBannerAdsVisibility Failed!"},
        {&ZQAdsManagerJNI::_removeBannerAds, "removeBannerAds", "()V",
         "JNI get Java method removeBannerAds Failed!"},
        {&ZQAdsManagerJNI::_setLayout, "setLayout", "(I)V", "JNI get Java method setLayout Failed!"},
        {&ZQAdsManagerJNI::_setDebugMode, "setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
        {&ZQAdsManagerJNI::_setAdsActive, "setAdsActive", "(Z)V", "JNI get Java method setAdsActive Failed!"},
        {&ZQAdsManagerJNI::_isRewardAdsAvailable, "isRewardAdsAvailable", "()Z",
         "JNI get Java method isRewardAdsAvailable Failed!"},
        {&ZQAdsManagerJNI::_isAdsVersionPack, "isAdsVersionPack", "()Z",
         "JNI get Java method _methodisAdsVersionPack Failed!"},
    };
    if (!jni::resolveMethods(env, _adsClass, *this, REQUIRED))
        return false;
    // Methods that not every ads class has: their calls do nothing (or answer false) without them.
    _showExit = jni::findMethod(env, _adsClass, "showExit", "()V");
    _getSwitchState = jni::findMethod(env, _adsClass, "getSwitchState", "(Ljava/lang/String;)Z");
    _showRatingntrance = jni::findMethod(env, _adsClass, "showRatingntrance", "()Z");
    return true;
}

namespace {

/// The environment for a call through `id`, or null when the call must not be made: silently before
/// initialisation, with a log line when the method was never resolved or the thread cannot attach.
JNIEnv* callableEnv(jobject object, jmethodID id, const char* name) {
    if (!object)
        return nullptr;
    if (!id) {
        bridgeLog("ZQAdsManagerJNI::%s() failed! the Java method was not resolved", name);
        return nullptr;
    }
    JNIEnv* env = JNIHelper::getInstance()->getJNIEnv();
    if (!env)
        bridgeLog("ZQAdsManagerJNI::%s() failed! no JNI environment", name);
    return env;
}

} // namespace

void ZQAdsManagerJNI::preload() {
    bridgeLog("ZQAdsManagerJNI------------------->call preload!");
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _preloadAllAds, "preload")) {
        bridgeLog("ZQAdsManagerJNI------------------->call preload");
        jni::callVoid(env, _adsJava, _preloadAllAds, "ZQAdsManagerJNI::preload");
    }
}

void ZQAdsManagerJNI::show(int kind) {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _show, "show"))
        jni::callVoid(env, _adsJava, _show, "ZQAdsManagerJNI::show", jint(kind));
}

void ZQAdsManagerJNI::showBannerAds() {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _showBannerAds, "showBannerAds"))
        jni::callVoid(env, _adsJava, _showBannerAds, "ZQAdsManagerJNI::showBannerAds");
}

void ZQAdsManagerJNI::showNativeAds(int a, int b, int c, int d) {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _showNative, "showNativeAds"))
        jni::callVoid(env, _adsJava, _showNative, "ZQAdsManagerJNI::showNativeAds", jint(a), jint(b), jint(c),
                      jint(d));
}

void ZQAdsManagerJNI::hideNativeAds() {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _hideNative, "hideNativeAds"))
        jni::callVoid(env, _adsJava, _hideNative, "ZQAdsManagerJNI::hideNativeAds");
}

void ZQAdsManagerJNI::showInterstitialAds(const char* placement) {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _showInterstitialAds, "showInterstitialAds")) {
        jni::LocalRef<jstring> text = jni::newString(env, placement ? placement : "");
        jni::callVoid(env, _adsJava, _showInterstitialAds, "ZQAdsManagerJNI::showInterstitialAds",
                      text.get());
    }
}

void ZQAdsManagerJNI::showCrosspromoAds() {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _showCrosspromoAds, "showCrosspromoAds"))
        jni::callVoid(env, _adsJava, _showCrosspromoAds, "ZQAdsManagerJNI::showCrosspromoAds");
}

bool ZQAdsManagerJNI::showRewardedAds() {
    std::lock_guard lock(_mutex);
    JNIEnv* env = callableEnv(_adsJava, _showRewardedAds, "showRewardedAds");
    return env && jni::callBool(env, _adsJava, _showRewardedAds, "ZQAdsManagerJNI::showRewardedAds", false);
}

void ZQAdsManagerJNI::setVisible(bool visible) {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _setBannerAdsVisibility, "setVisible"))
        jni::callVoid(env, _adsJava, _setBannerAdsVisibility, "ZQAdsManagerJNI::setVisible",
                      jboolean(visible ? JNI_TRUE : JNI_FALSE));
}

void ZQAdsManagerJNI::removeBannerAds() {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _removeBannerAds, "removeBannerAds"))
        jni::callVoid(env, _adsJava, _removeBannerAds, "ZQAdsManagerJNI::removeBannerAds");
}

void ZQAdsManagerJNI::setLayout(LAYOUT_TYPE layout) {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _setLayout, "setLayout"))
        jni::callVoid(env, _adsJava, _setLayout, "ZQAdsManagerJNI::setLayout", jint(layout));
}

void ZQAdsManagerJNI::setDebugMode(bool debug) {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _setDebugMode, "setDebugMode"))
        jni::callVoid(env, _adsJava, _setDebugMode, "ZQAdsManagerJNI::setDebugMode",
                      jboolean(debug ? JNI_TRUE : JNI_FALSE));
}

void ZQAdsManagerJNI::setAdsActive(bool active) {
    std::lock_guard lock(_mutex);
    if (JNIEnv* env = callableEnv(_adsJava, _setAdsActive, "setAdsActive"))
        jni::callVoid(env, _adsJava, _setAdsActive, "ZQAdsManagerJNI::setAdsActive",
                      jboolean(active ? JNI_TRUE : JNI_FALSE));
}

bool ZQAdsManagerJNI::isRewardAvailable() {
    std::lock_guard lock(_mutex);
    JNIEnv* env = callableEnv(_adsJava, _isRewardAdsAvailable, "isRewardAvailable");
    return env &&
           jni::callBool(env, _adsJava, _isRewardAdsAvailable, "ZQAdsManagerJNI::isRewardAvailable", false);
}

bool ZQAdsManagerJNI::isAdsVersionPack() {
    std::lock_guard lock(_mutex);
    JNIEnv* env = callableEnv(_adsJava, _isAdsVersionPack, "isAdsVersionPack");
    return env && jni::callBool(env, _adsJava, _isAdsVersionPack, "ZQAdsManagerJNI::isAdsVersionPack", false);
}

void ZQAdsManagerJNI::showExit(std::function<void(bool)> callback) {
    std::lock_guard lock(_mutex);
    if (!_adsJava)
        return;
    _exitCallback = std::move(callback);
    if (JNIEnv* env = callableEnv(_adsJava, _showExit, "showExit"))
        jni::callVoid(env, _adsJava, _showExit, "ZQAdsManagerJNI::showExit");
}

bool ZQAdsManagerJNI::getSwitchState(const std::string& name) {
    std::lock_guard lock(_mutex);
    JNIEnv* env = callableEnv(_adsJava, _getSwitchState, "getSwitchState");
    if (!env)
        return false;
    jni::LocalRef<jstring> text = jni::newString(env, name);
    return jni::callBool(env, _adsJava, _getSwitchState, "ZQAdsManagerJNI::getSwitchState", false,
                         text.get());
}

bool ZQAdsManagerJNI::showRatingntrance() {
    std::lock_guard lock(_mutex);
    JNIEnv* env = callableEnv(_adsJava, _showRatingntrance, "showRatingntrance");
    return env &&
           jni::callBool(env, _adsJava, _showRatingntrance, "ZQAdsManagerJNI::showRatingntrance", false);
}

// ---- events from the Java side -------------------------------------------------------------------------

void ZQAdsManagerJNI::onAdsLoaded(int kind) {
    if (!_prepared.load())
        return;
    performInEngineThread([kind] {
        ZQAdsManager* ads = ZQAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsLoaded, kind);
        if (ads->loadedCallback)
            ads->loadedCallback(kind);
    });
}

void ZQAdsManagerJNI::onAdsLoadFailed(int kind, std::string message) {
    if (!_prepared.load())
        return;
    performInEngineThread([kind, message = std::move(message)] {
        ZQAdsManager* ads = ZQAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsLoadFailed, kind, message);
        if (ads->loadFailedCallback)
            ads->loadFailedCallback(kind, message);
    });
}

void ZQAdsManagerJNI::onAdsClicked(int kind) {
    if (!_prepared.load())
        return;
    performInEngineThread([kind] {
        ZQAdsManager* ads = ZQAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsClicked, kind);
        if (ads->clickedCallback)
            ads->clickedCallback(kind);
    });
}

void ZQAdsManagerJNI::onAdsExpanded(int kind) {
    if (!_prepared.load())
        return;
    performInEngineThread([kind] {
        ZQAdsManager* ads = ZQAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsExpanded, kind);
        if (ads->expandedCallback)
            ads->expandedCallback(kind);
    });
}

void ZQAdsManagerJNI::onAdsCollapsed(int kind) {
    if (!_prepared.load())
        return;
    performInEngineThread([kind] {
        ZQAdsManager* ads = ZQAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsCollapsed, kind);
        if (ads->collapsedCallback)
            ads->collapsedCallback(kind);
    });
}

void ZQAdsManagerJNI::onAdsRewarded(std::string name, int value, bool skipped) {
    if (!_prepared.load())
        return;
    performInEngineThread([name = std::move(name), value, skipped] {
        ZQAdsManager* ads = ZQAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KSAdsDelegate::onAdsRewarded, int(ADS_TYPE_REWARDED), name, value,
                                   skipped);
        if (ads->rewardedCallback)
            ads->rewardedCallback(name, value, skipped);
    });
}

void ZQAdsManagerJNI::onExitCallback(bool confirmed) {
    bridgeLog("ZQAdsManagerJNI::onExitCallback");
    std::function<void(bool)> callback;
    {
        std::lock_guard lock(_mutex);
        callback = _exitCallback;
    }
    if (callback) {
        bridgeLog("ZQAdsManagerJNI::onExitCallback---->in");
        callback(confirmed);
    }
}

// ---- natives of the two Java ads classes --------------------------------------------------------------

#define ZQ_ADS_NATIVES(PREFIX)                                                                               \
    extern "C" JNIEXPORT void JNICALL PREFIX##navtiveInit(JNIEnv* env, jobject thiz) {                       \
        ZQAdsManagerJNI::getInstance()->init(env, thiz);                                                     \
    }                                                                                                        \
    extern "C" JNIEXPORT void JNICALL PREFIX##onAdsLoaded(JNIEnv*, jobject, jint kind) {                     \
        ZQAdsManagerJNI::getInstance()->onAdsLoaded(kind);                                                   \
    }                                                                                                        \
    extern "C" JNIEXPORT void JNICALL PREFIX##onAdsClicked(JNIEnv*, jobject, jint kind) {                    \
        ZQAdsManagerJNI::getInstance()->onAdsClicked(kind);                                                  \
    }                                                                                                        \
    extern "C" JNIEXPORT void JNICALL PREFIX##onAdsFailed(JNIEnv* env, jobject, jint kind,                   \
                                                          jstring message) {                                 \
        ZQAdsManagerJNI::getInstance()->onAdsLoadFailed(kind, jni::toStdString(env, message));               \
    }                                                                                                        \
    extern "C" JNIEXPORT void JNICALL PREFIX##onAdsExpanded(JNIEnv*, jobject, jint kind) {                   \
        ZQAdsManagerJNI::getInstance()->onAdsExpanded(kind);                                                 \
    }                                                                                                        \
    extern "C" JNIEXPORT void JNICALL PREFIX##onAdsCollapsed(JNIEnv*, jobject, jint kind) {                  \
        ZQAdsManagerJNI::getInstance()->onAdsCollapsed(kind);                                                \
    }                                                                                                        \
    extern "C" JNIEXPORT void JNICALL PREFIX##onAdsRewarded(JNIEnv* env, jobject, jstring name, jint value,  \
                                                            jboolean skipped) {                              \
        ZQAdsManagerJNI::getInstance()->onAdsRewarded(jni::toStdString(env, name), value,                    \
                                                      skipped == JNI_TRUE);                                  \
    }

ZQ_ADS_NATIVES(Java_com_kestro_libvelta_ads_KSAdsManager_)
ZQ_ADS_NATIVES(Java_com_kestro_library_orin_ads_KSAdsManager_)

extern "C" JNIEXPORT void JNICALL
Java_com_kestro_libvelta_ads_KSAdsManager_onExitCallback(JNIEnv*, jobject, jboolean confirmed) {
    ZQAdsManagerJNI::getInstance()->onExitCallback(confirmed == 1);
}
