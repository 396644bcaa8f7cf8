/*
 * Ties a loading layer's time on screen to SceneManager's loading state and turns ad events into
 * that manager's flags. For an interstitial or cross promotion, showAd notes the kind and a
 * pending mark, and onEnter then requests the ad; a rewarded video is started at once. Events come
 * back through the ads facade's callback slots, which hold a raw pointer to the layer and so must
 * be emptied when it leaves. Rewarded videos end in closeRewardAds, which sends out the result and
 * resets the flags.
 */
#include "Component/controller/LoadingLayerBase.h"

#include "Component/controller/SceneManager.h"
#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"

namespace {

constexpr const char* REWARD_EVENT = "reward_callback";
/// The state of an ad event that reports a finished rewarded video.
constexpr int REWARD_FINISHED_STATE = 5;
constexpr const char* NO_NETWORK_MESSAGE =
    "Sorry, the network connection failed.Please check your network settings.";

ZQAdsManager* ads() {
    return ZQAdsManager::getInstance();
}

SceneManager* manager() {
    return SceneManager::getInstance();
}

} // namespace

LoadingLayerBase* LoadingLayerBase::_adInstance = nullptr;

LoadingLayerBase* LoadingLayerBase::create() {
    return engine::createAutoreleased<LoadingLayerBase>();
}

LoadingLayerBase::~LoadingLayerBase() {
    // The facade must not keep a pointer to a destroyed layer.
    ads()->removeDelegate(this);
    if (_adInstance == this)
        _adInstance = nullptr;
}

bool LoadingLayerBase::init() {
    if (!engine::Layer::init())
        return false;
    // The newest loading layer stays alive until the next one is made.
    retain();
    // The order matters: if this drops the old layer's last reference, its destructor sets
    // _adInstance to null, and the assignment below then stores the new layer. Since retain came
    // first, running init again on the same layer leaves its count unchanged and cannot destroy
    // it.
    if (_adInstance)
        _adInstance->release();
    _adInstance = this;
    return true;
}

void LoadingLayerBase::onEnter() {
    engine::Layer::onEnter();
    manager()->enterLoading();
    // With no ad requested, the ad counts as closed from the start.
    if (!_adPending) {
        manager()->setAdClose(true);
        return;
    }
    // A rewarded video matches neither branch, because showAd has already started it.
    if (_adKind == ADS_TYPE_INTERSTITIAL) {
        ads()->showFullAds("main");
        manager()->setAdClose(false);
    } else if (_adKind == ADS_TYPE_CROSSPROMO) {
        ads()->showCrosspromoAds();
        manager()->setAdClose(false);
    }
}

void LoadingLayerBase::onExit() {
    engine::Layer::onExit();
    unRegisterAdsCallback();
    manager()->exitLoading();
    // Cleared so that entering again does not repeat the old request.
    _adPending = false;
}

void LoadingLayerBase::showAd(int kind, bool) {
    // _adAllowed is false after an ad closed while the app was in the background. The next call
    // then shows nothing: it uses up the mark and reports the return to the foreground, and the
    // call after that works normally.
    if (!_adAllowed) {
        _adAllowed = true;
        manager()->enterForeground();
        return;
    }
    if (manager()->isShowRewardingAds())
        return;
    // Bound before the video is requested, so that an event arriving during the request finds its
    // handler.
    registerAdsCallback();
    if (kind == ADS_TYPE_REWARDED && !showRewardAds())
        return;
    // A layer without a parent is not on screen, so it gets a scene of its own. onEnter reads the
    // two fields set below, so that scene must not enter before this method has set them.
    if (!getParent()) {
        auto* scene = LoadingScene::create();
        scene->addLoadingLayer(this);
        manager()->pushLoaing(scene);
    }
    _adKind = kind;
    _adPending = true;
}

bool LoadingLayerBase::showRewardAds() {
    if (ads()->showRewardAds()) {
        manager()->setShowRewardingAds(true);
        manager()->setAdsShow();
        manager()->setAdClose(false);
        return true;
    }
    // No video could be shown, so the scene noted to come next is dropped too.
    manager()->setNextScene(nullptr);
    return false;
}

// Without a network the player sees an alert and no reward event is sent. When the video cannot
// start, the event is sent with kNotShown, so listeners do get an answer.
void LoadingLayerBase::showRewardAd(const std::string& name, long index) {
    ZQSystemFunction system;
    if (!system.checkNetworkAvailable()) {
        system.popAlertDialog("", NO_NETWORK_MESSAGE);
        return;
    }
    ads()->addDelegate(this);
    // Stored before the request because closeRewardAds copies both into the event.
    _rewardName = name;
    _rewardIdx = index;
    if (!ads()->showRewardAds()) {
        ads()->removeDelegate(this);
        closeRewardAds("", 0, false, SceneManager::kNotShown);
    }
}

