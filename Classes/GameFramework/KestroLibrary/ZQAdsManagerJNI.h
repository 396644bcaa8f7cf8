#pragma once
/// The ads bridge: holds the Java ads object and the ids of its methods, makes every call into Java and
/// receives every Java callback. Callbacks arrive on Java threads; they are dropped until the game is
/// prepared, then moved to the engine thread, where the facade ZQAdsManager hands them to its listeners.
/// Owns its two global references; the single instance lives until the process ends.
#include <jni.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

/// The layout handed to the Java side's setLayout; the values are the Java side's.
enum LAYOUT_TYPE {
    kLayoutBottomCenter = 0,
    kLayoutTopCenter = 1,
};

class ZQAdsManagerJNI {
public:
    static ZQAdsManagerJNI* getInstance();

    /// Caches the Java ads object, its class and the method ids; false at the first that is missing (what
    /// was found before stays cached).
    bool init(JNIEnv* env, jobject adsObject);

    void setGamePrepared(bool prepared) { _prepared.store(prepared); }
    bool isGamePrepared() const { return _prepared.load(); }

    // Calls into Java; before init they do nothing and the queries answer false.
    void preload();
    void show(int kind);
    void showBannerAds();
    void showNativeAds(int a, int b, int c, int d);
    void hideNativeAds();
    void showInterstitialAds(const char* placement);
    void showCrosspromoAds();
    /// Whether the Java side accepted the request.
    bool showRewardedAds();
    void setVisible(bool visible);
    void removeBannerAds();
    void setLayout(LAYOUT_TYPE layout);
    void setDebugMode(bool debug);
    void setAdsActive(bool active);
    bool isRewardAvailable();
    bool isAdsVersionPack();
    /// Opens the Java side's exit dialog (Java "showExit", when the ads class has it); its answer reaches
    /// callback on the Java thread.
    void showExit(std::function<void(bool)> callback);
    /// The platform's named remote switch (Java "getSwitchState"), false when it cannot answer.
    bool getSwitchState(const std::string& name);
    /// Whether the rate-us entrance may be shown (Java "showRatingntrance"), false when it cannot answer.
    bool showRatingntrance();

    // Event entries, called by the natives on Java threads.
    void onAdsLoaded(int kind);
    void onAdsLoadFailed(int kind, std::string message);
    void onAdsClicked(int kind);
    void onAdsExpanded(int kind);
    void onAdsCollapsed(int kind);
    void onAdsRewarded(std::string name, int value, bool skipped);
    void onExitCallback(bool confirmed);

    static ZQAdsManagerJNI* m_pInstance;

private:
    ZQAdsManagerJNI() = default;
    struct Call;
    void releaseReferences(JNIEnv* env);

    std::atomic<bool> _prepared{false};
    std::function<void(bool)> _exitCallback;
    jclass _adsClass = nullptr;
    jobject _adsJava = nullptr;
    jmethodID _preloadAllAds = nullptr;
    jmethodID _show = nullptr;
    jmethodID _showBannerAds = nullptr;
    jmethodID _showInterstitialAds = nullptr;
    jmethodID _showCrosspromoAds = nullptr;
    jmethodID _showRewardedAds = nullptr;
    jmethodID _showExit = nullptr;
    jmethodID _showNative = nullptr;
    jmethodID _hideNative = nullptr;
    jmethodID _setBannerAdsVisibility = nullptr;
    jmethodID _removeBannerAds = nullptr;
    jmethodID _setLayout = nullptr;
    jmethodID _setDebugMode = nullptr;
    jmethodID _setAdsActive = nullptr;
    jmethodID _isRewardAdsAvailable = nullptr;
    jmethodID _isAdsVersionPack = nullptr;
    // Not part of the ads interface proper: asked by the item manager, optional on the Java side.
    jmethodID _getSwitchState = nullptr;
    jmethodID _showRatingntrance = nullptr;

    /// Guards the references and ids against a later navtiveInit on a Java thread; recursive because a
    /// Java method may call back into the bridge on the same thread.
    std::recursive_mutex _mutex;
};
