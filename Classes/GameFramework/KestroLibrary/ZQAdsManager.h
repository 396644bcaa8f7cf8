#pragma once
/// The ads facade that game code calls: forwards to the ads bridge and is the registry of ad listeners,
/// to which the bridge hands every ad event on the engine thread. The six per-event callbacks are called
/// after the listeners; the loading layer fills and empties them. The single instance lives until the
/// process ends.
#include "GameFramework/KestroLibrary/DelegateManager.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/ZQAdsManagerJNI.h"

#include <functional>
#include <string>

class ZQAdsManager : public DelegateManager<KSAdsDelegate> {
public:
    static ZQAdsManager* getInstance();

    void setGamePrepared(bool prepared);
    void preload();
    void showBannerAds();
    /// The native ad at (a, b), 600 × 640.
    void showNativeAds(int a, int b);
    void hideNativeAds();
    void showFullAds(const char* placement);
    void showCrosspromoAds();
    /// Whether the Java side accepted the request; the outcome arrives later as onAdsRewarded. Accepted
    /// requests are numbered (see RewardedVideoClaim).
    bool showRewardAds();
    /// The number of the newest accepted video request, counted from 1; 0 before the first.
    unsigned long getLastRewardRequest() const { return _lastRewardRequest; }
    void setBannerVisibility(bool visible);
    void removeBannerAds();
    void setLayout(LAYOUT_TYPE layout);
    void setDebugMode(bool debug);
    void setAdsActive(bool active);
    bool isRewardAvailable();
    bool isAdsVersionPack();
    void showExit(std::function<void(bool)> callback);

    std::function<void(int)> loadedCallback;
    std::function<void(int, std::string)> loadFailedCallback;
    std::function<void(int)> clickedCallback;
    std::function<void(int)> expandedCallback;
    std::function<void(int)> collapsedCallback;
    std::function<void(std::string, int, bool)> rewardedCallback;

private:
    ZQAdsManager() = default;

    unsigned long _lastRewardRequest = 0;
};
