#pragma once
/// The base of loading layers: while on screen it marks SceneManager as loading, and when it leaves it
/// empties the ads facade's per-event callbacks. It can also show an interstitial, cross-promotion or
/// rewarded ad while a LoadingScene is pushed. The newest loading layer is kept alive (_adInstance) until
/// the next one is initialised. Engine thread only.
#include "GameFramework/KestroLibrary/DelegateManager.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "engine/scene/layer.h"

#include <string>

/// An ad event as the ads side reports it to rewardAdsCallBack.
struct AdsEvent {
    int kind = 0;
    int state = 0;
    std::string name;
    int amount = 0;
    bool skipped = false;
};

class LoadingLayerBase : public engine::Layer, public KSAdsDelegate, public DelegateManager<KSAdsDelegate> {
public:
    static LoadingLayerBase* create();
    ~LoadingLayerBase() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override {}
    void onExit() override;

    virtual std::string getRewardName() const { return _rewardName; }
    virtual void setRewardName(const std::string& name) { _rewardName = name; }
    virtual long getRewardIdx() const { return _rewardIdx; }
    virtual void setRewardIdx(long index) { _rewardIdx = index; }

    void onAdsLoaded(int kind) override;
    void onAdsLoadFailed(int kind, std::string message) override;
    void onAdsClicked(int kind) override;
    void onAdsExpanded(int kind) override;
    void onAdsCollapsed(int kind) override;
    using KSAdsDelegate::onAdsRewarded;
    /// Bound to the ads facade's rewarded callback.
    void onAdsRewarded(std::string name, int amount, bool skipped);

    void showAd(int kind, bool flag);
    bool showRewardAds();
    void showRewardAd(const std::string& name, long index);
    void registerAdsCallback();
    void unRegisterAdsCallback();
    void closeRewardAds(const std::string& name, int amount, bool skipped, int code);
    /// A finished rewarded video (kind ADS_TYPE_REWARDED, state 5) closes the reward as paid; other
    /// events change nothing.
    void rewardAdsCallBack(const AdsEvent& event);
    void rewardCallbackCheck(float) {}

    /// The newest loading layer, or null.
    static LoadingLayerBase* getAdInstance() { return _adInstance; }

protected:
    static LoadingLayerBase* _adInstance;

    std::string _rewardName;
    long _rewardIdx = 0;
    int _adKind = 0;
    bool _adAllowed = true;
    bool _adPending = false;
};