void LoadingLayerBase::registerAdsCallback() {
    ZQAdsManager* a = ads();
    // The facade outlives the layer; onExit and the destructor's removal empty these again.
    a->loadedCallback = [this](int kind) { onAdsLoaded(kind); };
    a->loadFailedCallback = [this](int kind, std::string message) { onAdsLoadFailed(kind, message); };
    a->clickedCallback = [this](int kind) { onAdsClicked(kind); };
    a->expandedCallback = [this](int kind) { onAdsExpanded(kind); };
    a->collapsedCallback = [this](int kind) { onAdsCollapsed(kind); };
    a->rewardedCallback = [this](std::string name, int amount, bool skipped) {
        onAdsRewarded(name, amount, skipped);
    };
}

// Each slot holds one callback, so this empties them whichever layer filled them.
void LoadingLayerBase::unRegisterAdsCallback() {
    ZQAdsManager* a = ads();
    a->loadedCallback = nullptr;
    a->loadFailedCallback = nullptr;
    a->clickedCallback = nullptr;
    a->expandedCallback = nullptr;
    a->collapsedCallback = nullptr;
    a->rewardedCallback = nullptr;
}

void LoadingLayerBase::closeRewardAds(const std::string& name, int, bool skipped, int code) {
    // The struct lives on this stack frame, so a listener must copy what it wants to keep. It is
    // sent before the flags below change; listeners still see the rewarded video as showing.
    RewardAdsInfo info{name, skipped, SceneManager::RewardCode(code), _rewardName, _rewardIdx};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(REWARD_EVENT, &info);
    unRegisterAdsCallback();
    manager()->setShowRewardingAds(false);
    manager()->setAdClose(true);
    if (manager()->isEnterBackground())
        _adAllowed = false;
}

void LoadingLayerBase::rewardAdsCallBack(const AdsEvent& event) {
    if (event.kind != ADS_TYPE_REWARDED || event.state != REWARD_FINISHED_STATE)
        return;
    // Removed before the event goes out, so a listener that starts another video keeps its new
    // registration.
    ads()->removeDelegate(this);
    closeRewardAds(event.name, event.amount, event.skipped, SceneManager::kRewarded);
}

void LoadingLayerBase::onAdsLoaded(int kind) {
    // An ad that finishes loading late is dropped once loading is over, or when it is not the kind
    // last requested.
    if (!manager()->isInloading() || kind != _adKind)
        return;
    if (kind == ADS_TYPE_BANNER)
        ads()->showBannerAds();
    else if (kind == ADS_TYPE_INTERSTITIAL)
        ads()->showFullAds("main");
    else if (kind == ADS_TYPE_CROSSPROMO)
        ads()->showCrosspromoAds();
}

void LoadingLayerBase::onAdsLoadFailed(int kind, std::string) {
    // A failed load counts as a closed ad, since nothing will open that could report its closing.
    if (kind == ADS_TYPE_INTERSTITIAL || kind == ADS_TYPE_CROSSPROMO)
        manager()->setAdClose(true);
}

void LoadingLayerBase::onAdsClicked(int kind) {
    if (kind == ADS_TYPE_INTERSTITIAL || kind == ADS_TYPE_CROSSPROMO)
        manager()->setAdClose(true);
}

void LoadingLayerBase::onAdsExpanded(int kind) {
    if (kind == ADS_TYPE_INTERSTITIAL || kind == ADS_TYPE_CROSSPROMO) {
        manager()->setAdClose(false);
        manager()->setAdsShow();
    } else if (kind == ADS_TYPE_REWARDED) {
        manager()->setShowRewardingAds(true);
        manager()->setAdsShow();
        manager()->setAdClose(false);
    }
}

void LoadingLayerBase::onAdsCollapsed(int kind) {
    // A rewarded video is left out here; its flags are reset in closeRewardAds.
    if (kind != ADS_TYPE_INTERSTITIAL && kind != ADS_TYPE_CROSSPROMO)
        return;
    manager()->setAdClose(true);
    if (manager()->isEnterBackground())
        _adAllowed = false;
    unRegisterAdsCallback();
}

void LoadingLayerBase::onAdsRewarded(std::string name, int amount, bool skipped) {
    closeRewardAds(name, amount, skipped, SceneManager::kRewarded);
}
